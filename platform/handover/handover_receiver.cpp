#include "handover_receiver.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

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

void HandoverReceiver::listen() {
    for (;;) {
        pollfd watched[2] = {{listener_.get(), POLLIN, 0}, {stop_.get(), POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0 && errno != EINTR) return;
        if (watched[1].revents != 0) return;
        if (watched[0].revents == 0) continue;
        UniqueFd connection(::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (connection.valid()) receive(connection.get());
    }
}

void HandoverReceiver::receive(int connection) {
    // Only this user's programs may hand over; the folder's mode says the same, this holds even when the
    // folder or the socket was opened up.
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid())
        return;

    Clock::time_point deadline = Clock::now() + read_wait_;
    unsigned char prefix[4];
    if (!handover_io::read_exact(connection, prefix, sizeof(prefix), deadline, stop_.get())) return;
    std::optional<std::size_t> body_size = handover_body_size(prefix);
    std::uint8_t answer = kHandoverRefused;
    if (body_size) {
        std::string body(*body_size, '\0');
        if (!handover_io::read_exact(connection, body.data(), body.size(), deadline, stop_.get())) return;
        std::optional<HandoverMessage> message = decode_handover(body);
        if (message && queue(std::move(*message))) answer = kHandoverAccepted;
    }
    // A sender that leaves before the answer still had its message queued.
    handover_io::write_all(connection, &answer, 1, deadline, stop_.get());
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
