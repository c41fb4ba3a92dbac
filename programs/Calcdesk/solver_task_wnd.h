// A calculator task's window: the condition editor above the answer viewer, two formula editor controls in a
// two-pane splitter. The condition editor's events go to the main window's handler.
#pragma once

#include <wx/window.h>

#include <optional>

#include "class_loader.h"
#include "language_strings.h"
#include "math_editor_ctrl.h"
#include "math_editor_events.h"
#include "module_settings.h"
#include "pane_splitter.h"
#include "task_window.h"

namespace calcdesk {

// What a new task's editors are told.
struct TaskEditorSetup {
    int school_class = 7;  // the grade whose templates the condition editor offers
    int language = 2;      // the editors' own texts: 0 English, 2 Ukrainian
    std::string condition_name;
    std::string answer_name;
};

class CSolverTaskWnd final : public wxWindow, public TaskWindow {
  public:
    static constexpr int kTaskWindowId = 103;
    static constexpr int kConditionId = 101;
    static constexpr int kAnswerId = 102;

    CSolverTaskWnd(com::ClassLoader& loader, CMathEditorEventsHandler* handler);
    ~CSolverTaskWnd() override;

    // Makes the window with its splitter and both editors. False when a window or an editor control
    // cannot be made: a task without its editors could do nothing.
    bool Create(wxWindow* parent, wxWindowID id, const TaskEditorSetup& setup);

    wxWindow* Window() override { return this; }
    void Activate() override;
    bool GetCondition(std::string& engine_text) override;
    std::string GetConditionText() override;
    void SetAnswer(std::string_view engine_text) override;
    std::string GetAnswerText() override;
    bool HasCondition() override;
    bool HasAnswer() override;
    void ShowTools() override;
    void HideTools() override;
    void Undo() override;
    void Redo() override;
    bool CanUndo() override;
    bool CanRedo() override;
    void CopyAnswer() override;
    void PasteCondition() override;
    void SplitEvenly(int height) override;

    CMathEditorCtrl& Condition() { return condition_; }
    CMathEditorCtrl& Answer() { return answer_; }

  private:
    // Passes the condition editor's events on to the main window's handler, noting each change of the
    // formula on the way.
    class ConditionEvents final : public CMathEditorEventsHandler {
      public:
        ConditionEvents(CMathEditorEventsHandler* handler, std::optional<bool>& has_condition);
        void OperationLClick() override;
        void OperationDragDrop(std::int32_t vertex, const char* source, const char* destination) override;
        void OperationRClick(std::int32_t vertex, const char* data) override;
        void OperationDblClick(std::int32_t vertex, const char* data) override;
        void FormulaTransformed() override;
        void FormulaChanged() override;
        void ToolsDialogClosed() override;

      private:
        control_hosts::ReceiverRef<CMathEditorEventsHandler> handler_;
        std::optional<bool>& has_condition_;
    };

    void on_size(wxSizeEvent& event);

    com::ClassLoader& loader_;
    CMathEditorCtrl condition_;
    CMathEditorCtrl answer_;
    // Whether the condition holds a formula; unknown after each change until asked.
    std::optional<bool> has_condition_;
    bool has_answer_ = false;
    ConditionEvents condition_events_;
    CMathEditorEvents events_;
    framework::CPaneSplitter* splitter_ = nullptr;
};

}  // namespace calcdesk

namespace calcdesk {

// What the settings and the language file tell a new task's editors.
TaskEditorSetup TaskEditorSetupOf(const framework::CModuleSettings& settings,
                                  const framework::LanguageStrings& texts);

// A task window with both editor controls, or null (nothing left behind) when it cannot be made.
TaskWindow* MakeSolverTaskWnd(wxWindow* parent, CMathEditorEventsHandler& handler, com::ClassLoader& loader,
                              const TaskEditorSetup& setup);

}  // namespace calcdesk
