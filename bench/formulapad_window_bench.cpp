// The formula editor on a wx device context: re-laying out and repainting a formula of 200 elements, as
// every edit does, with the fonts kept across paints as a window keeps them. Run on a display (xvfb-run
// for a virtual one).
#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_core.h"
#include "wx_drawing_surface.h"

namespace {

using namespace formulapad;

// 50 groups of four elements: a letter, a sign, a fraction and a number.
std::string FormulaOf200Elements() {
    std::string text;
    for (int i = 0; i < 50; ++i) text += "a+@hor_frac$x$2#*" + std::to_string(i + 10);
    return text;
}

void BM_RelayoutAndRepaint200Elements(benchmark::State& state) {
    CFormulaEditorCore core;
    core.UseEditor();
    core.SetLexemText(FormulaOf200Elements());
    wxBitmap bitmap(4000, 80);
    wxMemoryDC dc(bitmap);
    WxFontCache fonts;
    for (auto _ : state) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        core.MarkChanged();
        WxDrawingSurface surface(dc, fonts);
        core.Draw(surface);
    }
    benchmark::DoNotOptimize(core.Root().GetBox().width);
}
BENCHMARK(BM_RelayoutAndRepaint200Elements)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
