// Writing and reading a formula of 200 elements as engine text and as MathML: the editor writes engine
// text for every request to the engine and reads every answer back, and writes or reads MathML for every
// formula a task document stores.
#include <benchmark/benchmark.h>

#include <string>

#include "engine_text_reader.h"
#include "engine_text_writer.h"
#include "lex_reader.h"
#include "mathml_reader.h"
#include "mathml_writer.h"
#include "templates.h"

namespace {

// 40 groups of five elements: a letter, a minus, a numeric fraction, a product sign and a root.
std::string LexemeTextOf200Elements() {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "x-@simple_frac$" + std::to_string(i + 1) + "$7#*@sqrroot$" + std::to_string(i + 2) + "#";
    return text;
}

// What a module prints for a sum of as many terms.
std::string EngineAnswerOf200Elements() {
    std::string text = "x";
    for (int i = 0; i < 40; ++i) {
        text += " - mns(simple_frac(" + std::to_string(i + 1) + ",7)) * sqrroot(" + std::to_string(i + 2) +
                ") + IntNum(\"-3\")";
    }
    return text;
}

void BM_WriteEngineText(benchmark::State& state) {
    auto root = formulapad::CLexTranslator().ReadFormula(LexemeTextOf200Elements());
    for (auto _ : state) {
        std::string text = formulapad::EngineTextWriter::Write(*root);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteEngineText);

void BM_ReadEngineText(benchmark::State& state) {
    const std::string answer = EngineAnswerOf200Elements();
    for (auto _ : state) {
        auto root = formulapad::EngineTextReader::ReadFormula(answer);
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_ReadEngineText);

void BM_WriteMathML(benchmark::State& state) {
    auto root = formulapad::CLexTranslator().ReadFormula(LexemeTextOf200Elements());
    for (auto _ : state) {
        std::string text = formulapad::MathMLWriter::WriteDocument(*root);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteMathML);

void BM_ReadMathML(benchmark::State& state) {
    const std::string document = formulapad::MathMLWriter::WriteDocument(
        *formulapad::CLexTranslator().ReadFormula(LexemeTextOf200Elements()));
    for (auto _ : state) {
        auto root = formulapad::MathMLReader::ReadFormula(document);
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_ReadMathML);

}  // namespace
