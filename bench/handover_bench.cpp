// A hand-over to a running receiver, from the sender's call to the message taken on the receiver's window
// thread: connection, framing, the receiver's confirmation, queue and wake-up.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "handover_receiver.h"
#include "handover_sender.h"
#include "temp_folder.h"

namespace {

using platform::HandoverMessage;

// The receiver's window thread: takes each message once it is told of it and counts what it handled.
class WindowThread {
  public:
    // The receiver may call wake() and the thread may enter run() before this constructor returns,
    // so both lambdas need the mutex, the condition variable and the counters to be built already;
    // the order of the members below provides that.
    explicit WindowThread(const std::filesystem::path& folder)
        : receiver_(folder, platform::kStepdeskEndpoint.name, [this] { wake(); }),
          thread_([this] { run(); }) {}
    ~WindowThread() {
        {
            // Set under the mutex so that run() cannot test its condition, find nothing and go to
            // sleep between the change and the notification.
            std::lock_guard<std::mutex> guard(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    bool listening() const { return receiver_.status() == platform::HandoverReceiver::Status::listening; }

    // The count is a running total since construction, so a caller asks for 1, then 2, then 3; a
    // total already reached returns at once.
    void wait_for(long handled) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return handled_ >= handled; });
    }

  private:
    void wake() {
        std::lock_guard<std::mutex> guard(mutex_);
        // A count, not a flag: two calls before the thread wakes must lead to two takes.
        ++waiting_;
        changed_.notify_all();
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stop_ || waiting_ > 0; });
            // Stopping comes before waiting messages, so what is still queued at destruction is
            // not taken.
            if (stop_) return;
            --waiting_;
            // The mutex is free during take(), so wake() can announce the next message meanwhile.
            lock.unlock();
            std::optional<HandoverMessage> message = receiver_.take();
            benchmark::DoNotOptimize(message);
            lock.lock();
            // A take that yields nothing uses up its wake-up but does not count as handled.
            if (message) ++handled_;
            // run() and wait_for() sleep on the same condition variable, so all are woken and each
            // tests its own condition.
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    long waiting_ = 0;
    long handled_ = 0;
    bool stop_ = false;
    // Declared after the state its callback uses and before the thread that calls take(); members
    // are destroyed in reverse order.
    platform::HandoverReceiver receiver_;
    std::thread thread_;
};

void BM_HandoverToRunningReceiver(benchmark::State& state) {
    platform::testing::TempFolder folder("/tmp", "handover-bench");
    WindowThread window(folder.path());
    if (!window.listening()) {
        state.SkipWithError("the receiver does not listen");
        return;
    }
    platform::HandoverSender sender(folder.path(), {});
    HandoverMessage message{platform::HandoverType::task, 1, 2,
                            std::string(static_cast<std::size_t>(state.range(0)), 'x')};
    long sent = 0;
    for (auto _ : state) {
        if (!sender.send(platform::kStepdeskEndpoint, message).delivered()) {
            state.SkipWithError("not delivered");
            return;
        }
        // Waiting here puts the take inside the measured time and leaves one message under way at
        // a time.
        window.wait_for(++sent);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandoverToRunningReceiver)
    ->Arg(0)
    ->Arg(4 * 1024)
    ->Arg(64 * 1024)
    ->Arg(4 * 1024 * 1024)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
