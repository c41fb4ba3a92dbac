// The calculator's tabs, one per task, in the framework's coloured tab control. The task list decides which
// task is current and when the palette follows it; this control shows that list and forwards the user's
// picks to it. Each tab's page is the task's window.
#pragma once

#include <functional>

#include "en_tab_ctrl.h"
#include "solver_task_list.h"
#include "task_window.h"

namespace calcdesk {

class CSolverTabCtrl final : public framework::CEnTabCtrl {
  public:
    // Makes a task's window as a child of the tab control; null when it cannot be made.
    using MakeTaskWindow = std::function<TaskWindow*(wxWindow* parent)>;

    CSolverTabCtrl(const framework::LanguageStrings& texts, framework::MessageSink& messages,
                   MakeTaskWindow make_window);

    bool Create(wxWindow* parent, wxWindowID id);

    // Adds a task as the new last tab and makes it current (see SolverTaskList::AddTask).
    bool AddTask(bool without_dialog, const SolverTaskList::ShowNameDialog& show_dialog = {});
    // The new-task command: with the name dialog, "ErTaskAdd" when the task cannot be added.
    void NewTask(const SolverTaskList::ShowNameDialog& show_dialog);
    void RemoveCurrentTask();

    SolverTaskList& Tasks() { return tasks_; }
    const SolverTaskList& Tasks() const { return tasks_; }
    int GetTaskCount() const { return tasks_.GetTaskCount(); }
    // The current task's window; null when there is no task.
    TaskWindow* CurrentWindow() const;

  private:
    class TaskTab;

    // Gives the last tab its name once the list has added it.
    void name_new_tab(int count_before);
    void on_page_changed(wxAuiNotebookEvent& event);

    MakeTaskWindow make_window_;
    SolverTaskList tasks_;
    // Set while the list changes the tabs itself, so that the notebook's own selection changes on the way
    // are not taken for the user's picks.
    bool updating_ = false;
};

}  // namespace calcdesk
