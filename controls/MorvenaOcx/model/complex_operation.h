// Multi-step tasks: a chain of check points, each a sub-task whose result is the source of the next. A
// visible expert step performs one step of the first unfinished check point; a silent run (execute)
// solves every check point in order and gives each its verdict, judging the pupil's own answers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "task.h"

namespace morvena {

enum class CheckPointState { right = 0, wrong = 1, not_answered = 2, by_expert = 3 };

class ComplexOperation : public Task {
  public:
    using CheckPointCreated = std::function<void(const std::string& caption)>;
    using CheckPointReported = std::function<void(int index, CheckPointState state)>;

    // Steps one run may take before it gives up, so that no expert run goes on for ever.
    static constexpr int kStepBound = 10000;

    using Task::Task;

    // One step (visible) or the whole remaining solution (silent).
    virtual void expert_step();
    // The whole solution from the source without output; the current matrix is kept.
    void execute() override;
    // Creates the sub-tasks of the check points; none in the base.
    virtual void create_check_points() {}
    // Whether the matrix is a right answer: by default its values equal the expert's result as numbers;
    // the sub-tasks judge by the property their answer must have.
    virtual bool is_correct(const Matrix& answer);

    void set_user_result(const Matrix& m) { user_result_ = m; }
    bool has_user_result() const { return user_result_.has_value(); }
    bool check_user_result() { return user_result_ && is_correct(*user_result_); }

    bool finished() const { return finished_; }
    void set_finished() { finished_ = true; }
    // A step the engine could not compute ended the task.
    bool failed() const { return failed_; }
    void set_silent(bool silent) { silent_ = silent; }

    std::size_t check_point_count() const { return check_points_.size(); }
    ComplexOperation& check_point(std::size_t i) { return *check_points_[i].task; }
    const std::string& check_point_caption(std::size_t i) const { return check_points_[i].caption; }
    void on_check_point_created(CheckPointCreated handler) { created_ = std::move(handler); }
    void on_check_point_state(CheckPointReported handler) { reported_ = std::move(handler); }

  protected:
    void add_check_point(const std::string& caption_key, std::unique_ptr<ComplexOperation> task);
    void report(std::size_t index, CheckPointState state) const;
    // Outputs unless silent.
    void show(const ViewObject& view) const;
    void show_text(const std::string& text) const;
    void show_step(const std::string& text, const Matrix& m) const;
    // Ends the task after an engine failure, with the failure shown in red.
    void fail(const std::string& error);
    // The values equal as numbers, through the engine.
    bool same_values(const Matrix& a, const Matrix& b) const;

    // The check-point driver, with the hooks of the task classes.
    void drive();
    virtual std::string intro_key() const { return {}; }
    // Checks before the introduction, which may end or step the task.
    virtual void check_before_intro() {}
    virtual void before_check_point(std::size_t) {}
    virtual void after_check_point(std::size_t) {}
    // Whether check point i + 1 starts from the result of check point i.
    virtual bool passes_result(std::size_t) const { return true; }

    bool intro_pending_ = true;
    bool finished_ = false;
    bool stepped_ = false;
    bool silent_ = false;
    bool failed_ = false;
    std::optional<Matrix> user_result_;

  private:
    struct CheckPoint {
        std::string caption;
        std::unique_ptr<ComplexOperation> task;
    };
    std::vector<CheckPoint> check_points_;
    CheckPointCreated created_;
    CheckPointReported reported_;
};

}  // namespace morvena
