// The calculator's Calculate command without its windows: the condition editor's formula checked and
// written as engine text, the request to solver.skein on the build tree's engine, and the answer read into
// the viewer's formula. For "1/2+1/3" and for a sum of 50 fractions (about 200 elements).
#include <benchmark/benchmark.h>

#include <string>

#include "engine_dialogue.h"
#include "formula_task.h"
#include "temp_folder.h"

namespace {

std::string SumOfFractions(int terms) {
    std::string text;
    for (int k = 1; k <= terms; ++k) {
        if (k > 1) text += "+";
        text += "@hor_frac$" + std::to_string(k) + "$" + std::to_string(k + 1) + "#";
    }
    return text;
}

void BM_Calculate(benchmark::State& state) {
    platform::testing::TempFolder folder;
    framework::LanguageStrings texts;
    framework::CollectingMessageSink messages;
    CKernelFuncMgr kernel(OVRM_LIBRARY, folder.path() / "solution.txt");
    if (!calcdesk::StartSolverKernel(kernel, "kiv.class.9", texts, messages)) {
        state.SkipWithError("the calculator's module did not start");
        return;
    }
    calcdesk::EngineDialogue dialogue(kernel, texts, messages);
    calcdesk::testing::FormulaTask task;
    task.Type(state.range(0) == 0 ? "@hor_frac$1$2#+@hor_frac$1$3#" : SumOfFractions(50));
    for (auto _ : state) {
        if (!dialogue.Calculate(&task)) state.SkipWithError("no answer");
    }
    state.SetLabel(task.GetAnswerText());
}
BENCHMARK(BM_Calculate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
