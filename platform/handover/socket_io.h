// Reading and writing a socket within a deadline, the common ground of the hand-over's two ends.
#pragma once

#include <sys/un.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace platform::handover_io {

using Clock = std::chrono::steady_clock;

// A file descriptor closed when the object ends.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();

  private:
    int fd_ = -1;
};

// The address of a socket file; false when the path does not fit an address.
bool socket_address(const std::filesystem::path& file, sockaddr_un& address);

// Waits until the descriptor is ready for the events or the deadline passes; true only in the first case.
bool wait_ready(int fd, short events, Clock::time_point deadline);

// The whole buffer, or false when the peer closes, fails or the deadline passes first. The descriptor is
// non-blocking.
bool write_all(int fd, const void* data, std::size_t size, Clock::time_point deadline);

enum class Received {
    whole,   // the buffer is filled
    closed,  // the peer closed the connection, or it failed, first
    late,    // the deadline passed first
};
Received read_exact(int fd, void* data, std::size_t size, Clock::time_point deadline);

}  // namespace platform::handover_io
