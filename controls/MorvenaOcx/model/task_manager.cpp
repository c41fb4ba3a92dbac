/*
 * Turns a task XML into a live task, wires that task to the view, and afterwards relays the expert
 * step, the answer check and the user's answers to it. initialize_loader has to leave a task
 * first, since the other calls do nothing while none is held. The callbacks given to the task
 * capture this manager, so it has to stay at one address while the task lives.
 */
#include "task_manager.h"

#include "multi_step_tasks.h"

namespace morvena {

// The id is the index into the table, so the order of the entries must not change: 8 gives
// "tsk_test", while -1 and 9 give null.
const char* TaskManager::name_key_of(int id) {
    static constexpr const char* kNameKeys[] = {
        "tsk_system", "tsk_determinant", "tsk_inverse", "tsk_xarakter", "tsk_selfvectorsvalues",
        "tsk_rang",   "tsk_jord",        "tsk_ortsys",  "tsk_test"};
    return id >= 0 && id < static_cast<int>(std::size(kNameKeys)) ? kNameKeys[id] : nullptr;
}

std::unique_ptr<ComplexOperation> TaskManager::make_task(int id, const Workspace& workspace) {
    switch (id) {
        case 0:
            return std::make_unique<SystemLinearTask>(workspace);
        case 1:
        case 8:
            return std::make_unique<DeterminantTask>(workspace);
        case 2:
            return std::make_unique<InversMatrixTask>(workspace);
        case 3:
            return std::make_unique<XarakterTask>(workspace);
        case 5:
            return std::make_unique<RankTask>(workspace);
        default:
            return nullptr;
    }
}

bool TaskManager::initialize_loader(std::string_view xml, std::string* error) {
    if (xml.empty()) return true;
    std::optional<TaskDocument> document = read_task_xml(xml, error);
    if (!document) return false;
    matrices_ = std::move(document->matrices);
    // Taking the front needs no check, because read_task_xml puts a default matrix into an
    // otherwise empty list.
    const Matrix& matrix = matrices_.front();

    const char* name_key = name_key_of(document->id);
    name_key_ = name_key != nullptr ? name_key : "";
    task_ = make_task(document->id, workspace_);
    if (task_) {
        task_->set_source(matrix);
        // Installed before create_check_points, so that the captions of points created there reach
        // the view.
        task_->on_check_point_created([this](const std::string& caption) { view_.add_check_point(caption); });
        task_->create_check_points();
        task_->set_output([this](const ViewObject& view) { view_.print(view); });
        task_->on_check_point_state(
            [this](int index, CheckPointState state) { view_.set_check_point_state(index, state); });
    }
    if (!name_key_.empty()) view_.print(Explanation{workspace_.text(name_key_)});
    view_.print(matrix);
    return true;
}

void TaskManager::do_expert() {
    if (task_) task_->expert_step();
}

void TaskManager::check_answer() {
    if (task_) task_->execute();
}

void TaskManager::set_user_check_point(int index, const Matrix& answer) {
    if (!task_ || index < 0 || index >= static_cast<int>(task_->check_point_count())) return;
    task_->check_point(index).set_user_result(answer);
    if (index + 1 == static_cast<int>(task_->check_point_count())) view_.enable_check_answer();
}

}  // namespace morvena
