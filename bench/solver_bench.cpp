// Typical calculator requests to the calculator's module through the host interface, as the calculator
// makes them: exec_getres on a started machine and exec_remove of the answer, the log going to a stream
// in memory. Exact answers (fractions, mixed numbers, radicals, decimals in the request) and answers to
// five decimal digits.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <sstream>

#include "engine_api.h"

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
    void* library = dlopen(OVRM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        state.SkipWithError(dlerror());
        return;
    }
    auto init = reinterpret_cast<exec_init_fn>(dlsym(library, "exec_init"));
    auto getres = reinterpret_cast<exec_getres_fn>(dlsym(library, "exec_getres"));
    auto remove = reinterpret_cast<exec_remove_fn>(dlsym(library, "exec_remove"));
    std::ostringstream log;
    ovr::Machine* machine = nullptr;
    if (init(OVRM_LIBRARY, "-l modules/kiv.class.9/solver.skein", &machine, &log)) {
        char* answer = nullptr;
        getres(request.mode == 0 ? "0" : "1", 1001, &answer, machine);
        remove(answer, 0);
        for (auto _ : state) {
            answer = nullptr;
            if (!getres(request.task, 1, &answer, machine)) state.SkipWithError("the request failed");
            remove(answer, 0);
            if (log.tellp() > (1 << 20)) log.str("");
        }
        state.SetLabel(request.task);
    } else {
        state.SkipWithError("the calculator's module did not start");
    }
    remove(machine, 1);
    dlclose(library);
}
BENCHMARK(BM_CalculatorRequest)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
