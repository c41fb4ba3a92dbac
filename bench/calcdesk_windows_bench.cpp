// The calculator's windows with the formula editor control from a scratch install folder and the build
// tree's engine: from the start of the main window to its first painted answer viewer, ten starts.
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <memory>

#include "language_strings.h"
#include "median_with_range.h"
#include "scratch_install.h"
#include "solver_main_frame.h"
#include "solver_task_wnd.h"

namespace calcdesk {
namespace {

// The install folder with the editor control registered, shared by every run.
struct Environment {
    Environment() {
        registered =
            install.hivetool(HIVETOOL, "register", install.add_library(FORMULAPAD_LIBRARY, "Formulapad.so"));
        texts.LoadLanguageFile(SOLVER_LNG);
        settings.SetModule("kiv.class.9");
    }

    ScratchInstall install{SCRATCH_FOLDER, "calcdesk-bench"};
    bool registered = false;
    com::ClassLoader loader{install.folder(), {"Formulapad"}};
    framework::LanguageStrings texts;
    framework::CollectingMessageSink messages;
    framework::CModuleSettings settings{install.folder(), platform::Hive(install.folder() / "user.hive"),
                                        messages};
};

Environment& environment() {
    static Environment shared;
    return shared;
}

// A main window as the program makes it, each task window's answer viewer counting its paints.
class Calculator {
  public:
    Calculator() {
        Environment& env = environment();
        const TaskEditorSetup setup = TaskEditorSetupOf(env.settings, env.texts);
        frame_ = new CSolverMainFrame(
            {env.texts, env.messages, env.settings,
             std::make_unique<CKernelFuncMgr>(OVRM_LIBRARY, env.install.folder() / "solution.txt"),
             [this, setup, &env](wxWindow* parent, CMathEditorEventsHandler& handler) {
                 TaskWindow* task = MakeSolverTaskWnd(parent, handler, env.loader, setup);
                 if (auto* window = dynamic_cast<CSolverTaskWnd*>(task)) {
                     window->Answer().GetWindow()->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
                         ++answer_paints;
                         event.Skip();
                     });
                 }
                 return task;
             }});
    }
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;
    ~Calculator() {
        frame_->Destroy();
        while (!wxTopLevelWindows.empty()) wxYield();
    }
    bool Start() {
        if (!frame_->Create()) return false;
        frame_->Show();
        return true;
    }
    // Runs the event loop until the answer viewer has painted once more.
    void WaitForAnswerPaint() {
        const int before = answer_paints;
        while (answer_paints == before) wxYield();
    }

    int answer_paints = 0;

  private:
    CSolverMainFrame* frame_;
};

void BM_StartToFirstPaintedWindow(benchmark::State& state) {
    if (!environment().registered) {
        state.SkipWithError("the formula editor control is not registered");
        return;
    }
    for (auto _ : state) {
        auto calculator = std::make_unique<Calculator>();
        if (!calculator->Start()) {
            state.SkipWithError("the main window was not made");
            break;
        }
        calculator->WaitForAnswerPaint();
        state.PauseTiming();
        calculator.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_StartToFirstPaintedWindow)->Iterations(1)->Apply([](benchmark::internal::Benchmark* runs) {
    MedianWithRange(runs, 10);
});

}  // namespace calcdesk
