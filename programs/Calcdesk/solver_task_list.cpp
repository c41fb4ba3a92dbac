/*
 * Holds the open tasks in tab order, owns them, and keeps one index as the current task. Adding,
 * picking and removing all finish in SelectCurrentTask, which hides the task that was current,
 * stores the new index and shows the new task. The palette flag lives here and not in the tasks,
 * so a palette opened for one task is opened again for the next one selected.
 */
#include "solver_task_list.h"

#include <cassert>

#include "calc_messages.h"

namespace calcdesk {

SolverTaskList::SolverTaskList(const framework::LanguageStrings& texts, framework::MessageSink& messages,
                               CreateTask create)
    : texts_(texts), messages_(messages), create_(std::move(create)) {}

bool SolverTaskList::AddTask(bool without_dialog, const ShowNameDialog& show_dialog) {
    // Every task gets the same number: the name says "a task", not which one.
    std::string name = texts_.GetLanguageString("defaultTaskName") + " 1";
    if (!without_dialog) {
        NameDialogModel dialog(texts_);
        // An empty callback counts as a dialog that could not be made: the message is shown and
        // the task is still added under the default name.
        switch (show_dialog ? show_dialog(dialog) : DialogOutcome::kNotCreated) {
            case DialogOutcome::kOk:
                name = dialog.GetName();
                break;
            case DialogOutcome::kCancel:
                return true;
            case DialogOutcome::kNotCreated:
                ShowCalcMessage(messages_, texts_, "Dialog box could not be created!");
                break;
        }
    }
    std::unique_ptr<SolverTask> task = create_();
    // Nothing has been pushed yet, so a failure leaves the tabs and the selection as they were.
    if (task == nullptr) return false;
    tabs_.push_back({std::move(name), std::move(task)});
    SelectCurrentTask(GetTaskCount() - 1);
    return true;
}

void SolverTaskList::NewTask(const ShowNameDialog& show_dialog) {
    if (!AddTask(false, show_dialog)) ShowCalcMessageOf(messages_, texts_, "ErTaskAdd");
}

void SolverTaskList::RemoveCurrentTask() {
    if (current_ < 0) return;
    tabs_.erase(tabs_.begin() + current_);
    // The index must be dropped before selecting: the erased slot now holds the next tab or lies
    // past the end, and SelectCurrentTask would call Show(false) through it.
    current_ = -1;
    if (tabs_.empty()) tools_shown_ = false;
    // The last tab, not a neighbour of the removed one.
    SelectCurrentTask(GetTaskCount() - 1);
}

void SolverTaskList::SelectTask(int index) {
    if (index < 0 || index >= GetTaskCount() || index == current_) return;
    SelectCurrentTask(index);
}

SolverTask* SolverTaskList::CurrentTask() const {
    return current_ < 0 ? nullptr : tabs_[current_].task.get();
}

void SolverTaskList::ToggleTools() {
    SolverTask* task = CurrentTask();
    if (task == nullptr) return;
    if (tools_shown_) {
        task->HideTools();
        tools_shown_ = false;
    } else {
        task->ShowTools();
        tools_shown_ = true;
    }
}

void SolverTaskList::ConditionChanged() {
    if (SolverTask* task = CurrentTask()) task->SetAnswer("");
}

void SolverTaskList::SelectCurrentTask(int index) {
    // -1 is a legal index: removing the sole tab passes 0 - 1, which leaves no current task.
    assert(index >= -1 && index < GetTaskCount());
    if (SolverTask* previous = CurrentTask()) previous->Show(false);
    current_ = index;
    SolverTask* task = CurrentTask();
    if (task == nullptr) return;
    task->Show(true);
    if (tools_shown_) task->ShowTools();
}

}  // namespace calcdesk
