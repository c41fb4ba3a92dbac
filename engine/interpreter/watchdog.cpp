#include "watchdog.h"

namespace ovr {

void Watchdog::start(std::chrono::seconds limit, std::atomic<bool>& fired) {
    stop();
    stopping_ = false;
    thread_ = std::thread([this, limit, &fired] {
        std::unique_lock lock(mutex_);
        if (!wake_.wait_for(lock, limit, [this] { return stopping_; })) fired = true;
    });
}

void Watchdog::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

}  // namespace ovr
