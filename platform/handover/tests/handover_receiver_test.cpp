// The receiving end in this process, against well-behaved and ill-behaved peers.
#include "handover_receiver.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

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

TEST_F(HandoverReceiving, ASenderWhomNobodyConfirmsAnswersFalseAfterTheBound) {
    // Something listens at the endpoint but never reads or answers.
    UniqueFd silent(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address;
    ASSERT_TRUE(handover_io::socket_address(handover_socket_file(folder_.path(), kRunning.name), address));
    ASSERT_EQ(::bind(silent.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(silent.get(), 4), 0);

    auto bound = std::chrono::milliseconds(200);
    Clock::time_point start = Clock::now();
    HandoverResult result =
        sender({std::chrono::seconds(5), bound}).send(kRunning, {HandoverType::task, 1, 2, "x"});
    EXPECT_EQ(result.status, HandoverStatus::no_answer);
    EXPECT_GE(Clock::now() - start, bound);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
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
