/*
 * Opens a lock file, takes an exclusive flock on it without waiting, and keeps the descriptor as
 * the sign of success: fd_ is 0 or more exactly while the lock is held. acquire() returns an
 * object that is held, held elsewhere or carries an error text, and probe_lock() turns these into
 * a LockState.
 */
#include "named_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "handover_message.h"

namespace platform {

NamedLock::NamedLock(NamedLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      held_elsewhere_(other.held_elsewhere_),
      error_(std::move(other.error_)) {}

NamedLock& NamedLock::operator=(NamedLock&& other) noexcept {
    // The descriptor held here before goes to other, so the old lock ends when other is destroyed,
    // not at the assignment.
    std::swap(fd_, other.fd_);
    std::swap(held_elsewhere_, other.held_elsewhere_);
    std::swap(error_, other.error_);
    return *this;
}

NamedLock::~NamedLock() {
    if (fd_ >= 0) ::close(fd_);
}

NamedLock NamedLock::acquire(const std::filesystem::path& folder, std::string_view name) {
    NamedLock lock;
    if (!plain_handover_name(name)) {
        lock.error_ = "refused lock name '" + std::string(name) + "'";
        return lock;
    }
    std::filesystem::path file = folder / (std::string(name) + ".lock");
    // Close-on-exec: a program started by the holder must not inherit, and so keep, the lock.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        lock.error_ = "cannot open " + file.string() + ": " + std::strerror(errno);
        return lock;
    }
    int taken;
    while ((taken = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (taken != 0) {
        // Only EWOULDBLOCK means another holder. errno is read before the close below, which may
        // change it.
        lock.held_elsewhere_ = errno == EWOULDBLOCK;
        if (!lock.held_elsewhere_) lock.error_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    return lock;
}

LockState probe_lock(const std::filesystem::path& folder, std::string_view name) {
    NamedLock lock = NamedLock::acquire(folder, name);
    return lock.held() ? LockState::free : lock.held_elsewhere() ? LockState::held : LockState::unusable;
}

}  // namespace platform
