// The formula editor on a wx device context: re-laying out and repainting a formula of 200 elements, as
// every edit does, with the fonts kept across paints as a window keeps them; and a key press in the
// control's window until the changed formula is on the window, for formulas of 200, 1,000 and 10,000
// elements, most of them past the window's right edge. Run on a display (xvfb-run for a virtual one).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <string>

#include "editor_core.h"
#include "median_with_range.h"
#include "test_window_owner.h"
#include "wx_drawing_surface.h"

namespace {

using namespace formulapad;

// Groups of four elements: a letter, a sign, a fraction and a number.
std::string FormulaOfElements(int elements) {
    std::string text;
    for (int i = 0; i < elements / 4; ++i) text += "a+@hor_frac$x$2#*" + std::to_string(i + 10);
    return text;
}

void BM_RelayoutAndRepaint200Elements(benchmark::State& state) {
    CFormulaEditorCore core;
    core.UseEditor();
    core.SetLexemText(FormulaOfElements(200));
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
BENCHMARK(BM_RelayoutAndRepaint200Elements)->Apply([](benchmark::internal::Benchmark* runs) {
    MedianWithRange(runs);
});

// One key press in an editor window 1,200 pixels wide holding the formula, the cursor at the end: its
// key-down and character (or the Backspace that takes the character away again) through the window's
// handlers, then the paint that shows it.
void BM_KeyPressToPaintedFormula(benchmark::State& state) {
    TestWindowOwner owner;
    owner.core.UseEditor();
    if (!owner.core.SetLexemText(FormulaOfElements(int(state.range(0))))) {
        state.SkipWithError("the formula was not read");
        return;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1200, 140));
    owner.window = new FormulapadWindow(frame, owner, wxID_ANY, wxPoint(0, 0), wxSize(1200, 120));
    int paints = 0;
    owner.window->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    frame->Show();
    while (!owner.window->IsShownOnScreen() || paints == 0) wxYield();

    auto press = [&](wxEventType type, int key, wxChar unicode) {
        wxKeyEvent event(type);
        event.m_keyCode = key;
        event.m_uniChar = unicode;
        event.SetEventObject(owner.window);
        owner.window->GetEventHandler()->ProcessEvent(event);
    };
    bool typed = false;
    int presses = 0;
    paints = 0;
    for (auto _ : state) {
        if (typed) {
            press(wxEVT_CHAR_HOOK, WXK_BACK, WXK_BACK);
        } else {
            press(wxEVT_KEY_DOWN, 'X', 'X');
            press(wxEVT_CHAR, 'x', 'x');
        }
        typed = !typed;
        ++presses;
    }
    state.counters["paints per press"] = double(paints) / presses;
    state.counters["formula width px"] = owner.core.Root().GetBox().width;
    owner.window->Destroy();
    owner.window = nullptr;
    frame->Destroy();
    wxYield();
}
BENCHMARK(BM_KeyPressToPaintedFormula)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(10000)
    ->Apply([](benchmark::internal::Benchmark* runs) { MedianWithRange(runs); });

}  // namespace
