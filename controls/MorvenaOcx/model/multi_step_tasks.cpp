/*
 * Builds the chain of check points for each matrix task and ends a task early when its source
 * cannot be worked on. The chains are built from source_, so set_source must come before
 * create_check_points. What the sub-tasks show passes through the parent's output handler. The
 * linear system also carries state between its check points: two ranks, and the kind of solution
 * they decide.
 */
#include "multi_step_tasks.h"

#include <charconv>

namespace morvena {

// The output handler keeps a pointer to this task, so a sub-task must not show anything after its
// parent is gone.
void MultiStepTask::add(const std::string& caption_key, std::unique_ptr<ComplexOperation> task,
                        const Matrix& source) {
    task->set_source(source);
    task->set_output([this](const ViewObject& view) { output(view); });
    add_check_point(caption_key, std::move(task));
}

// True only for the call that refuses. A task already finished gives false, so the text is not
// shown twice.
bool MultiStepTask::refuse_unless_square(const std::string& text_key) {
    if (finished_ || source_.rows() == source_.columns()) return false;
    show_text(workspace_.text(text_key));
    for (std::size_t i = 0; i < check_point_count(); ++i) report(i, CheckPointState::wrong);
    intro_pending_ = false;
    stepped_ = true;
    finished_ = true;
    return true;
}

void DeterminantTask::create_check_points() {
    // The sign is kept through row exchanges because the next sub-task multiplies the diagonal;
    // the rank does not depend on it and passes false.
    add("triangle_matrix",
        std::make_unique<TriangleMatrixTask>(workspace_, true, TriangleMatrixTask::Judge::determinant),
        source_);
    add("determinant", std::make_unique<MultyDiagonalItemsTask>(workspace_), source_);
}

void RankTask::create_check_points() {
    add("triangle_matrix",
        std::make_unique<TriangleMatrixTask>(workspace_, false, TriangleMatrixTask::Judge::rank), source_);
    add("rank", std::make_unique<WithOutNullLinesTask>(workspace_), source_);
}

void InversMatrixTask::create_check_points() {
    // The unit matrix doubles the width, so the reductions are limited to the left n columns: for
    // a 3 by 3 source they work on columns 1 to 3 of 6.
    int n = source_.rows();
    add("with_one_matrix", std::make_unique<WithOneMatrixTask>(workspace_), source_);
    add("triangle_matrix",
        std::make_unique<TriangleMatrixTask>(workspace_, false, TriangleMatrixTask::Judge::reduced_form, n),
        source_);
    add("diagonal_matrix", std::make_unique<DiagonalMatrixTask>(workspace_, n), source_);
    add("one_matrix", std::make_unique<OneMatrixTask>(workspace_, n), source_);
    add("inverse_matrix", std::make_unique<WithOutOneMatrixTask>(workspace_), source_);
}

void InversMatrixTask::check_before_intro() {
    // finished_ is tested again because refuse_unless_square also returns false for a finished
    // task. Once invertible_ is set, the determinant is not computed again.
    if (refuse_unless_square("inverse_matrix_exp3") || invertible_ || finished_) return;
    DeterminantTask determinant(workspace_);
    determinant.set_source(source_);
    determinant.set_output([this](const ViewObject& view) { output(view); });
    determinant.create_check_points();
    Matrix d = determinant.get_result();
    if (determinant.failed()) {
        failed_ = finished_ = true;
        return;
    }
    // A result that is not 1 by 1 counts as zero, and is_zero may give no answer at all. Only a
    // definite "not zero" lets the task go on.
    std::optional<bool> zero = d.rows() == 1 && d.columns() == 1 ? calculator().is_zero(d.value(1, 1)) : true;
    if (zero && !*zero) {
        invertible_ = true;
    } else {
        show_text(workspace_.text("inverse_matrix_exp4"));
        intro_pending_ = false;
        finished_ = true;
    }
    stepped_ = true;
}

void SystemLinearTask::create_check_points() {
    Matrix coefficients = source_;
    coefficients.remove_column(coefficients.columns());
    // add() sets a source but creates no check points, so the nested rank task gets its own here,
    // after the source they are built from.
    auto rank_task = [this](const Matrix& m) {
        auto task = std::make_unique<RankTask>(workspace_);
        task->set_source(m);
        task->create_check_points();
        return task;
    };
    // The order is fixed: the hooks below take 0 and 1 as the ranks and 2 as the roots, and
    // before_check_point casts number 2 to RootsOfSystemTask.
    add("rank_osn_matrix", rank_task(coefficients), coefficients);
    add("rank_ras_matrix", rank_task(source_), source_);
    add("roots_system", std::make_unique<RootsOfSystemTask>(workspace_), source_);
}

void SystemLinearTask::before_check_point(std::size_t i) {
    if (i == 2) static_cast<RootsOfSystemTask&>(check_point(2)).set_kind(kind_);
}

void SystemLinearTask::after_check_point(std::size_t i) {
    if (i > 1) return;
    const std::string text = current_.value(1, 1);
    int rank = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rank);
    // The whole text must be a non-negative integer: "2" passes, while "2/1", "-1" and an empty
    // text fail the task.
    if (error != std::errc() || end != text.data() + text.size() || rank < 0) {
        fail("the rank is no integer: " + text);
        return;
    }
    (i == 0 ? coefficient_rank_ : augmented_rank_) = rank;
    if (i == 0) return;
    // current_ held the rank just read, so the full system is put back.
    current_ = source_;
    // Shown in a silent run too: the verdict on the system.
    explain(workspace_.format("roots_exp1",
                              {std::to_string(augmented_rank_), std::to_string(coefficient_rank_)}));
    const char* verdict = "roots_exp4";
    kind_ = RootsOfSystemTask::Kind::none;
    if (augmented_rank_ == coefficient_rank_) {
        // The last column holds the constants, so there are columns - 1 unknowns. With both ranks
        // 2, three columns give one solution and four give infinitely many; ranks 3 and 2 give
        // none.
        if (source_.columns() == coefficient_rank_ + 1) {
            kind_ = RootsOfSystemTask::Kind::one;
            verdict = "roots_exp2";
        } else {
            kind_ = RootsOfSystemTask::Kind::many;
            verdict = "roots_exp3";
        }
    }
    explain(workspace_.text(verdict));
    stepped_ = true;
}

void XarakterTask::create_check_points() {
    add("sub_one_matrix", std::make_unique<InterpolationMatrixTask>(workspace_), source_);
}

}  // namespace morvena
