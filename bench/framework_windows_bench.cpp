// The framework's windows and drawing: background effects on the about picture's size, the about text's
// measuring and drawing, a docking pane's re-layout, and a splash from its start to its painted picture.
// Run on a display (xvfb-run for a virtual one).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <string>

#include "background_effects.h"
#include "cool_dialog_bar.h"
#include "html_text_renderer.h"
#include "splash_screen.h"
#include "wx_canvas.h"

namespace {

using namespace framework;

void BM_PaintEffect(benchmark::State& state) {
    wxImage image(450, 350);
    // A fixed seed gives each run the same random sequence. The generator and the image are
    // carried from pass to pass, so a pass paints over the result of the one before.
    EffectRandom random(1);
    for (auto _ : state) {
        PaintEffect(image, static_cast<int>(state.range(0)), wxRect(0, 0, 450, 350), Colour{214, 224, 234},
                    Colour{159, 180, 198}, Colour{40, 60, 90}, 5, 0, random);
        benchmark::DoNotOptimize(image.GetData());
    }
}
// Both ends are included: 16 runs, one for each effect number from 0 to 15.
BENCHMARK(BM_PaintEffect)->DenseRange(0, 15)->Unit(benchmark::kMicrosecond);

// About 2 KB of about text: headings, styled runs, line breaks and a table with effects.
std::string about_text() {
    std::string text = "<center><h2>Tarvelon</h2></center><br>";
    // The heading takes 38 bytes and each pass adds 131, so the loop stops after 13 passes at
    // 1,741 bytes; the table then brings the text to a little over 1,900.
    while (text.size() < 1700)
        text += "<font color=#336699><b>Algebra</b></font> for grades <i>7</i> to <u>9</u>: equations, "
                "inequalities, functions and their graphs.<br>";
    text += "<table border=1 width=90% bgeffect=vgradient bgcolor=#d6e0ea bgendcolor=#9fb4c6><tr><td>Authors</td>"
            "<td>Teachers of the course</td></tr><tr><td colspan=2><center>2026</center></td></tr></table>";
    return text;
}

void BM_AboutTextMeasureAndDraw(benchmark::State& state) {
    const std::string text = about_text();
    CHtmlTextRenderer renderer(nullptr, wx_system_colour);
    wxBitmap picture(350, 70);
    wxMemoryDC dc(picture);
    for (auto _ : state) {
        // Made anew in each pass, so its construction is part of the measured time, together with
        // one Measure and one Draw of the same text.
        WxCanvas canvas(dc);
        benchmark::DoNotOptimize(renderer.Measure(canvas, text));
        benchmark::DoNotOptimize(renderer.Draw(canvas, text, wxRect(5, 70, 335, 480)));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_AboutTextMeasureAndDraw)->Unit(benchmark::kMillisecond);

void BM_PaneRelayout(benchmark::State& state) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 700));
    {
        // The inner block ends the manager's life before the frame is destroyed. UnInit comes
        // first, while the frame and its panes still exist.
        CoolDockManager manager(frame);
        manager.AddPane(new wxPanel(frame), wxAuiPaneInfo().CenterPane());
        auto* left = new CCoolDialogBar;
        left->Create(manager, new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 300)), "left", 1,
                     DockSide::left);
        auto* bottom = new CCoolDialogBar;
        bottom->Create(manager, nullptr, "bottom", 2, DockSide::bottom);
        frame->Show();
        // Handles the events of showing the frame, so the first layout is not charged to the timed
        // loop.
        wxTheApp->Yield(true);
        int width = 209;
        for (auto _ : state) {
            // Alternates 260, 209, 260 and so on. Setting the same width twice would leave Update
            // with no change of size to lay out.
            width = width == 209 ? 260 : 209;
            manager.SetDockSize(left, width);
            manager.Update();
        }
        manager.UnInit();
    }
    frame->Destroy();
    // Destroy only queues a top-level window for deletion; the yield lets the event loop get to it
    // before the next benchmark.
    wxTheApp->Yield(true);
}
BENCHMARK(BM_PaneRelayout)->Unit(benchmark::kMillisecond);

void BM_SplashToPainted(benchmark::State& state) {
    wxImage image(450, 350);
    image.SetRGB(wxRect(0, 0, 450, 350), 40, 60, 140);
    // Converted once, outside the loop, so the conversion from image to bitmap is not timed.
    const wxBitmap picture(image);
    for (auto _ : state) {
        // Lives for one pass, so its destruction is timed too. Picture, font and text are set
        // before Show, and the yield then lets the paint event through with all of them in place.
        CSplashScreen splash;
        splash.Create(nullptr, "Tarvelon", 0, kSplashCentreOnScreen);
        splash.SetBitmap(picture);
        splash.SetTextFont("Arial", 80, 0);
        splash.SetTextRect(wxRect(0, 200, 450, 140));
        splash.SetText("Creating the main window");
        splash.Show();
        wxTheApp->Yield(true);
    }
    // Handles whatever the last splash left in the event queue when it was destroyed.
    wxTheApp->Yield(true);
}
BENCHMARK(BM_SplashToPainted)->Unit(benchmark::kMillisecond);

}  // namespace
