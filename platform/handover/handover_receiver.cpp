#include "handover_receiver.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "runtime_folder.h"

namespace platform {

using handover_io::Clock;
using handover_io::UniqueFd;

HandoverReceiver::HandoverReceiver(const std::filesystem::path& runtime_folder, std::string_view endpoint,
                                   std::function<void()> message_waiting, std::chrono::milliseconds read_wait)
    : message_waiting_(std::move(message_waiting)), read_wait_(read_wait) {
    if (!plain_handover_name(endpoint)) {
        error_ = "refused endpoint name '" + std::string(endpoint) + "'";
        return;
    }
    // The endpoint's lock decides who owns the socket file, so two programs starting at once cannot both
    // remove and bind it.
    owner_ = NamedLock::acquire(runtime_folder, std::string(endpoint) + ".endpoint");
    if (!owner_.held()) {
        if (owner_.held_elsewhere())
            status_ = Status::already_running;
        else
            error_ = owner_.error();
        return;
    }
    socket_file_ = handover_socket_file(runtime_folder, endpoint);
    sockaddr_un address;
    if (!handover_io::socket_address(socket_file_, address)) {
        error_ = "socket path too long: " + socket_file_.string();
        return;
    }
    // What lies there was left by an instance that ended: the live one would hold the lock.
    ::unlink(socket_file_.c_str());
    listener_ = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    stop_ = UniqueFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!listener_.valid() || !stop_.valid() ||
        ::bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(socket_file_.c_str(), 0600) != 0 || ::listen(listener_.get(), 16) != 0) {
        error_ = "cannot listen on " + socket_file_.string() + ": " + std::strerror(errno);
        return;
    }
    status_ = Status::listening;
    thread_ = std::thread([this] { listen(); });
}

HandoverReceiver::~HandoverReceiver() {
    if (thread_.joinable()) {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(stop_.get(), &one, sizeof(one));
        thread_.join();
    }
    if (status_ == Status::listening) ::unlink(socket_file_.c_str());
}

std::optional<HandoverMessage> HandoverReceiver::take() {
    std::lock_guard<std::mutex> guard(mutex_);
    if (queue_.empty()) return std::nullopt;
    HandoverMessage message = std::move(queue_.front());
    queue_.pop_front();
    queued_bytes_ -= message.text.size();
    return message;
}

// A connection being served: what it has sent so far and when its time runs out.
struct HandoverReceiver::Peer {
    UniqueFd socket;
    Clock::time_point deadline;
    unsigned char prefix[4] = {};
    std::size_t prefix_read = 0;
    std::optional<std::size_t> body_size;  // known once the prefix is whole
    std::string body;                      // grows as it arrives: a peer that stalls holds only what it sent
};

void HandoverReceiver::listen() {
    std::vector<Peer> peers;
    std::vector<pollfd> watched;
    for (;;) {
        watched.clear();
        watched.push_back({stop_.get(), POLLIN, 0});
        watched.push_back(
            {listener_.get(), static_cast<short>(peers.size() < kMaxHandoverPeers ? POLLIN : 0), 0});
        int wait = -1;  // with no peer, until the listener or the stop wakes
        Clock::time_point now = Clock::now();
        for (const Peer& peer : peers) {
            watched.push_back({peer.socket.get(), POLLIN, 0});
            auto left = std::chrono::ceil<std::chrono::milliseconds>(peer.deadline - now).count();
            int until_deadline = static_cast<int>(std::max<decltype(left)>(left, 0));
            wait = wait < 0 ? until_deadline : std::min(wait, until_deadline);
        }
        if (::poll(watched.data(), watched.size(), wait) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (watched[0].revents != 0) return;
        // A peer whose time ran out before its whole message is cut off with nothing taken.
        now = Clock::now();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < peers.size(); ++i) {
            bool open = watched[i + 2].revents != 0 ? serve(peers[i]) : now < peers[i].deadline;
            if (open) {
                if (kept != i) peers[kept] = std::move(peers[i]);
                ++kept;
            }
        }
        peers.erase(peers.begin() + static_cast<std::ptrdiff_t>(kept), peers.end());
        if (watched[1].revents != 0) accept_peers(peers);
    }
}

void HandoverReceiver::accept_peers(std::vector<Peer>& peers) {
    while (peers.size() < kMaxHandoverPeers) {
        UniqueFd connection(::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!connection.valid()) return;
        // Only this user's programs may hand over; the folder's mode says the same, this holds even when the
        // folder or the socket was opened up.
        ucred peer{};
        socklen_t size = sizeof(peer);
        if (::getsockopt(connection.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::geteuid())
            continue;
        Peer& added = peers.emplace_back();
        added.socket = std::move(connection);
        added.deadline = Clock::now() + read_wait_;
    }
}

bool HandoverReceiver::serve(Peer& peer) {
    char chunk[64 * 1024];
    for (;;) {
        std::size_t wanted = peer.body_size ? *peer.body_size - peer.body.size() : 4 - peer.prefix_read;
        ssize_t got = ::recv(peer.socket.get(), chunk, std::min(wanted, sizeof(chunk)), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Clock::now() < peer.deadline;
        if (got <= 0) return false;  // gone before the whole message: nothing is taken
        auto count = static_cast<std::size_t>(got);
        if (peer.body_size) {
            peer.body.append(chunk, count);
            if (peer.body.size() < *peer.body_size) continue;
        } else {
            std::memcpy(peer.prefix + peer.prefix_read, chunk, count);
            peer.prefix_read += count;
            if (peer.prefix_read < sizeof(peer.prefix)) continue;
            peer.body_size = handover_body_size(peer.prefix);
            if (peer.body_size) continue;
        }
        answer(peer);
        return false;
    }
}

void HandoverReceiver::answer(Peer& peer) {
    std::uint8_t answer = kHandoverRefused;
    if (peer.body_size) {
        std::optional<HandoverMessage> message = decode_handover(peer.body);
        if (message && queue(std::move(*message))) answer = kHandoverAccepted;
    }
    // One byte into a connection the peer has not read from always fits. A sender that leaves before the
    // answer still had its message queued; it reports that it does not know.
    [[maybe_unused]] ssize_t sent = ::send(peer.socket.get(), &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    // Told after the answer, so that the sender is released before the message is handled.
    if (answer == kHandoverAccepted && message_waiting_) message_waiting_();
}

bool HandoverReceiver::queue(HandoverMessage message) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (queued_bytes_ + message.text.size() > kMaxQueuedHandoverBytes) return false;
    queued_bytes_ += message.text.size();
    queue_.push_back(std::move(message));
    return true;
}

}  // namespace platform
