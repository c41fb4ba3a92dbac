// The calculator's tasks, one per tab: each tab's name and task, the current one, and whether the palette of
// templates follows the current task's condition editor. The tab control shows this list and forwards the
// user's picks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "language_strings.h"
#include "message_sink.h"
#include "solver_task.h"
#include "task_dialogs.h"

namespace calcdesk {

class SolverTaskList {
  public:
    // Makes a new task's window; null when it cannot be made.
    using CreateTask = std::function<std::unique_ptr<SolverTask>()>;
    // Shows the name dialog modally.
    using ShowNameDialog = std::function<DialogOutcome(NameDialogModel&)>;

    SolverTaskList(const framework::LanguageStrings& texts, framework::MessageSink& messages,
                   CreateTask create);
    SolverTaskList(const SolverTaskList&) = delete;
    SolverTaskList& operator=(const SolverTaskList&) = delete;

    // Adds a task as the new last tab and makes it current. Its name is the default task name followed by
    // " 1" or, unless without_dialog, what the name dialog gives on OK; Cancel adds nothing and is no
    // failure. False when the task cannot be made.
    bool AddTask(bool without_dialog, const ShowNameDialog& show_dialog = {});
    // The new-task command: AddTask with the dialog, and the message "ErTaskAdd" when it fails.
    void NewTask(const ShowNameDialog& show_dialog);
    // Removes the current task and selects the last tab left. With none left the palette no longer
    // follows, since no task could show it.
    void RemoveCurrentTask();
    // The user picked a tab.
    void SelectTask(int index);

    int GetTaskCount() const { return static_cast<int>(tabs_.size()); }
    // The current tab, -1 when there is none.
    int CurrentIndex() const { return current_; }
    const std::string& TaskName(int index) const { return tabs_.at(index).name; }
    // Null when there is no task.
    SolverTask* CurrentTask() const;

    // The palette: while shown, every task that becomes current opens it.
    bool ToolsShown() const { return tools_shown_; }
    // The tools command: closes the palette when shown, opens it otherwise. Only while a task exists.
    void ToggleTools();
    // The user closed the palette.
    void ToolsDialogClosed() { tools_shown_ = false; }

    // Any change of the current condition removes the answer calculated from it.
    void ConditionChanged();

  private:
    struct Tab {
        std::string name;
        std::unique_ptr<SolverTask> task;
    };

    // Takes the previous task off view and puts the selected one on view.
    void SelectCurrentTask(int index);

    const framework::LanguageStrings& texts_;
    framework::MessageSink& messages_;
    CreateTask create_;
    std::vector<Tab> tabs_;
    int current_ = -1;
    bool tools_shown_ = false;
};

}  // namespace calcdesk
