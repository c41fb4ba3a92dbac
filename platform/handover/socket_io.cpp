/*
 * Moves exact byte counts over a socket under one absolute deadline. write_all() and read_exact()
 * try the transfer first and call wait_ready() only when the socket would block, so bytes that can
 * move at once do so even after the deadline. Because the deadline is a point in time, partial
 * transfers and interrupted waits do not extend it.
 */
#include "socket_io.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace platform::handover_io {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

int UniqueFd::release() { return std::exchange(fd_, -1); }

bool socket_address(const std::filesystem::path& file, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string& text = file.native();
    // The ending zero must fit too: with the 108 bytes Linux gives sun_path, 107 characters pass
    // and 108 are refused.
    if (text.empty() || text.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

bool wait_ready(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        // Rounded up: 0.3 ms left becomes 1, where cutting it to 0 would give up before the
        // deadline.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd watched{fd, events, 0};
        int ready = ::poll(&watched, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return false;
        // An error or a hang-up also ends the wait; the following read or write tells which.
        if (watched.revents != 0) return true;
    }
}

bool write_all(int fd, const void* data, std::size_t size, Clock::time_point deadline) {
    auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // Without MSG_NOSIGNAL, a peer that has closed would raise SIGPIPE and by default end the
        // program; now send() fails and the result is false.
        ssize_t written = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (written > 0) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait_ready(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

Received read_exact(int fd, void* data, std::size_t size, Clock::time_point deadline) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t got = ::recv(fd, bytes, size, 0);
        if (got > 0) {
            bytes += got;
            size -= static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait_ready(fd, POLLIN, deadline)) return Received::late;
        } else {
            // Reached with 0, the peer's orderly end, as well as with errors. Bytes read so far
            // stay in the buffer.
            return Received::closed;
        }
    }
    return Received::whole;
}

}  // namespace platform::handover_io
