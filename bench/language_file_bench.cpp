// Loading a program's language file at start-up: the teacher's program has the biggest.
#include <benchmark/benchmark.h>

#include "language_strings.h"

namespace {

void BM_LoadBiggestLanguageFile(benchmark::State& state) {
    const std::string file = std::string(LANGUAGE_FOLDER) + "/plandesk.lng";
    for (auto _ : state) {
        framework::LanguageStrings texts;
        if (!texts.LoadLanguageFile(file)) state.SkipWithError("the language file does not load");
        benchmark::DoNotOptimize(texts.Size());
    }
}
BENCHMARK(BM_LoadBiggestLanguageFile)->Unit(benchmark::kMicrosecond);

}  // namespace
