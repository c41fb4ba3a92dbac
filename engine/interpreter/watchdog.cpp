#include "watchdog.h"

namespace ovr {

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        fired_ = nullptr;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Watchdog::start(std::chrono::seconds limit, std::atomic<bool>& fired) {
    std::lock_guard lock(mutex_);
    fired_ = &fired;
    deadline_ = std::chrono::steady_clock::now() + limit;
    if (!thread_.joinable()) thread_ = std::thread([this] { watch(); });
    wake_.notify_all();
}

void Watchdog::stop() {
    std::lock_guard lock(mutex_);
    fired_ = nullptr;
    wake_.notify_all();
}

// Flags are set only under the lock while their count runs, so a count that was stopped or replaced
// never fires afterwards.
void Watchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!quitting_) {
        if (fired_ == nullptr) {
            wake_.wait(lock);
        } else if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && fired_ != nullptr &&
                   std::chrono::steady_clock::now() >= deadline_) {
            *fired_ = true;
            fired_ = nullptr;
        }
    }
}

}  // namespace ovr
