// The time limit of one request: a thread that raises a flag when the request runs too long.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ovr {

// Each Interpreter owns one, so instances in one process never stop or extend each other's limits. Its
// thread starts with the first count and then waits for the next one, so that a request pays for no
// thread of its own; it is joined before the flag it writes goes away.
class Watchdog {
public:
    Watchdog() = default;
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog();

    // Replaces any running count by a new one that sets the flag after the limit, unless stopped first.
    void start(std::chrono::seconds limit, std::atomic<bool>& fired);
    // Ends the count at once; the flag keeps what it holds.
    void stop();

private:
    void watch();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool>* fired_ = nullptr;  // the flag of the running count; null while none runs
    std::chrono::steady_clock::time_point deadline_;
    bool quitting_ = false;
    std::thread thread_;
};

}  // namespace ovr
