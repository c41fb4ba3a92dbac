// Two real programs: the test sends, and the receiver program installed as kernel/bin/Stepdesk of a scratch
// install folder receives and records what it takes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#include "handover_sender.h"
#include "runtime_folder.h"
#include "temp_folder.h"

// Handed to posix_spawn() below, so that a second instance sees the XDG_RUNTIME_DIR set in
// SetUp().
extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One line of the receiver's log joined with the text file it names.
struct Received {
    int type = 0;
    std::uint64_t sender = 0;
    int kind = 0;
    std::string text;
};

// A file that does not exist gives an empty string, so received() can be called before the first
// message is logged.
std::string content(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The condition is tested before the clock, so it is tried at least once whatever the bound.
bool wait_until(const std::function<bool()>& done,
                std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    for (Clock::time_point end = Clock::now() + bound; !done();) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class HandoverProcesses : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        fs::create_directories(install_ / "kernel" / "bin");
        fs::copy_file(HANDOVER_PROBE, program_);
        // The started receiver finds the runtime folder the same way, through the environment it inherits.
        fs::create_directory(scratch_.path() / "xdg");
        ::setenv("XDG_RUNTIME_DIR", (scratch_.path() / "xdg").c_str(), 1);
        // Must follow the setenv() above: it reads that variable, and would otherwise give the
        // user's real runtime folder instead of one inside the scratch folder.
        RuntimeFolder runtime = handover_runtime_folder();
        ASSERT_TRUE(runtime.ok()) << runtime.error;
        runtime_ = runtime.path;
    }

    // The started receivers run until killed; they must not outlive the test.
    void TearDown() override {
        // Notes a receiver whose process id the test itself did not ask for, so that the loop
        // below kills it too.
        if (fs::exists(install_ / "receiver.pid")) receiver();
        for (pid_t pid : receivers_) ::kill(pid, SIGKILL);
    }

    HandoverSender sender(HandoverWaits waits = {}) const {
        return HandoverSender(runtime_, install_, waits);
    }

    static HandoverMessage task(std::uint64_t sender, std::int32_t kind, std::string text) {
        return {HandoverType::task, sender, kind, std::move(text)};
    }

    // The process id of the receiver that runs now, once it has said it.
    pid_t receiver() {
        fs::path file = install_ / "receiver.pid";
        // Returns before the insert: TearDown() would hand a stored -1 to kill(), where it means
        // every process this user may signal.
        if (!wait_until([&] { return fs::exists(file); })) return -1;
        // The probe writes the id under another name and renames it into place, so a file that
        // exists holds the whole number and stoi() does not meet an empty text.
        pid_t pid = std::stoi(content(file));
        receivers_.insert(pid);
        return pid;
    }

    // Reads the log afresh on each call. The probe writes a message's text before its log line, so
    // a name found here already has its complete text file.
    std::vector<Received> received() const {
        std::vector<Received> all;
        std::istringstream log(content(install_ / "received.log"));
        std::string name;
        Received message;
        std::size_t size = 0;
        while (log >> name >> message.type >> message.sender >> message.kind >> size) {
            message.text = content(install_ / "received" / name);
            EXPECT_EQ(message.text.size(), size) << name;
            all.push_back(message);
        }
        return all;
    }

    // A timeout is not reported here: the shorter list is returned and the caller's check of the
    // size fails. The list may also be longer than count, which is how a message recorded twice
    // would show.
    std::vector<Received> wait_for_received(std::size_t count) const {
        wait_until([&] { return received().size() >= count; });
        return received();
    }

    testing::TempFolder scratch_{"/tmp", "handover"};
    // Built from scratch_, as program_ is from install_, so the order of these members matters.
    fs::path install_ = scratch_.path() / "install";
    fs::path program_ = install_ / "kernel" / "bin" / "Stepdesk";
    fs::path runtime_;
    std::set<pid_t> receivers_;
};

TEST_F(HandoverProcesses, AnAbsentTargetIsStartedAndGetsTheTextOnceWithSenderAndKind) {
    // The sender number needs more than 32 bits, so a cut to 32 on the way would show in the log.
    HandoverResult result = sender().send(kStepdeskEndpoint, task(0x1234abcd5678, 2, "<TASK type=\"t1\"/>"));
    ASSERT_TRUE(result.delivered()) << result.error;
    pid_t first = receiver();
    // A second message shows that the first arrived once and that the running instance took it.
    ASSERT_TRUE(sender().send(kStepdeskEndpoint, task(7, 0, "after")).delivered());
    std::vector<Received> all = wait_for_received(2);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].type, static_cast<int>(HandoverType::task));
    EXPECT_EQ(all[0].sender, 0x1234abcd5678u);
    EXPECT_EQ(all[0].kind, 2);
    EXPECT_EQ(all[0].text, "<TASK type=\"t1\"/>");
    EXPECT_EQ(all[1].text, "after");
    EXPECT_EQ(receiver(), first);
}

TEST_F(HandoverProcesses, AStartedProgramKeepsNoDescriptorOfTheSender) {
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);  // inheritable, as a careless library's would be
    ASSERT_TRUE(sender().send(kStepdeskEndpoint, task(1, 2, "x")).delivered());
    // The receiver must be up before the pipe is judged, as its own copy of the writing end, if it
    // had one, would then be open.
    ASSERT_GT(receiver(), 0);
    ::close(pipe_ends[1]);
    // With the test's writing end closed, poll() reports the hang-up, though only POLLIN is asked
    // for, unless another process still holds a copy. In that case it returns 0 after 5 seconds.
    pollfd end{pipe_ends[0], POLLIN, 0};
    EXPECT_EQ(::poll(&end, 1, 5000), 1) << "the started program holds the pipe's writing end";
    ::close(pipe_ends[0]);
}

TEST_F(HandoverProcesses, EmptyLargeAndEightBitTextsArriveIntact) {
    std::string large(4 * 1024 * 1024, '\0');
    // i * 131 alone repeats every 256 bytes, which would make all 4096-byte blocks alike. Adding i
    // / 4096 shifts each block by one: byte 0 is 0 and byte 4096 is 1, so swapped neighbouring
    // blocks are noticed.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 131 + i / 4096);
    const std::string texts[] = {"", large, "\xC7\xE0\xE4\xE0\xF7\xE0 \x00 end", "Задача"};
    for (const std::string& text : texts) {
        HandoverResult result = sender().send(kStepdeskEndpoint, task(1, 2, text));
        ASSERT_TRUE(result.delivered()) << result.error;
    }
    std::vector<Received> all = wait_for_received(std::size(texts));
    ASSERT_EQ(all.size(), std::size(texts));
    // EXPECT_EQ would print both texts on a mismatch, megabytes for the large one; this prints the
    // index.
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_TRUE(all[i].text == texts[i]) << "text " << i;
}

TEST_F(HandoverProcesses, TwoHandOversBeforeTheFirstIsHandledBothArriveInOrder) {
    ASSERT_TRUE(sender().send(kStepdeskEndpoint, task(1, 2, "start")).delivered());
    // The first message has to be recorded before the hold file appears, or it would wait in the
    // queue as well and the count of 1 below would fail.
    ASSERT_EQ(wait_for_received(1).size(), 1u);
    std::ofstream(install_ / "hold") << "";
    // Delivered means queued, not handled, so both sends succeed while the receiver is held.
    ASSERT_TRUE(sender().send(kStepdeskEndpoint, task(1, 2, "first")).delivered());
    ASSERT_TRUE(sender().send(kStepdeskEndpoint, task(1, 0, "second")).delivered());
    // About five rounds of the probe's 20 ms wait, enough for it to take the messages if it
    // ignored the hold file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(received().size(), 1u) << "the receiver handled a message while held";

    fs::remove(install_ / "hold");
    std::vector<Received> all = wait_for_received(3);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].text, "first");
    EXPECT_EQ(all[2].text, "second");
    EXPECT_EQ(all[2].kind, 0);
}

TEST_F(HandoverProcesses, ATargetThatNeverComesUpIsReportedAfterTheBound) {
    // copy_file() fails when its target exists, so the probe has to be removed first.
    fs::remove(program_);
    fs::copy_file("/bin/true", program_);  // starts, and ends without an endpoint
    auto bound = std::chrono::milliseconds(300);
    Clock::time_point start = Clock::now();
    // The first wait is the time the target gets to come up. An answer after 300 ms but before 5
    // seconds shows that this wait ran out and the second was not spent.
    HandoverResult result =
        sender({bound, std::chrono::seconds(5)}).send(kStepdeskEndpoint, task(1, 2, "lost"));
    auto waited = Clock::now() - start;
    EXPECT_EQ(result.status, HandoverStatus::not_running) << result.error;
    EXPECT_GE(waited, bound);
    EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST_F(HandoverProcesses, AMissingProgramIsReportedAtOnceAndTheTraceWindowIsNeverStarted) {
    fs::remove(program_);
    HandoverResult result = sender().send(kStepdeskEndpoint, task(1, 2, "lost"));
    EXPECT_EQ(result.status, HandoverStatus::not_started);
    EXPECT_NE(result.error.find("Stepdesk"), std::string::npos) << result.error;

    // A failed start would give not_started, as above; not_running tells that no start was tried.
    result = sender().send(kTraceEndpoint, task(1, kTraceKind, "Error in CClassdeskMainFrame::OpenBook"));
    EXPECT_EQ(result.status, HandoverStatus::not_running);
}

TEST_F(HandoverProcesses, ASecondInstanceActivatesTheFirstHandsOverItsTaskAndEnds) {
    ASSERT_TRUE(sender().send(kStepdeskEndpoint, task(1, 2, "first task")).delivered());
    pid_t first = receiver();
    // Recorded before the second instance starts, so that index 0 below is this task.
    ASSERT_EQ(wait_for_received(1).size(), 1u);

    std::string program = program_.string(), argument = "second task";
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t second = 0;
    ASSERT_EQ(::posix_spawn(&second, program.c_str(), nullptr, nullptr, arguments, environ), 0);
    int status = 0;
    // WNOHANG makes waitpid() return 0 while the program runs, so a second instance that hangs
    // fails the test after the bound instead of blocking it.
    ASSERT_TRUE(wait_until([&] { return ::waitpid(second, &status, WNOHANG) == second; }));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<Received> all = wait_for_received(3);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].type, static_cast<int>(HandoverType::activate));
    EXPECT_EQ(all[2].type, static_cast<int>(HandoverType::task));
    EXPECT_EQ(all[2].text, "second task");
    // Had the second instance become a receiver, it would have replaced receiver.pid with its own
    // id.
    EXPECT_EQ(receiver(), first);
}

TEST_F(HandoverProcesses, AKilledReceiversSocketDoesNotBlockTheNextStart) {
    ASSERT_TRUE(sender().send(kStepdeskEndpoint, task(1, 2, "before")).delivered());
    pid_t first = receiver();
    ASSERT_EQ(wait_for_received(1).size(), 1u);
    // SIGKILL leaves the receiver no chance to remove its socket file, and that leftover is what
    // the next start must cope with.
    ASSERT_EQ(::kill(first, SIGKILL), 0);
    // The sender's own thread reaps the program it started.
    ASSERT_TRUE(wait_until([&] { return ::kill(first, 0) != 0; }));
    ASSERT_TRUE(fs::exists(handover_socket_file(runtime_, kStepdeskEndpoint.name)));
    // With the old file in place, receiver() below would return the killed program's id at once
    // instead of waiting for the new one.
    fs::remove(install_ / "receiver.pid");

    HandoverResult result = sender().send(kStepdeskEndpoint, task(1, 2, "after"));
    ASSERT_TRUE(result.delivered()) << result.error;
    EXPECT_NE(receiver(), first);
    // Both receivers append to the same log. Each counts from 0, but the process id in the names
    // keeps their text files apart.
    std::vector<Received> all = wait_for_received(2);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].text, "after");
}

}  // namespace
}  // namespace platform
