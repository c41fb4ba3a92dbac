// The receiving end of hand-overs: a program's endpoint, listened to on a thread of its own.
//
// The listener takes only peers of this user, reads each message within a bound of size and time, queues
// it, answers kHandoverAccepted and then calls message_waiting on the listener thread. The window thread
// takes the messages in the order they came with take(); a window program's message_waiting posts itself a
// call that drains take(), so nothing is lost when hand-overs come faster than they are handled.
//
// Peers are served side by side by one thread that polls them all: a peer that stalls holds only its own
// connection, until its read_wait runs out, and never delays another's message. One thread and no thread per
// peer, because serving a peer is only reading a bounded frame and answering one byte. At most
// kMaxHandoverPeers are served at once; further ones wait in the socket's backlog.
//
// Holding the endpoint makes the program the single instance behind it: a second receiver of the same
// endpoint gets already_running (the second program then sends activate, and its task if any, and ends).
// A socket file left by a killed instance does not count; only a live holder does.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "handover_message.h"
#include "named_lock.h"
#include "socket_io.h"

namespace platform {

// Messages queued and not yet taken may hold this many text bytes; further ones are refused.
inline constexpr std::size_t kMaxQueuedHandoverBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxHandoverPeers = 64;

class HandoverReceiver {
  public:
    enum class Status { listening, already_running, failed };

    // read_wait bounds the time from a peer's acceptance to its whole message.
    HandoverReceiver(const std::filesystem::path& runtime_folder, std::string_view endpoint,
                     std::function<void()> message_waiting,
                     std::chrono::milliseconds read_wait = std::chrono::seconds(5));
    HandoverReceiver(const HandoverReceiver&) = delete;
    HandoverReceiver& operator=(const HandoverReceiver&) = delete;
    // Stops listening (a peer in the middle of a message is cut off) and removes the socket file.
    ~HandoverReceiver();

    Status status() const { return status_; }
    const std::string& error() const { return error_; }

    // The oldest message not yet taken; none when the queue is empty. Any thread.
    std::optional<HandoverMessage> take();

  private:
    struct Peer;

    void listen();
    void accept_peers(std::vector<Peer>& peers);
    // Reads what the peer has sent so far; false once the peer is done with: answered, refused or gone.
    bool serve(Peer& peer);
    void answer(Peer& peer);
    bool queue(HandoverMessage message);

    Status status_ = Status::failed;
    std::string error_;
    std::filesystem::path socket_file_;
    std::function<void()> message_waiting_;
    std::chrono::milliseconds read_wait_;
    NamedLock owner_;
    handover_io::UniqueFd listener_;
    handover_io::UniqueFd stop_;

    std::mutex mutex_;
    std::deque<HandoverMessage> queue_;
    std::size_t queued_bytes_ = 0;

    std::thread thread_;
};

}  // namespace platform
