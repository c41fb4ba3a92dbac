// Building the operation tree of a formula of 200 elements: transformer mode rebuilds it after every
// change of the formula, after the structure pass.
#include <benchmark/benchmark.h>

#include <string>

#include "formula_context.h"
#include "lex_reader.h"
#include "templates.h"
#include "vertex_tree.h"

namespace {

// 50 groups of four elements: a letter, a sign, a fraction and a number; the groups written side by side
// make each number a product with the next letter.
std::string FormulaOf200Elements() {
    std::string text;
    for (int i = 0; i < 50; ++i) text += "a+@hor_frac$x-1$2#*" + std::to_string(i + 10);
    return text;
}

void BM_RebuildTree(benchmark::State& state) {
    formulapad::FormulaContext context;
    context.SetMode(formulapad::EditorMode::transformer);
    auto root = formulapad::CLexTranslator().ReadFormula(FormulaOf200Elements());
    root->SetContext(&context, nullptr);
    int status = 0;
    root->PrepareTree(status);
    formulapad::CVertexTree tree;
    for (auto _ : state) {
        bool built = tree.Rebuild(*root);
        benchmark::DoNotOptimize(built);
    }
    if (tree.Root() == nullptr) state.SkipWithError("the formula was refused");
}
BENCHMARK(BM_RebuildTree);

}  // namespace
