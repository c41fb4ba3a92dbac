// The calculator's main window: menu, toolbar and status bar with the fourteen commands, the task tabs,
// and the engine that calculates the current task's condition. It receives the condition editors' events.
#pragma once

#include <wx/frame.h>

#include <functional>
#include <memory>

#include "clipboard_text.h"
#include "command_state.h"
#include "engine_dialogue.h"
#include "math_editor_events.h"
#include "module_settings.h"
#include "solver_tab_ctrl.h"

namespace calcdesk {

// What the main window is built from: the program's texts, where its messages go, its settings, its engine
// bridge (not yet started) and how a task's window is made.
struct SolverFrameParts {
    const framework::LanguageStrings& texts;
    framework::MessageSink& messages;
    framework::CModuleSettings& settings;
    std::unique_ptr<CKernelFuncMgr> kernel;
    // Makes a task's window in the tab control with the frame as its condition editor's event handler.
    std::function<TaskWindow*(wxWindow* parent, CMathEditorEventsHandler& handler)> make_task_window;
};

class CSolverMainFrame final : public wxFrame, public CMathEditorEventsHandler {
  public:
    // wx takes no menu or tool ids above 32767: a command's wx id is its id less this offset.
    static constexpr int kWxIdOffset = 20000;
    static int WxIdOf(CommandId id) { return id - kWxIdOffset; }

    static constexpr int kMinWidth = 640;
    static constexpr int kMinHeight = 480;

    explicit CSolverMainFrame(SolverFrameParts parts);

    // Builds the window (splash, tabs, toolbar, status bar, engine, menu, first task). False when the
    // window or one of its bars cannot be made.
    bool Create();

    // The modal dialogs, replaceable where no one can answer a modal box.
    EngineDialogue::ShowExactDialog show_exact_dialog;
    SolverTaskList::ShowNameDialog show_name_dialog;
    // The confirmation of Remove task: true for OK.
    std::function<bool()> confirm_remove;

    CSolverTabCtrl* Tabs() const { return tabs_; }
    const EngineDialogue& Dialogue() const { return *dialogue_; }
    // The state of a command as the menu, the toolbar and the keys show it.
    CommandState StateOf(CommandId id) const;
    // Runs a command as the menu, a toolbar button or a key would.
    void RunCommand(CommandId id);

    void FormulaChanged() override;
    void ToolsDialogClosed() override;

  private:
    wxString text_of(const char* key) const;
    CommandInputs inputs() const;
    void build_menu();
    bool build_toolbar();
    void build_accelerators();

    void on_command(wxCommandEvent& event);
    void on_update_ui(wxUpdateUIEvent& event);
    void on_size(wxSizeEvent& event);
    void on_focus(wxFocusEvent& event);

    const framework::LanguageStrings& texts_;
    framework::MessageSink& messages_;
    framework::CModuleSettings& settings_;
    std::unique_ptr<CKernelFuncMgr> kernel_;
    std::unique_ptr<EngineDialogue> dialogue_;
    std::function<TaskWindow*(wxWindow*, CMathEditorEventsHandler&)> make_task_window_;
    CSolverTabCtrl* tabs_ = nullptr;
    bool first_size_ = false;
    // Whether Paste is offered, known without asking the clipboard's owner on each update pass.
    framework::ClipboardWatch clipboard_;
};

}  // namespace calcdesk
