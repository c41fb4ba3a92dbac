/*
 * Runs a task as a chain of sub-tasks, handing each result on as the next one's source until the
 * last becomes the result of the whole. The work is done in drive, which expert_step reaches when
 * there are check points; execute goes the same way, but silently and from the source matrix. The
 * loop in drive reads stepped_, silent_ and finished_ to know when to stop, so a hook that sets
 * finished_ ends the run.
 */
#include "complex_operation.h"

namespace morvena {

void ComplexOperation::expert_step() {
    if (!check_points_.empty()) {
        drive();
        return;
    }
    if (!silent_) explain("Нашли решение задачи");
    finished_ = true;
}

void ComplexOperation::execute() {
    // current_ and silent_ are borrowed for the run and put back after it; finished_, failed_ and
    // result_ stay as the run leaves them.
    Matrix kept = current_;
    bool was_silent = silent_;
    current_ = source_;
    silent_ = true;
    expert_step();
    silent_ = was_silent;
    current_ = kept;
}

bool ComplexOperation::is_correct(const Matrix& answer) { return same_values(answer, get_result()); }

bool ComplexOperation::same_values(const Matrix& a, const Matrix& b) const {
    // Shapes are compared first, so that the 1-based indexes below stay within both matrices.
    if (a.rows() != b.rows() || a.columns() != b.columns()) return false;
    for (int i = 1; i <= a.rows(); ++i)
        for (int j = 1; j <= a.columns(); ++j) {
            std::optional<bool> same = calculator().same_value(a.value(i, j), b.value(i, j));
            if (!same) {
                // Texts the engine cannot compare (a general solution's expressions) count when equal.
                if (a.value(i, j) != b.value(i, j)) return false;
            } else if (!*same) {
                return false;
            }
        }
    return true;
}

void ComplexOperation::add_check_point(const std::string& caption_key,
                                       std::unique_ptr<ComplexOperation> task) {
    std::string caption = workspace_.text(caption_key);
    // Stored before the handler is called, so check_point_count already includes it then.
    check_points_.push_back({caption, std::move(task)});
    if (!silent_ && created_) created_(caption);
}

void ComplexOperation::report(std::size_t index, CheckPointState state) const {
    if (reported_) reported_(static_cast<int>(index), state);
}

void ComplexOperation::show(const ViewObject& view) const {
    if (!silent_) output(view);
}

void ComplexOperation::show_text(const std::string& text) const {
    if (!silent_) explain(text);
}

void ComplexOperation::show_step(const std::string& text, const Matrix& m) const {
    show_text(text);
    show(m);
}

// Works without regard to silent_. finished_ stops this task's own loop, while failed_ lets a
// parent's drive end the whole chain.
void ComplexOperation::fail(const std::string& error) {
    explain_failure(error);
    failed_ = true;
    finished_ = true;
}

void ComplexOperation::drive() {
    stepped_ = false;
    check_before_intro();
    if (intro_pending_ && !silent_) {
        std::string key = intro_key();
        if (!key.empty()) explain(workspace_.text(key));
        intro_pending_ = false;
    }
    // A visible run leaves the loop once a step is taken; a silent one goes on until finished_ is
    // set.
    for (int round = 0; (!stepped_ || silent_) && !finished_; ++round) {
        if (round >= kStepBound) {
            fail("step bound");
            break;
        }
        // When all sub-tasks are finished, i rests on the last one, whose result then closes the
        // chain.
        std::size_t i = 0;
        while (i + 1 < check_points_.size() && check_points_[i].task->finished()) ++i;
        ComplexOperation& sub = *check_points_[i].task;
        if (!sub.finished() && (!stepped_ || silent_)) {
            before_check_point(i);
            bool redo = true;
            if (sub.has_user_result()) {
                if (sub.check_user_result()) {
                    report(i, CheckPointState::right);
                    sub.set_finished();
                    redo = false;
                } else {
                    report(i, CheckPointState::wrong);
                }
            } else {
                report(i, CheckPointState::not_answered);
            }
            if (redo) {
                sub.set_silent(silent_);
                sub.expert_step();
            }
            stepped_ = true;
        }
        if (sub.failed()) {
            failed_ = true;
            finished_ = true;
            break;
        }
        if (!sub.finished()) continue;
        if (!silent_ && !sub.has_user_result()) report(i, CheckPointState::by_expert);
        // A check point judged right was not solved here: its result is the expert's, computed now.
        current_ = sub.has_user_result() ? sub.get_result() : sub.result();
        // Asking for the result may itself run the sub-task, so failure is tested a second time.
        if (sub.failed()) {
            failed_ = finished_ = true;
            break;
        }
        after_check_point(i);
        if (finished_) break;
        if (i + 1 == check_points_.size()) {
            finished_ = true;
            result_ = current_;
        } else if (passes_result(i)) {
            check_points_[i + 1].task->set_source(current_);
        }
    }
}

}  // namespace morvena
