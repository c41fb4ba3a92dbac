// Cold starts of real processes under the X display of DISPLAY (xvfb-run): the calculator from a scratch
// install of the build tree and a bare wx program, each from the start of the process to its main window's
// painted mark, so the calculator's figure reads against what GTK and wx take on the same machine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "median_with_range.h"
#include "program_start.h"

namespace {

// The install folder, made once for every run.
const std::filesystem::path& install_folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path scratch = std::filesystem::path(SCRATCH_FOLDER) / "program-start-install";
        return program_start::install_build(BUILD_FOLDER, scratch) ? scratch : std::filesystem::path();
    }();
    return folder;
}

void start(benchmark::State& state, const std::filesystem::path& program) {
    for (auto _ : state) {
        program_start::ProgramStart run;
        if (!run.ok()) {
            state.SkipWithError("no X display");
            break;
        }
        if (!run.Run(program, std::chrono::seconds(30))) {
            state.SkipWithError("the main window did not paint");
            break;
        }
        state.SetIterationTime(run.started_in().count() / 1000.0);
        run.Stop();
    }
}

void BM_CalcdeskStart(benchmark::State& state) {
    if (install_folder().empty()) {
        state.SkipWithError("the build tree did not install");
        return;
    }
    start(state, install_folder() / "kernel/bin/Calcdesk");
}

void BM_BareWxStart(benchmark::State& state) { start(state, BARE_WX_PROGRAM); }

}  // namespace

BENCHMARK(BM_CalcdeskStart)->Iterations(1)->UseManualTime()->Apply([](benchmark::internal::Benchmark* runs) {
    MedianWithRange(runs, 10);
});
BENCHMARK(BM_BareWxStart)->Iterations(1)->UseManualTime()->Apply([](benchmark::internal::Benchmark* runs) {
    MedianWithRange(runs, 10);
});

// The two programs' runs take turns, so that a change in the machine's load falls on both alike.
int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaved);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
