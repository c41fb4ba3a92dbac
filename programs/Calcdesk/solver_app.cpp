// The calculator program: loads its texts, makes the main window and runs it. It takes no command line and
// keeps its current folder; the engine finds its module from its own folder.
#include <wx/app.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include <memory>

#include "class_loader.h"
#include "language_strings.h"
#include "main_window_start.h"
#include "module_settings.h"
#include "solver_main_frame.h"
#include "solver_task_wnd.h"

namespace calcdesk {
namespace {

// Every message of the program: a box with the exclamation icon, owned by the main window, captioned with
// the program's title unless the message brings a caption of its own.
class SolverMessageBox final : public framework::MessageSink {
  public:
    explicit SolverMessageBox(const framework::LanguageStrings& texts) : texts_(texts) {}

    void ShowMessage(std::string_view text, std::string_view caption) override {
        const std::string title =
            caption.empty() ? texts_.GetLanguageString("appTitle") : std::string(caption);
        wxMessageBox(wxString::FromUTF8(text.data(), text.size()), wxString::FromUTF8(title),
                     wxOK | wxICON_EXCLAMATION, wxTheApp->GetTopWindow());
    }

  private:
    const framework::LanguageStrings& texts_;
};

}  // namespace

class CSolverApp final : public wxApp {
  public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        framework::CModuleSettings& settings = *framework::CModuleSettings::Instance();
        framework::LanguageStrings& texts = framework::ProcessLanguageStrings();
        if (!texts.LoadLanguageFile(settings.GetLanguageFile(framework::kCalcdesk))) {
            wxMessageBox("Error loading language library.\nApplication will be terminated.", "Calcdesk",
                         wxOK | wxICON_EXCLAMATION);
            return false;
        }
        const std::filesystem::path install = settings.GetInstallPath();
        loader_ = std::make_unique<com::ClassLoader>(install, std::vector<std::string>{"Formulapad"});
        const TaskEditorSetup setup = TaskEditorSetupOf(settings, texts);
        auto* frame =
            new CSolverMainFrame({texts, messages_, settings, std::make_unique<CKernelFuncMgr>(install),
                                  [this, setup](wxWindow* parent, CMathEditorEventsHandler& handler) {
                                      return MakeSolverTaskWnd(parent, handler, *loader_, setup);
                                  }});
        if (!frame->Create()) {
            frame->Destroy();
            return false;
        }
        SetTopWindow(frame);
        framework::ShowMainWindow(*frame);
        return true;
    }

  private:
    SolverMessageBox messages_{framework::ProcessLanguageStrings()};
    std::unique_ptr<com::ClassLoader> loader_;
};

}  // namespace calcdesk

wxIMPLEMENT_APP(calcdesk::CSolverApp);
