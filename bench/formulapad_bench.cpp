// Reading and writing the lexeme text of a formula of 200 elements: the editor does both on every undo
// snapshot, clipboard exchange and stored formula.
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
