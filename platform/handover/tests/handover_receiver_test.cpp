// The receiving end in this process, against well-behaved and ill-behaved peers.
#include "handover_receiver.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "handover_sender.h"
#include "runtime_folder.h"
#include "socket_io.h"
#include "temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using handover_io::UniqueFd;

constexpr HandoverEndpoint kRunning{"Stepdesk_Kiv_10_WindowClassName", ""};  // never started
constexpr std::chrono::seconds kSlowWait(60);

class HandoverReceiving : public ::testing::Test {
  protected:
    HandoverSender sender(HandoverWaits waits = {}) const {
        return HandoverSender(folder_.path(), {}, waits);
    }

    // A raw connection to the endpoint, for peers that break the protocol.
    UniqueFd connect_raw() const {
        UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address;
        handover_io::socket_address(handover_socket_file(folder_.path(), kRunning.name), address);
        if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
            return {};
        return socket;
    }

    testing::TempFolder folder_{"/tmp", "handover"};
    std::atomic<int> woken_{0};
};

TEST_F(HandoverReceiving, TakesMessagesInOrderAndTellsOfEachAfterConfirmingIt) {
    HandoverReceiver receiver(folder_.path(), kRunning.name, [&] { ++woken_; });
    ASSERT_EQ(receiver.status(), HandoverReceiver::Status::listening) << receiver.error();
    EXPECT_FALSE(receiver.take());
    HandoverMessage first{HandoverType::task, 42, 5, "<TASK location=\"x.xml\"/>"};
    HandoverMessage second{HandoverType::activate, 43, 0, ""};
    ASSERT_TRUE(sender().send(kRunning, first).delivered());
    ASSERT_TRUE(sender().send(kRunning, second).delivered());
    // The receiver tells after confirming, so the sender may return first.
    for (Clock::time_point end = Clock::now() + std::chrono::seconds(5); woken_ < 2 && Clock::now() < end;)
        std::this_thread::yield();
    EXPECT_EQ(woken_, 2);
    EXPECT_EQ(receiver.take(), first);
    EXPECT_EQ(receiver.take(), second);
    EXPECT_FALSE(receiver.take());
}

TEST_F(HandoverReceiving, TheTraceWindowGetsItsKind) {
    HandoverReceiver trace(folder_.path(), kTraceEndpoint.name, nullptr);
    HandoverMessage line{HandoverType::task, 0, kTraceKind, "ComError: x in CChapterView::OnHTMLMouseUp()"};
    ASSERT_TRUE(sender().send(kTraceEndpoint, line).delivered());
    EXPECT_EQ(trace.take(), line);
}

TEST_F(HandoverReceiving, OneReceiverPerEndpointUntilItEnds) {
    auto receiver = std::make_unique<HandoverReceiver>(folder_.path(), kRunning.name, nullptr);
    ASSERT_EQ(receiver->status(), HandoverReceiver::Status::listening);
    HandoverReceiver second(folder_.path(), kRunning.name, nullptr);
    EXPECT_EQ(second.status(), HandoverReceiver::Status::already_running);
    receiver.reset();
    EXPECT_FALSE(fs::exists(handover_socket_file(folder_.path(), kRunning.name)));
    HandoverReceiver third(folder_.path(), kRunning.name, nullptr);
    EXPECT_EQ(third.status(), HandoverReceiver::Status::listening) << third.error();
}

// The sender says not delivered only when the receiver cannot have taken the message, and that it does not
// know when the receiver has the whole message but did not answer in time.
TEST_F(HandoverReceiving, ASenderAnswersWhatItKnowsOfAReceiverThatDoesNotConfirm) {
    // Something listens at the endpoint but never accepts, or accepts, reads and closes without answering.
    UniqueFd silent(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    sockaddr_un address;
    ASSERT_TRUE(handover_io::socket_address(handover_socket_file(folder_.path(), kRunning.name), address));
    ASSERT_EQ(::bind(silent.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(silent.get(), 4), 0);
    auto bound = std::chrono::milliseconds(200);
    HandoverSender impatient = sender({std::chrono::seconds(5), bound});
    auto send = [&](std::string text) { return impatient.send(kRunning, {HandoverType::task, 1, 2, text}); };

    // A small message fits the socket's buffer: the receiver has it whole.
    Clock::time_point start = Clock::now();
    HandoverResult result = send("x");
    EXPECT_EQ(result.status, HandoverStatus::unconfirmed) << result.error;
    EXPECT_GE(Clock::now() - start, bound);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    // A message larger than the buffers never reached it whole.
    EXPECT_EQ(send(std::string(8 * 1024 * 1024, 'x')).status, HandoverStatus::no_answer);

    // Accepts the next connection, waiting at most a few seconds so that a fault cannot hang the test.
    auto accept_next = [&] {
        pollfd waiting{silent.get(), POLLIN, 0};
        return UniqueFd(::poll(&waiting, 1, 5000) == 1 ? ::accept(silent.get(), nullptr, nullptr) : -1);
    };
    for (int sent = 0; sent < 2; ++sent) EXPECT_TRUE(accept_next().valid());  // those that gave up
    std::thread closing([&] {
        UniqueFd peer = accept_next();
        char frame[64];
        [[maybe_unused]] ssize_t got = ::recv(peer.get(), frame, sizeof(frame), 0);
    });
    result = send("y");
    closing.join();
    EXPECT_EQ(result.status, HandoverStatus::no_answer) << result.error;
}

// Stalled peers of this user hold only their own connections: every sender behind them is served at once.
TEST_F(HandoverReceiving, StalledPeersDelayNoOtherSender) {
    HandoverReceiver receiver(folder_.path(), kRunning.name, nullptr, kSlowWait);
    std::vector<UniqueFd> stalled;
    for (int i = 0; i < 17; ++i) {
        // Each sends half a length, then nothing.
        stalled.push_back(connect_raw());
        ASSERT_TRUE(stalled.back().valid()) << i;
        ASSERT_EQ(::send(stalled.back().get(), "\x00\x00", 2, MSG_NOSIGNAL), 2);
    }
    // Each sender waits far less than one stalled peer may take.
    HandoverSender hurried = sender({std::chrono::seconds(5), std::chrono::seconds(5)});
    constexpr int kSenders = 16;
    std::vector<HandoverResult> results(kSenders);
    std::vector<std::thread> senders;
    for (int i = 0; i < kSenders; ++i)
        senders.emplace_back([&, i] {
            results[i] = hurried.send(kRunning, {HandoverType::task, 1, i, "task " + std::to_string(i)});
        });
    for (std::thread& thread : senders) thread.join();
    std::set<std::int32_t> kinds;
    for (int i = 0; i < kSenders; ++i) EXPECT_TRUE(results[i].delivered()) << i << ": " << results[i].error;
    while (std::optional<HandoverMessage> message = receiver.take()) kinds.insert(message->kind);
    EXPECT_EQ(kinds.size(), std::size_t{kSenders});
}

// The receiver's thread is held by the window's handler of an earlier message while a sender gives up: the
// sender does not know, and the receiver takes the message once it is free.
TEST_F(HandoverReceiving, ASenderThatGivesUpOnABusyReceiverDoesNotSayNotDelivered) {
    std::atomic<bool> release{false};
    HandoverReceiver receiver(folder_.path(), kRunning.name, [&] {
        if (++woken_ > 1) return;
        for (Clock::time_point end = Clock::now() + std::chrono::seconds(20); !release && Clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ASSERT_TRUE(sender().send(kRunning, {HandoverType::task, 1, 2, "first"}).delivered());
    HandoverResult late = sender({std::chrono::seconds(5), std::chrono::milliseconds(200)})
                              .send(kRunning, {HandoverType::task, 1, 2, "second"});
    release = true;
    EXPECT_EQ(late.status, HandoverStatus::unconfirmed) << late.error;
    for (Clock::time_point end = Clock::now() + std::chrono::seconds(20); woken_ < 2 && Clock::now() < end;)
        std::this_thread::yield();
    EXPECT_EQ(receiver.take()->text, "first");
    std::optional<HandoverMessage> second = receiver.take();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, "second");
}

TEST_F(HandoverReceiving, FramesOverTheBoundAndMalformedBodiesAreRefusedAndNothingIsQueued) {
    HandoverReceiver receiver(folder_.path(), kRunning.name, nullptr);
    auto answer_to = [&](const std::string& frame) {
        UniqueFd socket = connect_raw();
        unsigned char answer = 0xFF;
        if (::send(socket.get(), frame.data(), frame.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(frame.size()) ||
            ::recv(socket.get(), &answer, 1, 0) != 1)
            return -1;
        return static_cast<int>(answer);
    };
    std::string too_large("\x01\x00\x00\x01", 4);  // 16 MiB + 1, no body follows
    std::string too_short("\x00\x00\x00\x02\x01\x00", 6);
    std::string unknown_type = encode_handover({HandoverType::task, 1, 2, "x"});
    unknown_type[4] = 9;
    EXPECT_EQ(answer_to(too_large), kHandoverRefused);
    EXPECT_EQ(answer_to(too_short), kHandoverRefused);
    EXPECT_EQ(answer_to(unknown_type), kHandoverRefused);
    EXPECT_FALSE(receiver.take());

    HandoverResult result =
        sender().send(kRunning, {HandoverType::task, 1, 2, std::string(kMaxHandoverText + 1, 'x')});
    EXPECT_EQ(result.status, HandoverStatus::invalid);
}

TEST_F(HandoverReceiving, APeerThatSendsNothingIsCutOffAndTheNextIsServed) {
    HandoverReceiver receiver(folder_.path(), kRunning.name, nullptr, std::chrono::milliseconds(200));
    UniqueFd idle = connect_raw();
    ASSERT_TRUE(idle.valid());
    ASSERT_EQ(::send(idle.get(), "\x00\x00", 2, MSG_NOSIGNAL), 2);  // half a length, then nothing
    HandoverResult result = sender().send(kRunning, {HandoverType::task, 1, 2, "next"});
    EXPECT_TRUE(result.delivered()) << result.error;
    char byte;
    EXPECT_EQ(::recv(idle.get(), &byte, 1, 0), 0) << "the idle peer was not cut off";
    EXPECT_EQ(receiver.take()->text, "next");
}

TEST_F(HandoverReceiving, QueuedTextsAreBoundedAndTakingMakesRoomAgain) {
    // Generous waits: 16 MiB through a sanitized build on a busy machine may take seconds.
    HandoverReceiver receiver(folder_.path(), kRunning.name, nullptr, kSlowWait);
    HandoverMessage large{HandoverType::task, 1, 2, std::string(kMaxHandoverText, 'x')};
    std::size_t fitting = kMaxQueuedHandoverBytes / kMaxHandoverText;
    HandoverSender patient = sender({kSlowWait, kSlowWait});
    for (std::size_t i = 0; i < fitting; ++i) ASSERT_TRUE(patient.send(kRunning, large).delivered()) << i;
    EXPECT_EQ(patient.send(kRunning, large).status, HandoverStatus::refused);
    ASSERT_TRUE(receiver.take());
    EXPECT_TRUE(patient.send(kRunning, large).delivered());
}

TEST_F(HandoverReceiving, NamesThatAreNotOneFileOfTheFolderAreRefused) {
    using namespace std::string_view_literals;
    for (std::string_view name : {""sv, "../Stepdesk"sv, "a/b"sv, ".hidden"sv, ".."sv, "a\0b"sv}) {
        HandoverReceiver receiver(folder_.path(), name, nullptr);
        EXPECT_EQ(receiver.status(), HandoverReceiver::Status::failed) << name;
        EXPECT_EQ(sender().send({name, ""}, {}).status, HandoverStatus::invalid) << name;
    }
}

TEST_F(HandoverReceiving, APeerOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // Opened up on purpose: the folder's mode alone would keep the other user out before the receiver
    // could check who connects.
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0711), 0);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // The other user's process is forked before the receiver starts its thread.
    pid_t other = ::fork();
    if (other == 0) {
        char byte;
        if (::read(go[0], &byte, 1) != 1 || ::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 ||
            ::setuid(65534) != 0)
            ::_exit(100);
        HandoverResult result = sender().send(kRunning, {HandoverType::task, 1, 2, "from another user"});
        ::_exit(static_cast<int>(result.status));
    }
    HandoverReceiver receiver(folder_.path(), kRunning.name, nullptr);
    ASSERT_EQ(::chmod(handover_socket_file(folder_.path(), kRunning.name).c_str(), 0666), 0);
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    int status = 0;
    ::waitpid(other, &status, 0);
    ::close(go[0]);
    ::close(go[1]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(HandoverStatus::no_answer));
    EXPECT_FALSE(receiver.take());
    // This user is still served.
    EXPECT_TRUE(sender().send(kRunning, {HandoverType::task, 1, 2, "own"}).delivered());
}

}  // namespace
}  // namespace platform
