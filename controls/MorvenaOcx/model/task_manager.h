// Joins the workspace's window side, the calculator and the current multi-step task: loads a task from
// its XML, shows its name and matrix, and carries out the expert step, the answer check and the recording
// of a check point's answer.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "complex_operation.h"
#include "task_xml.h"

namespace morvena {

// What the task manager needs of the control and its clean pad.
class TaskView {
  public:
    virtual ~TaskView() = default;
    // Prints a copy on the clean pad.
    virtual void print(const ViewObject& view) = 0;
    virtual void add_check_point(const std::string& caption) = 0;
    virtual void set_check_point_state(int index, CheckPointState state) = 0;
    virtual void enable_check_answer() = 0;
};

class TaskManager {
  public:
    TaskManager(const Workspace& workspace, TaskView& view) : workspace_(workspace), view_(view) {}

    // Loads the task: its check points are added, its name and first matrix printed. An empty text does
    // nothing; a text that cannot be read gives false with *error, and the task stays as it was. An id
    // without a task class (4, 6, 7) or an unknown id leaves no task.
    bool initialize_loader(std::string_view xml, std::string* error);
    void do_expert();
    void check_answer();
    // The matrix becomes the pupil's answer for the check point; the last one enables the answer check.
    void set_user_check_point(int index, const Matrix& answer);

    ComplexOperation* task() const { return task_.get(); }
    const std::string& name_key() const { return name_key_; }
    // Every matrix of the last task XML; the task works on the first.
    const std::vector<Matrix>& matrices() const { return matrices_; }

    // The task of an id with its name key; no task for the ids without a class.
    static std::unique_ptr<ComplexOperation> make_task(int id, const Workspace& workspace);
    static const char* name_key_of(int id);

  private:
    const Workspace& workspace_;
    TaskView& view_;
    std::unique_ptr<ComplexOperation> task_;
    std::string name_key_;
    std::vector<Matrix> matrices_;
};

}  // namespace morvena
