// Typical calculator requests to the calculator's module through the host interface, as the calculator
// makes them: exec_getres on a started machine and exec_remove of the answer, the log going to a stream
// in memory. Exact answers (fractions, mixed numbers, radicals, decimals in the request) and answers to
// five decimal digits.
#include <benchmark/benchmark.h>

#include "hosted_engine.h"

namespace {

struct Calculator {
    const char* task;
    int mode;  // 0 exact, 1 approximate
};

const Calculator kRequests[] = {
    {"1//2+!1//3", 0},
    {"(2#!(1//2))+!(-1)*(1#!(3//4))", 0},
    {"_sqrt(12)+!(-1)*!_sqrt(27)/!3", 0},
    {"PeriodNum(\"0\",\"1\",\"(6)\")+!RealNum(\"2\",\"25\")*!(1//2)^!3", 0},
    {"1//3", 1},
    {"_sqrt(2)*!(1//7)+!RealNum(\"0\",\"125\")", 1},
};

void BM_CalculatorRequest(benchmark::State& state) {
    const Calculator& request = kRequests[state.range(0)];
    HostedEngine engine("-l modules/kiv.class.9/solver.skein");
    if (!engine.started()) {
        state.SkipWithError("the calculator's module did not start");
        return;
    }
    engine.ask(1001, request.mode == 0 ? "0" : "1");
    for (auto _ : state)
        if (!engine.ask(1, request.task)) state.SkipWithError("the request failed");
    state.SetLabel(request.task);
}
BENCHMARK(BM_CalculatorRequest)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
