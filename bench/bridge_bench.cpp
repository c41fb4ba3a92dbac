// The engine bridge against the bare host interface on calculator requests: the cost of the code page
// conversions, the answer's copy and the log's locked append. And the condition layout of a 300-word
// condition with 10 formulas, laid out once per key press: as words (the condition control) and as the
// editor holds it, one item per typed character.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "condition_editor.h"
#include "condition_layout.h"
#include "hosted_engine.h"
#include "kernel_func_mgr.h"
#include "silent_formula.h"

namespace {

const char* const kRequests[] = {"2*!3", "1//2", "(7//12)/!(5//18)", "_sqrt(8)*!_sqrt(18)"};
const char* const kModule = "-l modules/kiv.class.9/solver.skein";

void BM_BareGetRes(benchmark::State& state) {
    HostedEngine engine(kModule);
    if (!engine.started()) {
        state.SkipWithError("the calculator's module did not start");
        return;
    }
    const char* request = kRequests[state.range(0)];
    for (auto _ : state) engine.ask(1, request);
    state.SetLabel(request);
}
BENCHMARK(BM_BareGetRes)->DenseRange(0, std::size(kRequests) - 1)->Unit(benchmark::kMicrosecond);

void BM_BridgeGetRes(benchmark::State& state) {
    std::filesystem::path log = std::filesystem::temp_directory_path() / "bridge_bench_solution.txt";
    {
        CKernelFuncMgr bridge(OVRM_LIBRARY, log);
        if (!bridge.initSkein(kModule)) {
            state.SkipWithError("the calculator's module did not start");
            return;
        }
        const char* request = kRequests[state.range(0)];
        std::string answer;
        for (auto _ : state) {
            bridge.getRes(request, 1, answer);
            benchmark::DoNotOptimize(answer.data());
        }
        state.SetLabel(request);
    }
    std::filesystem::remove(log);
}
BENCHMARK(BM_BridgeGetRes)->DenseRange(0, std::size(kRequests) - 1)->Unit(benchmark::kMicrosecond);

// 300 words of 2 to 9 letters (Cyrillic, two bytes each), a formula after every 30th, a comma now and then.
std::string condition_text() {
    const std::string island = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi></math>";
    std::string text;
    for (int word = 0; word < 300; ++word) {
        for (int letter = 0; letter < 2 + word % 8; ++letter) text += "\xD0\xB0";
        if (word % 7 == 3) text += ",";
        text += " ";
        if (word % 30 == 29) text += island + " ";
    }
    return text;
}

void BM_LayoutOfWords(benchmark::State& state) {
    FixedMetrics metrics;
    SilentFormulaFactory factory;
    CConditionLayout layout;
    std::string text = condition_text();
    for (std::size_t at = 0; at < text.size();) {
        std::size_t island = text.find("<math ", at);
        layout.AddText(text.substr(at, island - at));
        if (island == std::string::npos) break;
        std::size_t end = text.find("</math>", island) + 7;
        layout.AddFormula(text.substr(island, end - island), factory);
        at = end;
    }
    for (auto _ : state) benchmark::DoNotOptimize(layout.Layout(600, metrics, 0, true));
    state.counters["items"] = layout.items().count();
}
BENCHMARK(BM_LayoutOfWords)->Unit(benchmark::kMicrosecond);

void BM_LayoutAsTyped(benchmark::State& state) {
    FixedMetrics metrics;
    SilentFormulaFactory factory;
    ConditionEditor editor(factory, metrics, 0xFFFFFF);
    editor.SetClientSize(600, 400);
    editor.SetConditionText(condition_text());
    for (auto _ : state) editor.RecalcLayout();
    state.counters["items"] = editor.layout().items().count();
}
BENCHMARK(BM_LayoutAsTyped)->Unit(benchmark::kMicrosecond);

}  // namespace
