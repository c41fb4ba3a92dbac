// The time limit of one request: a thread that marks the request as timed out when it runs too long.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace ovr {

// Each Interpreter owns one, so instances in one process never stop or extend each other's limits.
// Requests only store their deadline in an atomic: the thread, started with the first count, sleeps until
// the deadline it last read and is woken only when a new deadline is earlier than that one. Requests that
// end in time (nearly all) therefore neither wake it nor wait for it; it wakes once per passed deadline,
// finds the count stopped or replaced by a later one, and sleeps on.
class Watchdog {
public:
    Watchdog() = default;
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog();

    // Replaces any running count by one that ends after the limit, and clears the time-out.
    void start(std::chrono::seconds limit);
    // Ends the count; the time-out is cleared.
    void stop();
    // Ends the count; a time-out stays as it is.
    void end_count();
    // The last count ran out before it was stopped or replaced.
    bool fired() const { return deadline_.load(std::memory_order_relaxed) == kFired; }

private:
    // Deadlines are steady-clock ticks; these two values stand for no count and a count that ran out, so
    // that the time-out and the deadline change together and a stopped count can never fire.
    static constexpr std::int64_t kNone = INT64_MAX;
    static constexpr std::int64_t kFired = INT64_MIN;

    static std::int64_t now();
    void watch();

    std::atomic<std::int64_t> deadline_{kNone};
    std::atomic<std::int64_t> waiting_until_{kNone};  // the deadline the thread sleeps until
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quitting_ = false;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace ovr
