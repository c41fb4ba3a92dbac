// One request through the host interface, as a program makes it: exec_getres on a started machine (lock,
// read the task, find and run the entry procedure, print the result, copy it out) and exec_remove of the
// answer. The machine runs the bundled demo module, its log going to a stream in memory.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <sstream>

#include "engine_api.h"

namespace {

void BM_RequestRoundTrip(benchmark::State& state) {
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
    if (init(OVRM_LIBRARY, "-l modules/demo/demo.skein", &machine, &log)) {
        for (auto _ : state) {
            char* answer = nullptr;
            if (!getres("1, 2", 1, &answer, machine)) state.SkipWithError("the request failed");
            remove(answer, 0);
            if (log.tellp() > (1 << 20)) log.str("");
        }
    } else {
        state.SkipWithError("the demo module did not start");
    }
    remove(machine, 1);
    dlclose(library);
}
BENCHMARK(BM_RequestRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
