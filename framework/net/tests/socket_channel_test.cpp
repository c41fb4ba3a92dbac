// The socket layer on real loopback sockets (ports chosen by the system): accepting, whole texts in order
// from many peers, orderly and disorderly ends, stalled peers, and datagrams with smart addressing.
#include <arpa/inet.h>
#include <gtest/gtest.h>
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
    void OnNetEvent(CNetConnection* connection, int code) override {
        std::lock_guard lock(mutex_);
        events_.push_back({connection, code});
        changed_.notify_all();
    }
    void OnNetData(CNetConnection* connection, std::string_view text) override {
        std::lock_guard lock(mutex_);
        texts_.emplace_back(connection, std::string(text));
        changed_.notify_all();
    }

    // Waits until the condition holds over the events and texts; false after the time.
    template <typename Condition>
    bool wait(Condition condition, std::chrono::milliseconds time = 20s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, time, [&] { return condition(events_, texts_); });
    }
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

int count_events(const std::vector<Event>& events, int code) {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.code == code; }));
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A listening connection on a free loopback port, with a log in a scratch folder.
class Channel : public ::testing::Test {
  protected:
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
        client->SetSink(sink);
        EXPECT_TRUE(client->ConnectTo("127.0.0.1", port_, AF_INET, SOCK_STREAM));
        EXPECT_TRUE(client->StartReceiving());
        return client;
    }

    std::shared_ptr<CNetConnection> wait_for_child(std::size_t count) {
        EXPECT_TRUE(sink_.wait([&](const auto& events, const auto&) {
            return static_cast<std::size_t>(count_events(events, kNetConnected)) >= count;
        }));
        auto children = listener_.Children();
        return children.size() >= count ? children[count - 1] : nullptr;
    }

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
    ASSERT_EQ(client->Write("", 0, -1), 0);
    ASSERT_TRUE(sink_.wait([](const auto&, const auto& texts) { return texts.size() == 2; }));
    EXPECT_EQ(sink_.texts()[0], std::make_pair(child.get(), std::string("hello")));
    EXPECT_EQ(sink_.texts()[1].second, "");

    // The child is found by its peer's name in any letter case.
    std::shared_ptr<CNetConnection> found = listener_.FindChild(upper(child->GetPeerName()));
    ASSERT_EQ(found, child);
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
    std::this_thread::sleep_for(300ms);
    std::vector<Event> events = sink_.events();
    EXPECT_EQ(count_events(events, kNetAbandoned), 1);
    EXPECT_EQ(events.back().connection, child.get());
    EXPECT_FALSE(child->IsOpen());
    EXPECT_EQ(listener_.FindChild(name), nullptr);

    // A second peer from the same computer is found instead; the closed child was dropped on accept.
    auto again = connect(nullptr);
    std::shared_ptr<CNetConnection> second = wait_for_child(2);
    EXPECT_EQ(listener_.FindChild(name), listener_.Children().back());
    EXPECT_EQ(listener_.Children().size(), 1u);
}

TEST_F(Channel, ReceivingStartsOnceAndFlagsStayWhileItRuns) {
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
                ASSERT_EQ(clients[c]->Write(text.data(), static_cast<int>(text.size()), -1),
                          static_cast<int>(text.size()));
            }
        });
    senders.clear();
    ASSERT_TRUE(sink_.wait(
        [&](const auto&, const auto& texts) { return texts.size() >= kClients * kMessages; }, 120s));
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
    int raw = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    ASSERT_TRUE(CSocketChannel::FillAddress("127.0.0.1", port_, AF_INET, address));
    ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    wait_for_child(1);
    const unsigned char too_long[] = {0x01, 0x00, 0x00, 0x01, 'x'};
    ASSERT_EQ(::send(raw, too_long, sizeof too_long, 0), 5);
    EXPECT_TRUE(
        sink_.wait([](const auto& events, const auto&) { return count_events(events, kNetAbandoned) == 1; }));
    EXPECT_TRUE(sink_.texts().empty());
    ::close(raw);

    CNetConnection client(log_);
    ASSERT_TRUE(client.ConnectTo("127.0.0.1", port_, AF_INET, SOCK_STREAM));
    std::string huge(kMaxFrameSize + 1, 'h');
    EXPECT_EQ(client.Write(huge.data(), static_cast<int>(huge.size()), -1), -1);
}

TEST_F(Channel, AStalledPeerBlocksNoWriterPastTheBound) {
    int raw = ::socket(AF_INET, SOCK_STREAM, 0);  // connects and never reads
    sockaddr_in address{};
    ASSERT_TRUE(CSocketChannel::FillAddress("127.0.0.1", port_, AF_INET, address));
    ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::shared_ptr<CNetConnection> child = wait_for_child(1);
    ASSERT_TRUE(child);
    child->SetWriteBound(300ms);
    std::string text(1024 * 1024, 's');
    auto started = std::chrono::steady_clock::now();
    int result = 0;
    for (int i = 0; i < 64 && result >= 0; ++i)
        result = child->Write(text.data(), static_cast<int>(text.size()), -1);
    EXPECT_EQ(result, -1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_TRUE(
        sink_.wait([](const auto& events, const auto&) { return count_events(events, kNetAbandoned) == 1; }));
    ::close(raw);
}

TEST(Datagrams, SmartAddressing) {
    platform::testing::TempFolder folder;
    CNetLog log(folder.path() / "netlog.log");
    RecordingSink sink;
    CNetConnection channel(log);
    channel.SetSmartAddressing(true);
    channel.SetSink(&sink);
    ASSERT_TRUE(channel.OpenSocket("0", AF_INET, SOCK_DGRAM, 0));
    ASSERT_TRUE(channel.StartReceiving());

    char too_short[10] = {};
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
    EXPECT_EQ(CSocketChannel::ResolveAddress("127.0.0.1"), 0x7F000001u);
    EXPECT_EQ(CSocketChannel::ResolveAddress("localhost"), 0x7F000001u);
    sockaddr_in address{};
    EXPECT_TRUE(CSocketChannel::FillAddress("10.1.2.3", "27005", AF_INET, address));
    EXPECT_EQ(ntohs(address.sin_port), 27005);
    EXPECT_EQ(ntohl(address.sin_addr.s_addr), 0x0A010203u);
    EXPECT_FALSE(CSocketChannel::FillAddress("0.0.0.0", "no-such-service", AF_INET, address));
    EXPECT_TRUE(CSocketChannel::GetLocalName());
}

}  // namespace
}  // namespace framework
