#include "watchdog.h"

#include <gtest/gtest.h>

#include <thread>

namespace ovr::testing {
namespace {

using namespace std::chrono_literals;

// Waits for the flag, at most a few seconds longer than the count.
bool fires(const Watchdog& w) {
    auto until = std::chrono::steady_clock::now() + 5s;
    while (!w.fired() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
    return w.fired();
}

TEST(Watchdog, AnEarlierDeadlineWakesTheSleepingThread) {
    Watchdog w;
    w.start(3600s);  // the thread now sleeps until this deadline
    w.start(1s);
    EXPECT_TRUE(fires(w));
    w.end_count();  // the time-out stays until a new count or a stop
    EXPECT_TRUE(w.fired());
    w.stop();
    EXPECT_FALSE(w.fired());
}

TEST(Watchdog, AStoppedOrReplacedCountNeverFires) {
    Watchdog w;
    w.start(1s);
    w.stop();
    w.start(1s);
    w.end_count();
    w.start(3600s);  // replaces a count the thread already sleeps on
    std::this_thread::sleep_for(1500ms);
    EXPECT_FALSE(w.fired());
    w.start(1s);  // and the next request's count holds again
    EXPECT_TRUE(fires(w));
}

}  // namespace
}  // namespace ovr::testing
