#include "watchdog.h"

namespace ovr {

using Clock = std::chrono::steady_clock;

std::int64_t Watchdog::now() { return Clock::now().time_since_epoch().count(); }

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Watchdog::start(std::chrono::seconds limit) {
    std::int64_t d = now() + std::chrono::duration_cast<Clock::duration>(limit).count();
    deadline_.store(d);
    if (!running_.load(std::memory_order_acquire)) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { watch(); });
        running_.store(true, std::memory_order_release);
    }
    // The thread publishes what it sleeps until before it reads the deadline again, and this side stores
    // the deadline before it reads that: one of the two sees the other, so no earlier deadline is missed.
    // Taking the lock makes the wake wait until the thread sleeps.
    if (d < waiting_until_.load()) {
        std::lock_guard lock(mutex_);
        wake_.notify_all();
    }
}

void Watchdog::stop() { deadline_.store(kNone); }

void Watchdog::end_count() {
    std::int64_t d = deadline_.load();
    while (d != kFired && d != kNone && !deadline_.compare_exchange_weak(d, kNone)) {
    }
}

void Watchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!quitting_) {
        std::int64_t d = deadline_.load();
        bool counting = d != kNone && d != kFired;
        waiting_until_.store(counting ? d : kNone);
        if (deadline_.load() != d) continue;
        if (!counting) {
            wake_.wait(lock);
        } else if (now() >= d) {
            // Only the count that ran out fires: a stop or a new count in between wins.
            deadline_.compare_exchange_strong(d, kFired);
        } else {
            wake_.wait_until(lock, Clock::time_point(Clock::duration(d)));
        }
    }
}

}  // namespace ovr
