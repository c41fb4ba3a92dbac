// Named locks between the programs of one user: a lock file in the runtime folder held with flock. The
// system drops the lock when its holder ends in any way, a kill included, so a crashed program never
// blocks the next start.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class NamedLock {
  public:
    NamedLock() = default;
    NamedLock(NamedLock&& other) noexcept;
    NamedLock& operator=(NamedLock&& other) noexcept;
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;
    // Releases the lock (the file stays: removing it would let two holders lock two different files).
    ~NamedLock();

    // Takes "<folder>/<name>.lock" without waiting. Not held() when another holds it (held_elsewhere())
    // or the name or the file is unusable (error() says why).
    static NamedLock acquire(const std::filesystem::path& folder, std::string_view name);

    bool held() const { return fd_ >= 0; }
    bool held_elsewhere() const { return held_elsewhere_; }
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    bool held_elsewhere_ = false;
    std::string error_;
};

enum class LockState { free, held, unusable };

// Whether someone holds the lock now: takes it and releases it at once.
LockState probe_lock(const std::filesystem::path& folder, std::string_view name);

}  // namespace platform
