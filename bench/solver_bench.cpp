// Typical calculator requests to the calculator's module through the host interface, as the calculator
// makes them: exec_getres on a started machine and exec_remove of the answer. Exact answers (fractions,
// mixed numbers, radicals, powers, decimals in the request) and answers to five decimal digits; each with
// the log going to a stream in memory and to the engine's console (a host that gave no log), and the
// smallest request, whose time is the cost of a request itself.
#include <benchmark/benchmark.h>

#include <optional>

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
    {"(7//12)/!(5//18)", 0},
    {"(-5)^!3+!2^!7", 0},
    {"_sqrt(8)*!_sqrt(18)", 0},
    {"(3#!(1//4))*!(2//13)", 0},
    {"1//3", 1},
    {"_sqrt(2)*!(1//7)+!RealNum(\"0\",\"125\")", 1},
    {"RealNum(\"3\",\"75\")/!(5//4)", 1},
    {"(2//3)^!5", 1},
};
constexpr int kTrivial = -1;  // the request "1" in exact mode

void BM_CalculatorRequest(benchmark::State& state, HostedEngine::Log log) {
    Calculator request = state.range(0) == kTrivial ? Calculator{"1", 0} : kRequests[state.range(0)];
    // Silenced before the machine starts and after it ends, which writes the console's last line.
    std::optional<SilencedStdout> silenced;
    if (log == HostedEngine::Log::console) silenced.emplace();
    HostedEngine engine("-l modules/kiv.class.9/solver.skein", log);
    if (!engine.started()) {
        state.SkipWithError("the calculator's module did not start");
        return;
    }
    engine.ask(1001, request.mode == 0 ? "0" : "1");
    for (auto _ : state)
        if (!engine.ask(1, request.task)) state.SkipWithError("the request failed");
    state.SetLabel(request.task);
}
BENCHMARK_CAPTURE(BM_CalculatorRequest, log_in_memory, HostedEngine::Log::memory)
    ->Arg(kTrivial)
    ->DenseRange(0, std::size(kRequests) - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculatorRequest, console_log, HostedEngine::Log::console)
    ->Arg(kTrivial)
    ->DenseRange(0, std::size(kRequests) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
