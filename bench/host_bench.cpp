// One request through the host interface, as a program makes it: exec_getres on a started machine (lock,
// read the task, find and run the entry procedure, print the result, copy it out) and exec_remove of the
// answer. The machine runs the bundled demo module, its log going to a stream in memory.
#include <benchmark/benchmark.h>

#include "hosted_engine.h"

namespace {

void BM_RequestRoundTrip(benchmark::State& state) {
    HostedEngine engine("-l modules/demo/demo.skein");
    if (!engine.started()) {
        state.SkipWithError("the demo module did not start");
        return;
    }
    for (auto _ : state)
        if (!engine.ask(1, "1, 2")) state.SkipWithError("the request failed");
}
BENCHMARK(BM_RequestRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
