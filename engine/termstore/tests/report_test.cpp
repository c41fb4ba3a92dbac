#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace ovr::testing {
namespace {

using Reporter = TermStoreTest;

TEST_F(Reporter, EachLevelWritesItsPrefixThenTheMessage) {
    const std::pair<int, const char*> cases[] = {{kMessage, "\n Skein message: "},
                                                 {kWarning, "\n Skein warning: "},
                                                 {kError, "\n Skein error: "},
                                                 {7, ""}};
    for (const auto& [level, prefix] : cases) {
        EXPECT_EQ(report(ts, level, "valn():: Aryty is out of range %d", level), 1);
        EXPECT_EQ(take_out(), prefix);  // no echo of the previous message
        EXPECT_EQ(take_err(), "valn():: Aryty is out of range " + std::to_string(level));
    }
}

TEST_F(Reporter, LongMessagesAreCut) {
    std::string longer(300, 'x');
    report(ts, kError, "%s", longer.c_str());
    EXPECT_EQ(take_err(), std::string(255, 'x') + "\n Message buffer overflow");
}

TEST_F(Reporter, FatalErrorsRaiseInsteadOfEndingTheProcess) {
    EXPECT_THROW(report(ts, kFatal, "node::node() No free memory"), fatal_error);
    EXPECT_EQ(take_out(), "\n Skein fatal error: ");
    EXPECT_EQ(take_err(), "node::node() No free memory");
}

// The host's log is the engine's only voice: once given, output and messages all go to it, and a null
// log gives back the console, also for the messages.
TEST_F(Reporter, MessagesGoToTheLogTheHostGave) {
    std::ostringstream log;
    struct Case {
        std::ostream* given;
        std::ostream* expected;
    } cases[] = {{&log, &log}, {nullptr, &ts.console_stream()}, {&out, &out}};
    for (const Case& c : cases) {
        ts.set_log_stream(c.given);
        EXPECT_EQ(&ts.out_stream(), c.expected);
        EXPECT_EQ(&ts.err_stream(), c.expected);
    }
    ts.set_log_stream(&log);
    report(ts, kError, "valn():: Aryty is out of range ");
    EXPECT_EQ(log.str(), "\n Skein error: valn():: Aryty is out of range ");
    // A procedure that captures the output for a while leaves the messages in the log.
    std::ostringstream captured;
    ts.set_out_stream(&captured);
    report(ts, kWarning, "name::[] index is out of range");
    EXPECT_EQ(captured.str(), "\n Skein warning: ");
    EXPECT_NE(log.str().find("name::[] index is out of range"), std::string::npos);
    EXPECT_EQ(take_out() + take_err(), "");
}

// Counts the writes to a console buffer through a packet socket, which keeps every write one packet.
class ConsoleWrites : public ::testing::Test {
protected:
    ConsoleWrites() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0); }
    ~ConsoleWrites() override {
        close(fds[0]);
        close(fds[1]);
    }
    std::vector<std::string> packets() {
        std::vector<std::string> got;
        char buffer[4096];
        for (ssize_t n; (n = recv(fds[1], buffer, sizeof buffer, MSG_DONTWAIT)) > 0;) got.emplace_back(buffer, n);
        return got;
    }
    int fds[2] = {-1, -1};
};

TEST_F(ConsoleWrites, OneWritePerLineWhateverIsFlushed) {
    ConsoleStreamBuf buffer(fds[0]);
    std::ostream console(&buffer);
    console << std::unitbuf;  // as hosts set it: a flush after every piece
    console << "\n" << "\nnew iteration" << "\n    Task      : " << 'x' << "+1";
    EXPECT_EQ(packets(), (std::vector<std::string>{"\n", "\n", "new iteration\n"}));
    for (char c : std::string("\n Skein error: a message")) console << c;
    EXPECT_EQ(packets(), (std::vector<std::string>{"    Task      : x+1\n"}));
    // The unfinished line waits for its end or for a flush of everything.
    buffer.flush_all();
    EXPECT_EQ(packets(), (std::vector<std::string>{" Skein error: a message"}));
    console << "\xC0\xFF\n";  // code page 1251 text reaches the console as UTF-8
    EXPECT_EQ(packets(), (std::vector<std::string>{"\xD0\x90\xD1\x8F\n"}));
}

TEST_F(ConsoleWrites, CodePageBytesAnywhereInLongAsciiRunsAreConverted) {
    // ASCII is taken eight bytes at a time: code page bytes before, inside and after such blocks, alone,
    // side by side and at either end of a piece.
    const std::string ascii = "0123456789abcdefghijklmnopq";
    struct Case {
        std::size_t at;
        std::string bytes, converted;
    };
    const Case cases[] = {{0, "\xC0", "\xD0\x90"},
                          {1, "\xC0", "\xD0\x90"},
                          {7, "\xFF", "\xD1\x8F"},
                          {8, "\xFF", "\xD1\x8F"},
                          {15, "\xC0\xFF", "\xD0\x90\xD1\x8F"},
                          {16, "\xB8", "\xD1\x91"},
                          {26, "\xC0", "\xD0\x90"},
                          {27, "\xFF\xC0", "\xD1\x8F\xD0\x90"}};
    ConsoleStreamBuf buffer(fds[0]);
    std::ostream console(&buffer);
    for (const Case& c : cases) {
        std::string text = ascii;
        text.insert(c.at, c.bytes);
        std::string expected = ascii;
        expected.insert(c.at, c.converted);
        console << text << '\n' << std::flush;
        EXPECT_EQ(packets(), (std::vector<std::string>{expected + "\n"})) << "at " << c.at;
    }
}

TEST_F(ConsoleWrites, TheHeldLineIsWrittenWhenTheBufferEnds) {
    {
        ConsoleStreamBuf buffer(fds[0]);
        std::ostream(&buffer) << "last words" << std::flush;
        EXPECT_TRUE(packets().empty());
    }
    EXPECT_EQ(packets(), (std::vector<std::string>{"last words"}));
}

TEST_F(Reporter, CorruptNodeListIsReportedNotFatal) {
    Handle<TermStore> other(new TermStore());
    other->set_parameters();
    ts.node_list.push_back(other->make_nil());
    EXPECT_FALSE(ts.check_node_list());
    EXPECT_EQ(take_err(), "\n check_node_list:: corrupted \n");
}

}  // namespace
}  // namespace ovr::testing
