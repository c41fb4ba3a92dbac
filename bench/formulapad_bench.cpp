// Reading and writing the lexeme text of a formula of 200 elements: the editor does both on every undo
// snapshot, clipboard exchange and stored formula. Typing one character at the end of such a line: the
// editor inserts it, re-reads the characters around it, runs the structure pass and lays the formula out.
#include <benchmark/benchmark.h>

#include <string>

#include "fixed_metric_surface.h"
#include "lex_cursor.h"
#include "lex_reader.h"
#include "templates.h"

namespace {

// 50 groups of four elements: a letter, a sign, a fraction and a number.
std::string FormulaOf200Elements() {
    std::string text;
    for (int i = 0; i < 50; ++i) text += "a+@hor_frac$x$2#*" + std::to_string(i + 10);
    return text;
}

void BM_ReadLexemeText(benchmark::State& state) {
    const std::string text = FormulaOf200Elements();
    formulapad::CLexTranslator reader;
    for (auto _ : state) {
        auto root = reader.ReadFormula(text);
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_ReadLexemeText);

void BM_WriteLexemeText(benchmark::State& state) {
    auto root = formulapad::CLexTranslator().ReadFormula(FormulaOf200Elements());
    for (auto _ : state) {
        std::string text = root->GetLexemText();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteLexemeText);

void BM_TypeAtTheEndOfALine(benchmark::State& state) {
    using namespace formulapad;
    FormulaContext context;
    CRowSelection selection;
    CLexCursor cursor(context, selection, nullptr);
    FixedMetricSurface dc;
    auto root = CLexTranslator().ReadFormula(FormulaOf200Elements());
    root->SetContext(&context, nullptr);
    root->LayoutWithFont(dc, 0, 0);
    cursor.Reset(root.get(), kMoveLeft);
    for (auto _ : state) {
        cursor.InsertChar('y');
        int status = 0;
        root->PrepareTree(status);
        root->LayoutWithFont(dc, 0, 0);
        state.PauseTiming();
        cursor.Backspace();
        state.ResumeTiming();
    }
    if (root->GetLexemText() != FormulaOf200Elements())
        state.SkipWithError("Backspace did not undo the typing");
}
BENCHMARK(BM_TypeAtTheEndOfALine);

}  // namespace
