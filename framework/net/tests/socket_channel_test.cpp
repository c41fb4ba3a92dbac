// The socket layer on real loopback sockets (ports chosen by the system): accepting, whole texts in order
// from many peers, orderly and disorderly ends, stalled and slow peers, the connection limit, and datagrams
// with smart addressing.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <condition_variable>
#include <map>

#include "file_text.h"
#include "net_connection.h"
#include "temp_folder.h"

namespace framework {
namespace {

using namespace std::chrono_literals;

struct Event {
    CNetConnection* connection;
    int code;
};

// Records what the connections report, and lets a test wait for it.
class RecordingSink : public INetConnectionSink {
  public:
    // Several connections can share one sink and report to it while the test thread reads, so both
    // lists are touched only under mutex_. The notification makes a waiting test evaluate its
    // condition again.
    void OnNetEvent(CNetConnection* connection, int code) override {
        std::lock_guard lock(mutex_);
        events_.push_back({connection, code});
        changed_.notify_all();
    }
    void OnNetData(CNetConnection* connection, std::string_view text) override {
        std::lock_guard lock(mutex_);
        // The text is copied out of the view, so what is stored does not depend on how long the
        // caller keeps its buffer.
        texts_.emplace_back(connection, std::string(text));
        changed_.notify_all();
    }

    // Waits until the condition holds over the events and texts; false after the time.
    template <typename Condition>
    bool wait(Condition condition, std::chrono::milliseconds time = 20s) {
        // The condition runs with mutex_ held and gets the lists by reference; calling events() or
        // texts() from inside it would lock the same mutex twice and hang. It is evaluated before
        // the first sleep too, so something recorded earlier is not missed.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, time, [&] { return condition(events_, texts_); });
    }
    // A copy is returned, so the caller can look through it without the lock while more events
    // arrive. Two calls in a row may therefore differ.
    std::vector<Event> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<std::pair<CNetConnection*, std::string>> texts() {
        std::lock_guard lock(mutex_);
        return texts_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Event> events_;
    std::vector<std::pair<CNetConnection*, std::string>> texts_;
};

// With no connection given, the events of all connections count. Otherwise they are matched by
// pointer alone, and the pointer is never followed.
int count_events(const std::vector<Event>& events, int code, const CNetConnection* connection = nullptr) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) {
        return e.code == code && (connection == nullptr || e.connection == connection);
    }));
}

std::string upper(std::string text) {
    // A plain char may be negative, for which toupper is undefined, hence the step through
    // unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A listening connection on a free loopback port, with a log in a scratch folder.
class Channel : public ::testing::Test {
  protected:
    // The server flag cannot change once a receiving thread is held, and the sink has to be in
    // place before the first peer can be accepted, so both come before StartReceiving. Service "0"
    // lets the system pick a port, which is read back for the clients.
    void SetUp() override {
        listener_.SetServerState(true);
        listener_.SetSink(&sink_);
        ASSERT_TRUE(listener_.OpenSocket("0", AF_INET, SOCK_STREAM, kReuseAddressOption));
        port_ = std::to_string(listener_.GetLocalPort());
        ASSERT_TRUE(listener_.StartReceiving());
    }

    // A connected client whose texts go to the given sink.
    std::unique_ptr<CNetConnection> connect(INetConnectionSink* sink) {
        auto client = std::make_unique<CNetConnection>(log_);
        // The sink is set before the thread starts, so no early text is lost; tests that do not
        // watch the client's side pass null. The checks are EXPECT because ASSERT returns without
        // a value, which this function cannot do.
        client->SetSink(sink);
        EXPECT_TRUE(client->ConnectTo("127.0.0.1", port_, AF_INET, SOCK_STREAM));
        EXPECT_TRUE(client->StartReceiving());
        return client;
    }

    // A bare socket connected to the listener, for a peer that breaks the rules. Its small receive buffer
    // keeps what a writer can put on the way to it well below one large frame.
    int connect_raw() {
        int raw = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int small = 64 * 1024;
        // The buffer size is set before connect because TCP settles its window scaling in the
        // handshake; set later, it might not limit the peer in the same way.
        EXPECT_EQ(::setsockopt(raw, SOL_SOCKET, SO_RCVBUF, &small, sizeof small), 0);
        sockaddr_in address{};
        EXPECT_TRUE(CSocketChannel::FillAddress("127.0.0.1", port_, AF_INET, address));
        EXPECT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return raw;
    }

    std::shared_ptr<CNetConnection> wait_for_child(std::size_t count) {
        // The count covers every connected event since the test began, not just the children still
        // open.
        EXPECT_TRUE(sink_.wait([&](const auto& events, const auto&) {
            return static_cast<std::size_t>(count_events(events, kNetConnected)) >= count;
        }));
        auto children = listener_.Children();
        // The index fits only while no child has been dropped. After one closed and another was
        // accepted, two events have been seen but Children() may hold one entry, and asking for 2
        // gives null.
        return children.size() >= count ? children[count - 1] : nullptr;
    }

    // Members are destroyed in reverse order, so listener_ goes first and its receiving thread
    // ends while the sink, the log and the folder still exist. Moving listener_ above them would
    // let that thread use destroyed objects.
    platform::testing::TempFolder folder_;
    CNetLog log_{folder_.path() / "netlog.log"};
    RecordingSink sink_;
    CNetConnection listener_{log_};
    std::string port_;
};

TEST_F(Channel, AcceptingGivesAChildItsConnectedEventAndTextsGoBothWays) {
    RecordingSink client_sink;
    auto client = connect(&client_sink);
    std::shared_ptr<CNetConnection> child = wait_for_child(1);
    ASSERT_TRUE(child);
    std::vector<Event> events = sink_.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].connection, child.get());
    EXPECT_EQ(events[0].code, kNetConnected);
    EXPECT_NE(child->GetPeerName(), "");

    ASSERT_EQ(client->Write("hello", 5, -1), 5);
    // Write returns the text's size, so 0 is the right answer here, though a closed channel gives
    // 0 as well. Only the arrival of a second, empty text proves that the frame went out.
    ASSERT_EQ(client->Write("", 0, -1), 0);
    ASSERT_TRUE(sink_.wait([](const auto&, const auto& texts) { return texts.size() == 2; }));
    EXPECT_EQ(sink_.texts()[0], std::make_pair(child.get(), std::string("hello")));
    EXPECT_EQ(sink_.texts()[1].second, "");

    // The child is found by its peer's name in any letter case.
    std::shared_ptr<CNetConnection> found = listener_.FindChild(upper(child->GetPeerName()));
    ASSERT_EQ(found, child);
    // Six Cyrillic letters take two bytes each in UTF-8, hence 12: sizes are counted in bytes, not
    // letters.
    ASSERT_EQ(found->Write("Привіт", 12, 1000), 12);
    ASSERT_TRUE(client_sink.wait([](const auto&, const auto& texts) { return texts.size() == 1; }));
    EXPECT_EQ(client_sink.texts()[0].second, "Привіт");

    std::string log = platform::testing::read_file_text(folder_.path() / "netlog.log");
    EXPECT_NE(log.find("Connection Established\r\n"), std::string::npos);
    EXPECT_NE(log.find("Received 5 bytes: hello\r\n" + std::string(76, '=')), std::string::npos);
}

TEST_F(Channel, AnOrderlyCloseIsReportedOnceAndTheChildIsNoLongerFound) {
    auto client = connect(nullptr);
    std::shared_ptr<CNetConnection> child = wait_for_child(1);
    ASSERT_TRUE(child);
    const std::string name = child->GetPeerName();
    client->Close();
    ASSERT_TRUE(
        sink_.wait([](const auto& events, const auto&) { return count_events(events, kNetAbandoned) > 0; }));
    // The wait above ends at the first event. This pause spans about three polls of the receiving
    // thread, so that a second report of the same close would have time to show up before the
    // count.
    std::this_thread::sleep_for(300ms);
    std::vector<Event> events = sink_.events();
    EXPECT_EQ(count_events(events, kNetAbandoned), 1);
    EXPECT_EQ(events.back().connection, child.get());
    EXPECT_FALSE(child->IsOpen());
    EXPECT_EQ(listener_.FindChild(name), nullptr);

    // A second peer from the same computer is found instead; the closed child was dropped on accept.
    auto again = connect(nullptr);
    std::shared_ptr<CNetConnection> second = wait_for_child(2);
    // The closed child leaves Children() when the next peer is accepted, so the list holds one
    // entry although two connections were reported, and the shared peer name now leads to the new
    // one.
    EXPECT_EQ(listener_.FindChild(name), listener_.Children().back());
    EXPECT_EQ(listener_.Children().size(), 1u);
}

TEST_F(Channel, ReceivingStartsOnceAndFlagsStayWhileItRuns) {
    // SetUp has already started the receiving thread, so a second start is refused and the server
    // flag keeps its value. The closed channel below can neither start nor send, and an address
    // family other than AF_INET does not open.
    EXPECT_FALSE(listener_.StartReceiving());
    listener_.SetServerState(false);
    EXPECT_TRUE(listener_.IsServer());
    CNetConnection closed(log_);
    EXPECT_FALSE(closed.StartReceiving());
    EXPECT_EQ(closed.Write("x", 1, -1), 0);
    EXPECT_FALSE(closed.OpenSocket("0", AF_INET6, SOCK_STREAM, 0));
}

TEST_F(Channel, ClosingTheListenerEndsItsThreadQuietly) {
    auto started = std::chrono::steady_clock::now();
    listener_.Close();
    // The thread notices the request within one poll of at most 100 ms, so 2 s leaves ample room
    // on a busy machine. Shutting down one's own listening socket must not be reported as a failed
    // wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_EQ(count_events(sink_.events(), kNetFailed), 0);
    // It opens again after Close.
    EXPECT_TRUE(listener_.OpenSocket("0", AF_INET, SOCK_STREAM, 0));
}

TEST_F(Channel, ManyPeersSendWholeTextsOnceAndInOrder) {
    constexpr int kClients = 40;
    constexpr int kMessages = 200;
    // Mostly small texts that TCP joins, and some of 1 MiB that it cuts.
    auto message = [](int client, int index) {
        // Indexes 99 and 199 get 1 MiB, the others 0 to 2999 filler bytes. For client 1 and index
        // 1, (7919 + 104729) % 3000 is 1648, so the text is "1:1:" followed by 1648 times 'c',
        // 1652 bytes in all. The receiver can rebuild each text from its two numbers.
        std::size_t size = index % 100 == 99
                               ? 1024 * 1024
                               : static_cast<std::size_t>((index * 7919 + client * 104729) % 3000);
        std::string text = std::to_string(client) + ":" + std::to_string(index) + ":";
        text.resize(text.size() + size, static_cast<char>('a' + (client + index) % 26));
        return text;
    };
    std::vector<std::unique_ptr<CNetConnection>> clients;
    for (int c = 0; c < kClients; ++c) clients.push_back(connect(nullptr));
    wait_for_child(kClients);
    std::vector<std::jthread> senders;
    for (int c = 0; c < kClients; ++c)
        senders.emplace_back([&, c] {
            for (int i = 0; i < kMessages; ++i) {
                std::string text = message(c, i);
                // A failed ASSERT returns only from this lambda: that sender stops, the others go
                // on, and the test is still marked as failed.
                ASSERT_EQ(clients[c]->Write(text.data(), static_cast<int>(text.size()), -1),
                          static_cast<int>(text.size()));
            }
        });
    // Destroying a jthread joins it, so every sender has finished writing before the wait for the
    // texts begins.
    senders.clear();
    ASSERT_TRUE(sink_.wait(
        [&](const auto&, const auto& texts) { return texts.size() >= kClients * kMessages; }, 120s));
    // Texts of different clients may mix freely; order is promised only within one connection. A
    // missing entry starts at 0, and stoi stops at the colon, so the prefix gives back client and
    // index.
    std::map<int, int> next;  // by client, the index expected next
    for (const auto& [connection, text] : sink_.texts()) {
        int client = std::stoi(text);
        int index = std::stoi(text.substr(text.find(':') + 1));
        ASSERT_EQ(index, next[client]) << "client " << client;
        ASSERT_EQ(text, message(client, index)) << "client " << client << " text " << index;
        ++next[client];
    }
    EXPECT_EQ(sink_.texts().size(), static_cast<std::size_t>(kClients * kMessages));
}

TEST_F(Channel, AFrameOverTheBoundEndsTheConnection) {
    int raw = connect_raw();
    wait_for_child(1);
    // The big-endian header announces 16,777,217 bytes, one more than 16 MiB, and a single byte
    // follows. The announced size alone has to end the connection, since the rest never comes.
    const unsigned char too_long[] = {0x01, 0x00, 0x00, 0x01, 'x'};
    ASSERT_EQ(::send(raw, too_long, sizeof too_long, 0), 5);
    EXPECT_TRUE(
        sink_.wait([](const auto& events, const auto&) { return count_events(events, kNetAbandoned) == 1; }));
    EXPECT_TRUE(sink_.texts().empty());
    ::close(raw);

    CNetConnection client(log_);
    ASSERT_TRUE(client.ConnectTo("127.0.0.1", port_, AF_INET, SOCK_STREAM));
    // The bound holds on the sending side as well: one byte over it, Write answers -1.
    std::string huge(kMaxFrameSize + 1, 'h');
    EXPECT_EQ(client.Write(huge.data(), static_cast<int>(huge.size()), -1), -1);
}

TEST_F(Channel, TheLargestFrameGoesThroughWhole) {
    auto client = connect(nullptr);
    ASSERT_TRUE(wait_for_child(1));
    std::string largest(kMaxFrameSize, 'L');
    // The different last byte shows that the end of the text arrived in its place. The comparison
    // below is a plain EXPECT_TRUE, so a failure does not print 16 MiB.
    largest.back() = 'z';
    ASSERT_EQ(client->Write(largest.data(), static_cast<int>(largest.size()), -1),
              static_cast<int>(kMaxFrameSize));
    ASSERT_TRUE(sink_.wait([](const auto&, const auto& texts) { return !texts.empty(); }));
    EXPECT_TRUE(sink_.texts()[0].second == largest);
    EXPECT_EQ(count_events(sink_.events(), kNetAbandoned), 0);
}

TEST_F(Channel, AStalledPeerBlocksNoWriterPastTheBound) {
    int raw = connect_raw();  // never reads
    std::shared_ptr<CNetConnection> child = wait_for_child(1);
    ASSERT_TRUE(child);
    child->SetWriteBound(300ms);
    std::string text(1024 * 1024, 's');
    auto started = std::chrono::steady_clock::now();
    int result = 0;
    // Up to 64 MiB are offered to a peer that never reads. The first writes may succeed while the
    // socket buffers fill; then one gets stuck, and although its limit is -1, the 300 ms write
    // bound ends it with -1 and stops the loop.
    for (int i = 0; i < 64 && result >= 0; ++i)
        result = child->Write(text.data(), static_cast<int>(text.size()), -1);
    EXPECT_EQ(result, -1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_TRUE(
        sink_.wait([](const auto& events, const auto&) { return count_events(events, kNetAbandoned) == 1; }));
    ::close(raw);
}

// A writer whose peer stops reading in the middle of a frame cuts the connection, under its own limit as
// under the write bound: the peer could never again tell where the next frame starts.
TEST_F(Channel, AWriterStalledInsideAFrameCutsTheConnection) {
    // The first round has no limit of its own and ends at the write bound; in the second the
    // call's own limit is 300 ms. Part of the frame is already out by then, so the result is -1
    // and not the 0 of a write that sent nothing.
    const int limits[] = {-1, 300};
    for (std::size_t i = 0; i < std::size(limits); ++i) {
        SCOPED_TRACE("time limit " + std::to_string(limits[i]));
        int raw = connect_raw();  // never reads
        ASSERT_TRUE(sink_.wait([&](const auto& events, const auto&) {
            return count_events(events, kNetConnected) == static_cast<int>(i + 1);
        }));
        // The newest child is the last in the list. An index by round would not do, because the
        // child cut in the round before may have been dropped on accept.
        std::shared_ptr<CNetConnection> child = listener_.Children().back();
        child->SetWriteBound(300ms);
        std::string largest(kMaxFrameSize, 's');
        auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(child->Write(largest.data(), static_cast<int>(largest.size()), limits[i]), -1);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
        EXPECT_TRUE(sink_.wait([&](const auto& events, const auto&) {
            return count_events(events, kNetAbandoned) == static_cast<int>(i + 1);
        }));
        EXPECT_EQ(sink_.events().back().connection, child.get());
        ::close(raw);
    }
}

// A listener whose children give a peer seconds over a frame and a fraction of one between its bytes, and
// which serves two peers.
class GuardedChannel : public Channel {
  protected:
    static constexpr FrameDeadlines kDeadlines{.whole = 3000ms, .stall = 300ms};

    // The base SetUp starts the listener's thread, which takes the deadlines as it starts, so they
    // have to be set first.
    void SetUp() override {
        listener_.SetFrameDeadlines(kDeadlines);
        listener_.SetConnectionLimit(2);
        Channel::SetUp();
    }
};

// The length 4 is needed because a header contains zero bytes: header_of(4) is 00 00 00 04, and a
// string built from the pointer alone would be empty.
std::string header_of(std::uint32_t size) { return std::string(FrameHeader(size).data(), 4); }

TEST_F(GuardedChannel, APeerSlowOverAFrameIsCutOffAndAQuietOneBetweenFramesIsNot) {
    struct Step {
        std::string bytes;
        std::chrono::milliseconds pause;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // This pointer also chooses the checks: with a text the child must stay connected, with
        // null it must be cut between the two times below.
        const char* text;  // the text that arrives, or none when the peer is cut off
        // From the first byte to the cut.
        std::chrono::milliseconds cut_not_before;
        std::chrono::milliseconds cut_before;
    };
    std::vector<Step> trickle = {{header_of(1000), 50ms}};
    // The header and 99 single bytes at 50 ms steps take about 5 s and never complete the 1000
    // bytes. Each gap stays far below the 300 ms stall deadline, so only the whole deadline of
    // 3000 ms can end this frame.
    trickle.resize(100, Step{"x", 50ms});
    const std::vector<Case> cases = {
        {"quiet longer than both deadlines, then a frame",
         {{"", 1200ms}, {header_of(4) + "late", 0ms}},
         "late",
         {},
         {}},
        {"a frame sent slowly within its deadlines",
         {{header_of(3) + "a", 100ms}, {"b", 100ms}, {"c", 0ms}},
         "abc",
         {},
         {}},
        {"a stall after the header", {{header_of(1000), 0ms}}, nullptr, kDeadlines.stall, kDeadlines.whole},
        {"a stall inside a frame",
         {{header_of(1000) + "0123456789", 0ms}},
         nullptr,
         kDeadlines.stall,
         kDeadlines.whole},
        {"a frame trickled past its whole deadline", trickle, nullptr, kDeadlines.whole, 5s},
    };
    // The sink keeps the texts of earlier cases, so a new one is recognised by the total growing
    // past this number.
    std::size_t texts_before = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        int raw = connect_raw();
        ASSERT_TRUE(sink_.wait([&](const auto& events, const auto&) {
            return count_events(events, kNetConnected) == static_cast<int>(i + 1);
        }));
        const CNetConnection* child = listener_.Children().back().get();
        const auto cut = [&](const auto& events, const auto&) {
            return count_events(events, kNetAbandoned, child) > 0;
        };
        // The clock starts before the first byte is sent, so the measured time includes the
        // child's whole deadline and the lower bound can be checked without slack.
        auto started = std::chrono::steady_clock::now();
        for (const Step& step : c.steps) {
            // The child may have cut the connection already; MSG_NOSIGNAL then makes send fail
            // instead of raising SIGPIPE, which would end the test program.
            if (!step.bytes.empty()) ::send(raw, step.bytes.data(), step.bytes.size(), MSG_NOSIGNAL);
            // The pause is spent waiting for the cut, so a step lasts its full time only while the
            // connection lives, and no further bytes are sent after the cut.
            if (sink_.wait(cut, step.pause)) break;
        }
        if (c.text != nullptr) {
            ASSERT_TRUE(
                sink_.wait([&](const auto&, const auto& texts) { return texts.size() > texts_before; }));
            EXPECT_EQ(sink_.texts().back().second, c.text);
            EXPECT_EQ(count_events(sink_.events(), kNetAbandoned, child), 0);
            ++texts_before;
        } else {
            ASSERT_TRUE(sink_.wait(cut, 5s));
            auto taken = std::chrono::steady_clock::now() - started;
            // For the two stalls the window runs from 300 ms to 3000 ms, so a cut inside it can
            // only come from the stall deadline. The trickled frame must last at least 3000 ms.
            EXPECT_GE(taken, c.cut_not_before);
            EXPECT_LT(taken, c.cut_before);
            EXPECT_EQ(sink_.texts().size(), texts_before);
        }
        ::close(raw);
        // After a text the child is still open and closes only now, in answer to the close above.
        // Waiting for that keeps a finished peer from holding one of the two places when the next
        // case connects.
        ASSERT_TRUE(sink_.wait(cut));
    }
}

TEST_F(GuardedChannel, PeersBeyondTheLimitAreRefusedUntilOneGoes) {
    auto first = connect(nullptr);
    auto second = connect(nullptr);
    wait_for_child(2);
    int refused = connect_raw();
    pollfd entry{refused, POLLIN, 0};
    // The system completes the handshake before the listener accepts, so connect succeeds even for
    // a refused peer. The refusal shows only as a readable socket whose recv returns 0, an orderly
    // close.
    ASSERT_EQ(::poll(&entry, 1, 5000), 1);
    char byte = 0;
    EXPECT_EQ(::recv(refused, &byte, 1, 0), 0) << "the refused peer is closed at once";
    ::close(refused);
    EXPECT_EQ(count_events(sink_.events(), kNetConnected), 2);
    EXPECT_EQ(listener_.Children().size(), 2u);
    std::string log = platform::testing::read_file_text(folder_.path() / "netlog.log");
    EXPECT_NE(log.find("Connection Refused\r\n"), std::string::npos);

    first->Close();
    // The place is free only once the listener's side has noticed the close; connecting the third
    // peer earlier could get it refused.
    ASSERT_TRUE(
        sink_.wait([](const auto& events, const auto&) { return count_events(events, kNetAbandoned) == 1; }));
    auto third = connect(nullptr);
    EXPECT_TRUE(
        sink_.wait([](const auto& events, const auto&) { return count_events(events, kNetConnected) == 3; }));
    EXPECT_EQ(listener_.Children().size(), 2u);
}

TEST(Datagrams, SmartAddressing) {
    platform::testing::TempFolder folder;
    CNetLog log(folder.path() / "netlog.log");
    RecordingSink sink;
    CNetConnection channel(log);
    // The flag has to be set before StartReceiving, since it cannot change while a receiving
    // thread is held.
    channel.SetSmartAddressing(true);
    channel.SetSink(&sink);
    ASSERT_TRUE(channel.OpenSocket("0", AF_INET, SOCK_DGRAM, 0));
    ASSERT_TRUE(channel.StartReceiving());

    char too_short[10] = {};
    // errno is cleared so that a value left by an earlier call cannot pass for this one. Ten bytes
    // cannot hold the 16-byte peer address that must lead the buffer.
    errno = 0;
    EXPECT_EQ(channel.Write(too_short, sizeof too_short, -1), -1);
    EXPECT_EQ(errno, EINVAL);

    CNetConnection other(log);
    other.SetSmartAddressing(true);
    ASSERT_TRUE(other.OpenSocket("0", AF_INET, SOCK_DGRAM, 0));
    sockaddr_in target{};
    ASSERT_TRUE(
        CSocketChannel::FillAddress("127.0.0.1", std::to_string(channel.GetLocalPort()), AF_INET, target));
    std::string buffer(reinterpret_cast<const char*>(&target), kAddressSize);
    // Only the bytes after the address are counted: 16 bytes in give 0 and still send a datagram,
    // and with "ping" 20 bytes in give 4.
    ASSERT_EQ(other.Write(buffer.data(), kAddressSize, -1), 0);  // an empty datagram
    buffer += "ping";
    ASSERT_EQ(other.Write(buffer.data(), static_cast<int>(buffer.size()), -1), 4);

    ASSERT_TRUE(
        sink.wait([](const auto& events, const auto& texts) { return !events.empty() && !texts.empty(); }));
    EXPECT_EQ(sink.events()[0].code, kNetZeroLength);
    EXPECT_EQ(sink.texts()[0].second, "127.0.0.1 (" + std::to_string(other.GetLocalPort()) + ")>ping");
}

TEST(Addresses, ResolveAndFill) {
    EXPECT_EQ(CSocketChannel::ResolveAddress("255.255.255.255"), INADDR_BROADCAST);
    // ResolveAddress answers in host byte order, so the first octet is the highest byte, 0x7F. The
    // address record filled below is in network order and needs ntohs and ntohl to be compared.
    EXPECT_EQ(CSocketChannel::ResolveAddress("127.0.0.1"), 0x7F000001u);
    EXPECT_EQ(CSocketChannel::ResolveAddress("localhost"), 0x7F000001u);
    sockaddr_in address{};
    EXPECT_TRUE(CSocketChannel::FillAddress("10.1.2.3", "27005", AF_INET, address));
    EXPECT_EQ(ntohs(address.sin_port), 27005);
    EXPECT_EQ(ntohl(address.sin_addr.s_addr), 0x0A010203u);
    EXPECT_FALSE(CSocketChannel::FillAddress("0.0.0.0", "no-such-service", AF_INET, address));
    EXPECT_TRUE(CSocketChannel::GetLocalName());
}

TEST(Addresses, APortOutsideItsRangeIsNoPort) {
    // A number over 65535 becomes port 0 and is not cut to 16 bits, which would turn 70000 into
    // 4464. The last text is too long even for a 64-bit integer.
    const std::pair<const char*, int> ports[] = {
        {"0", 0}, {"1", 1}, {"65535", 65535}, {"65536", 0}, {"70000", 0}, {"99999999999999999999999", 0},
    };
    for (const auto& [service, port] : ports) {
        sockaddr_in address{};
        EXPECT_TRUE(CSocketChannel::FillAddress("127.0.0.1", service, AF_INET, address));
        EXPECT_EQ(ntohs(address.sin_port), port) << service;
        EXPECT_EQ(CSocketChannel::FillAddress("0.0.0.0", service, AF_INET, address), port != 0) << service;
    }
}

}  // namespace
}  // namespace framework
