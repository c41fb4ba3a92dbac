// The drag rules of transformer mode: the hover feedback of a drag classifies the source against every
// vertex under the mouse, and every transformation ends by removing superfluous brackets.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editor_core.h"
#include "operation_rules.h"

namespace {

using formulapad::CFormulaEditorCore;
using formulapad::CTreeVertex;

// 50 groups of four elements: a letter, a sign, a number and a sign, ending in an equation.
std::string FormulaOf200Elements() {
    std::string text = "x";
    for (int i = 0; i < 49; ++i) text += "+a*" + std::to_string(i + 10);
    return text + "=y-1";
}

void Collect(const CTreeVertex* vertex, std::vector<const CTreeVertex*>& all) {
    all.push_back(vertex);
    for (const auto& child : vertex->Children()) Collect(child.get(), all);
}

void BM_ClassifyEveryVertexPair(benchmark::State& state) {
    CFormulaEditorCore core;
    core.SetLexemText(FormulaOf200Elements());
    if (!core.UseTransformer()) return state.SkipWithError("the formula was refused");
    std::vector<const CTreeVertex*> all;
    Collect(core.Tree()->Root(), all);
    formulapad::COperationRules rules(core);
    for (auto _ : state) {
        int moves = 0;
        for (const CTreeVertex* source : all)
            for (const CTreeVertex* target : all) moves += rules.Classify(source, target) != 0;
        benchmark::DoNotOptimize(moves);
    }
    state.counters["pairs"] = double(all.size() * all.size());
}
BENCHMARK(BM_ClassifyEveryVertexPair)->Unit(benchmark::kMillisecond);

// "a+(b+(b+...))": the structure pass already merges brackets directly inside brackets, so the nesting
// goes through sums whose brackets only the removal takes away, one pair and one tree rebuild at a time.
void BM_EliminateTwentyNestedBrackets(benchmark::State& state) {
    std::string text = "a", expected = "a";
    for (int i = 0; i < 20; ++i) {
        text += "+(b";
        expected += "+b";
    }
    text += std::string(20, ')');
    std::string after;
    for (auto _ : state) {
        state.PauseTiming();
        CFormulaEditorCore core;
        core.SetLexemText(text);
        core.UseTransformer();
        state.ResumeTiming();
        formulapad::COperationRules(core).EliminateBrackets(core.Tree()->Root());
        state.PauseTiming();
        after = core.GetLexemText();
        state.ResumeTiming();
    }
    if (after != expected) state.SkipWithError(("brackets left: " + after).c_str());
}
BENCHMARK(BM_EliminateTwentyNestedBrackets)->Unit(benchmark::kMillisecond);

}  // namespace
