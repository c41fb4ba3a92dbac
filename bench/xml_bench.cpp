// The XML layer at the sizes the programs meet: a task library or users document of about 1 MB loaded as a
// tree, a query over 10 000 elements with a bound value, and the code page 1251 conversion of engine texts.
#include <benchmark/benchmark.h>

#include <string>

#include "text_encoding.h"
#include "xml_document.h"

namespace {

using namespace platform::xml;

// n formulas with ids "f0" to "f<n-1>", each with a small MathML body and a little indentation.
std::string formula_list(int n) {
    std::string text = "<TASK><CONDITION><FORMULASLIST>\n";
    for (int i = 0; i < n; ++i)
        text += "  <FORMULA id=\"f" + std::to_string(i) +
                "\"><math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi><mo>+</mo><mn>" +
                std::to_string(i) + "</mn></math></FORMULA>\n";
    return text + "</FORMULASLIST></CONDITION></TASK>";
}

std::string one_megabyte_document() {
    const std::size_t per_thousand = formula_list(1000).size();
    return formula_list(static_cast<int>(1000 * 1024 * 1024 / per_thousand));
}

void BM_LoadOneMegabyte(benchmark::State& state) {
    const std::string text = one_megabyte_document();
    for (auto _ : state) {
        std::string error;
        std::optional<Document> document = Document::load_text(text, {}, &error);
        if (!document) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadOneMegabyte)->Unit(benchmark::kMillisecond);

// The formula looked up by a bound id that only the last of 10 000 elements holds.
void BM_SelectByBoundIdOver10000(benchmark::State& state) {
    const Document document = *Document::load_text(formula_list(10000), {}, nullptr);
    const Node root = document.root();
    for (auto _ : state) {
        Selection selection = root.select("CONDITION/FORMULASLIST/FORMULA[@id=$id]", {{"id", "f9999"}});
        if (selection.nodes.size() != 1) state.SkipWithError("not found");
        benchmark::DoNotOptimize(selection);
    }
}
BENCHMARK(BM_SelectByBoundIdOver10000)->Unit(benchmark::kMicrosecond);

void BM_SelectAll10000(benchmark::State& state) {
    const Document document = *Document::load_text(formula_list(10000), {}, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(document.select("//FORMULA"));
}
BENCHMARK(BM_SelectAll10000)->Unit(benchmark::kMicrosecond);

// About 1 MB of engine text: Cyrillic words, formulas and blanks.
std::string engine_text_utf8() {
    std::string text;
    while (text.size() < 1024 * 1024) text += "Розв'язати рівняння: 2*x+3=ї(x-1); відповідь: x=4. ";
    return text;
}

void BM_Utf8ToCp1251(benchmark::State& state) {
    const std::string text = engine_text_utf8();
    for (auto _ : state) benchmark::DoNotOptimize(platform::utf8_to_cp1251(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Utf8ToCp1251)->Unit(benchmark::kMillisecond);

void BM_Cp1251ToUtf8(benchmark::State& state) {
    const std::string text = *platform::utf8_to_cp1251(engine_text_utf8());
    for (auto _ : state) benchmark::DoNotOptimize(platform::cp1251_to_utf8(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Cp1251ToUtf8)->Unit(benchmark::kMillisecond);

}  // namespace
