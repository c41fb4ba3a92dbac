// The matrix workspace's calculator on the built engine and matrix.skein: single requests of its dialect,
// and the silent answer check of a 4 by 4 inverse, which runs every check point's expert solution. Each
// benchmark starts its own engine and destroys it before the process ends and the library's statics go.
#include <benchmark/benchmark.h>

#include "calculator.h"
#include "multi_step_tasks.h"

namespace {

using morvena::Calculator;
using morvena::Matrix;

void BM_MatrixProductRequest(benchmark::State& state) {
    Calculator c(ENGINE_FOLDER, {});
    for (auto _ : state) {
        morvena::EngineAnswer answer = c.evaluate("((1, 2), (3, 4)) *** ((5, 7), (6, 8))");
        if (!answer.ok()) state.SkipWithError(answer.error.c_str());
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_MatrixProductRequest)->Unit(benchmark::kMicrosecond);

void BM_AddRowMultiple(benchmark::State& state) {
    Calculator c(ENGINE_FOLDER, {});
    Matrix m = Matrix::from_rows({{"2", "1", "-1/2", "3"}, {"4", "3", "5", "-7/3"}});
    for (auto _ : state) {
        morvena::MatrixAnswer answer = c.add_row_multiple(m, 1, "-1*(4)/(2)", 2);
        if (!answer.ok()) state.SkipWithError(answer.error.c_str());
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_AddRowMultiple)->Unit(benchmark::kMicrosecond);

void BM_SilentCheckOfA4By4Inverse(benchmark::State& state) {
    Calculator c(ENGINE_FOLDER, {});
    morvena::LangTable langs;
    morvena::Workspace workspace(c, langs, 2);
    Matrix m = Matrix::from_rows(
        {{"2", "1", "0", "3"}, {"1", "-1", "2", "0"}, {"0", "3", "1", "1"}, {"4", "0", "-2", "1"}});
    for (auto _ : state) {
        morvena::InversMatrixTask task(workspace);
        task.set_source(m);
        task.create_check_points();
        task.check_point(4).set_user_result(m);
        task.execute();
        if (task.failed()) state.SkipWithError("the inverse failed");
    }
}
BENCHMARK(BM_SilentCheckOfA4By4Inverse)->Unit(benchmark::kMillisecond);

}  // namespace
