// The framework's coloured tabs with many tabs: adding one more tab, selected as the calculator adds its
// tasks, until the strip is painted, and until the strip shows the new tab. Run on a display (xvfb-run for
// a virtual one).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

#include "en_tab_ctrl.h"
#include "median_with_range.h"
#include "module_settings.h"

namespace framework {
namespace {

// Counts the strip's paintings and notes whether the last tab was drawn selected.
class CountingTabs : public CEnTabCtrl {
  public:
    void DrawMainBorder(wxDC& dc, const wxRect& strip) override {
        ++paints;
        CEnTabCtrl::DrawMainBorder(dc, strip);
    }
    void DrawItem(wxDC& dc, const TabItem& item) override {
        if (item.selected && item.index + 1 == static_cast<int>(GetPageCount())) last_shown = true;
        CEnTabCtrl::DrawItem(dc, item);
    }

    int paints = 0;
    bool last_shown = false;
};

// Runs the event loop until `done` holds; false when it does not within two seconds.
bool run_until(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
    return true;
}

// Lets the strip finish what its last painting started, such as scrolling to the selected tab.
void settle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    run_until([&] { return std::chrono::steady_clock::now() > end; });
}

wxString task_title(int number) { return wxString::FromUTF8("Задача ") << number; }

enum Until { kStripPainted, kNewTabShown };

// Adds tab number range(0) to range(0) - 1 tabs, each run.
void BM_AddTabToPainted(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto until = static_cast<Until>(state.range(1));
    CEnTabCtrl::SetLook(true, 14);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 700));
    auto* tabs = new CountingTabs;
    tabs->SetDrawMode(2);
    tabs->SetBkColor(CModuleSettings::GetColor(1));
    tabs->Create(frame, wxID_ANY);
    frame->Show();
    for (int number = 1; number < count; ++number) tabs->AddPage(new wxPanel(tabs), task_title(number), true);
    run_until([&] { return tabs->paints > 0; });
    settle();

    for (auto _ : state) {
        const int paints = tabs->paints;
        tabs->last_shown = false;
        tabs->AddPage(new wxPanel(tabs), task_title(count), true);
        const bool done =
            run_until([&] { return until == kNewTabShown ? tabs->last_shown : tabs->paints > paints; });
        state.PauseTiming();
        if (!done) {
            state.SkipWithError(until == kNewTabShown ? "the new tab was not shown"
                                                      : "the strip was not painted");
            break;
        }
        const int before_removal = tabs->paints;
        tabs->DeletePage(count - 1);
        run_until([&] { return tabs->paints > before_removal; });
        settle();
        state.ResumeTiming();
    }
    frame->Destroy();
    run_until([] { return wxTopLevelWindows.empty(); });
    CEnTabCtrl::SetLook(false, 0);
}
BENCHMARK(BM_AddTabToPainted)
    ->ArgNames({"tabs", "until_shown"})
    ->Args({100, kStripPainted})
    ->Args({400, kStripPainted})
    ->Args({400, kNewTabShown})
    ->Iterations(20)
    ->Apply([](benchmark::internal::Benchmark* runs) { MedianWithRange(runs); });

}  // namespace
}  // namespace framework
