// The lesson network on loopback: the teacher sends a 200 KB page and a 1 MB file to each of 40 connected
// pupils, one after the other from one thread, until every pupil has received both whole.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "net_connection.h"
#include "temp_folder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kPupils = 40;

// Counts whole texts over all pupils.
class Arrivals : public framework::INetConnectionSink {
  public:
    // Codes other than kNetConnected only wake the waiters, which test their counts again and go
    // back to sleep.
    void OnNetEvent(framework::CNetConnection*, int code) override {
        std::lock_guard lock(mutex_);
        if (code == framework::kNetConnected) ++connected_;
        changed_.notify_all();
    }
    void OnNetData(framework::CNetConnection*, std::string_view text) override {
        std::lock_guard lock(mutex_);
        // Each call counts as one text whatever its size, so the page and the file weigh the same
        // here and only bytes_ tells them apart.
        ++texts_;
        bytes_ += text.size();
        changed_.notify_all();
    }
    bool wait_for_texts(int count) {
        std::unique_lock lock(mutex_);
        // False means that 60 seconds passed with the count still short; a count already reached
        // returns true without waiting.
        return changed_.wait_for(lock, 60s, [&] { return texts_ >= count; });
    }
    bool wait_for_connections(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 60s, [&] { return connected_ >= count; });
    }
    // connected_ stays as it is, because the connections outlast the rounds.
    void reset() {
        std::lock_guard lock(mutex_);
        texts_ = 0;
        bytes_ = 0;
    }
    std::size_t bytes() {
        std::lock_guard lock(mutex_);
        return bytes_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int connected_ = 0;
    int texts_ = 0;
    std::size_t bytes_ = 0;
};

void BM_PageAndFileToFortyPupils(benchmark::State& state) {
    platform::testing::TempFolder folder;
    framework::CNetLog log(folder.path() / "netlog.log");
    // The log and both sinks are declared before the connections that use them, so they are
    // destroyed after them.
    Arrivals teacher_side;
    Arrivals pupil_side;
    framework::CNetConnection listener(log);
    listener.SetServerState(true);
    listener.SetSink(&teacher_side);
    // Port 0 lets the system pick a free port, which is read back below for the pupils to connect
    // to.
    if (!listener.OpenSocket("0", AF_INET, SOCK_STREAM, framework::kReuseAddressOption) ||
        !listener.StartReceiving()) {
        state.SkipWithError("the listener does not open");
        return;
    }
    const std::string port = std::to_string(listener.GetLocalPort());
    std::vector<std::unique_ptr<framework::CNetConnection>> pupils;
    for (int i = 0; i < kPupils; ++i) {
        auto pupil = std::make_unique<framework::CNetConnection>(log);
        pupil->SetSink(&pupil_side);
        if (!pupil->ConnectTo("127.0.0.1", port, AF_INET, SOCK_STREAM) || !pupil->StartReceiving()) {
            state.SkipWithError("a pupil does not connect");
            return;
        }
        pupils.push_back(std::move(pupil));
    }
    // A pupil's connect can succeed before the listener has dealt with it, so the list of children
    // is taken only after 40 connected events on the teacher's side.
    if (!teacher_side.wait_for_connections(kPupils)) {
        state.SkipWithError("the pupils are not accepted");
        return;
    }
    const std::string page(200 * 1024, 'p');
    const std::string file(1024 * 1024, 'f');
    std::vector<std::shared_ptr<framework::CNetConnection>> children = listener.Children();
    const auto send_to_all = [&] {
        // The reset must come before the first write: done later, it could wipe out texts that
        // have already arrived, and the wait for all 80 would run into its time limit.
        pupil_side.reset();
        for (const auto& child : children) {
            child->Write(page.data(), static_cast<int>(page.size()), -1);
            child->Write(file.data(), static_cast<int>(file.size()), -1);
        }
        // Two texts for each of 40 pupils make 80.
        return pupil_side.wait_for_texts(2 * kPupils);
    };
    // A first round outside the measurement: new connections start slowly.
    send_to_all();
    for (auto _ : state)
        if (!send_to_all()) state.SkipWithError("not every pupil got both texts");
    // One round carries 40 * (204800 + 1048576) = 50135040 bytes of text.
    state.SetBytesProcessed(state.iterations() * kPupils *
                            static_cast<std::int64_t>(page.size() + file.size()));
    // Each round resets the count, so this is the last round's total and not the sum over all
    // iterations; a complete round shows 50135040.
    state.counters["pupil_bytes"] = static_cast<double>(pupil_side.bytes());
}
// Wall-clock time, since much of a round passes while this thread only waits for the pupils' side.
BENCHMARK(BM_PageAndFileToFortyPupils)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
