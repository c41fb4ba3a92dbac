/*
 * Solves matrix tasks one change at a time and judges the pupil's answers to them. Each task class
 * supplies step(), which StepwiseTask::expert_step calls once for a visible step and repeatedly in
 * a silent run. triangle_step, diagonal_step and unit_step remember no position: each call scans
 * current_ afresh, makes the first change still needed and returns. Run in that order they give
 * the row-reduced form, on which several judging methods and RootsOfSystemTask rely. Within a
 * step, a value the engine cannot judge ends the task as failed.
 */
#include "expert_subtasks.h"

#include <algorithm>

#include "elementary_operations.h"
#include "multi_step_tasks.h"
#include "text_functions.h"

namespace morvena {
namespace {

std::string decimal(int n) { return std::to_string(n); }

// A limit of 0 or less means the whole width: with 6 columns, 0 gives 6, 3 gives 3 and 9 gives 6.
int limit_of(int limit, const Matrix& m) { return limit > 0 ? std::min(limit, m.columns()) : m.columns(); }

}  // namespace

// A step that returns done has found nothing left to change, so after the last row operation of a
// triangular, diagonal or unit task one more visible call is needed to show the closing text.
void StepwiseTask::expert_step() {
    stepped_ = false;
    if (!silent_ && !intro_shown_ && !intro_key_.empty()) {
        explain(workspace_.text(intro_key_));
        intro_shown_ = true;
    }
    for (int n = 0; silent_ || !stepped_; ++n) {
        if (n >= kStepBound) {
            fail("step bound");
            break;
        }
        // Only a visible run stops at a finished task; a silent one computes the result again.
        if (finished_ && !silent_) break;
        Outcome outcome = step();
        if (outcome == Outcome::failed) break;
        if (outcome == Outcome::done) {
            if (!finished_ && !closing_key_.empty()) show_step(workspace_.text(closing_key_), current_);
            finished_ = true;
            break;
        }
        stepped_ = true;
        if (outcome == Outcome::stepped_last) {
            finished_ = true;
            break;
        }
    }
    result_ = current_;
}

// Lets a result be computed in the middle of visible work: progress and the finished flag are put
// back, as the base does for current_ and silent_. After a failure finished_ stays set, so the
// task is not resumed.
void StepwiseTask::execute() {
    bool was_finished = finished_;
    int kept = progress();
    restart();
    ComplexOperation::execute();
    set_progress(kept);
    if (!failed_) finished_ = was_finished;
}

std::optional<bool> StepwiseTask::zero_at(const Matrix& m, int i, int j) {
    std::optional<bool> zero = calculator().is_zero(m.value(i, j));
    if (!zero) fail("no value at (" + decimal(i) + ", " + decimal(j) + "): " + m.value(i, j));
    return zero;
}

std::optional<bool> StepwiseTask::one_at(const Matrix& m, int i, int j) {
    std::optional<bool> one = calculator().same_value(m.value(i, j), "1");
    if (!one) fail("no value at (" + decimal(i) + ", " + decimal(j) + "): " + m.value(i, j));
    return one;
}

// Returns the first nonzero column, 0 for a row of zeros within the limit, or -1 after a failure.
// Row (0, 0, 4) gives 3, but 0 with a limit of 2.
int StepwiseTask::pivot_column(const Matrix& m, int i, int limit) {
    for (int j = 1; j <= limit_of(limit, m); ++j) {
        std::optional<bool> zero = zero_at(m, i, j);
        if (!zero) return -1;
        if (!*zero) return j;
    }
    return 0;
}

bool StepwiseTask::take(const MatrixAnswer& answer, const std::string& text) {
    if (!answer.ok()) {
        fail(answer.error);
        return false;
    }
    current_ = answer.matrix;
    show_step(text, current_);
    return true;
}

// p is the row awaiting a pivot and c the column searched for it. With {{2, 1}, {4, 5}} the first
// call adds -2 times row 1 to row 2, giving {{2, 1}, {0, 3}}; the second finds nothing to change
// and returns done. The limit bounds the pivot search only; the row operations receive the whole
// matrix.
StepwiseTask::Outcome StepwiseTask::triangle_step(int limit, bool keep_determinant) {
    // An alias of current_, which take replaces, so each path returns straight after take, before
    // m is read again.
    const Matrix& m = current_;
    int p = 1;
    for (int c = 1; c <= limit_of(limit, m) && p <= m.rows(); ++c) {
        std::optional<bool> zero = zero_at(m, p, c);
        if (!zero) return Outcome::failed;
        if (*zero) {
            int below = 0;
            for (int r = p + 1; r <= m.rows() && below == 0; ++r) {
                std::optional<bool> z = zero_at(m, r, c);
                if (!z) return Outcome::failed;
                if (!*z) below = r;
            }
            // A column without a pivot at or below row p: the next column is tried on the same row.
            if (below == 0) continue;
            Matrix swapped = Calculator::swap_rows(m, p, below);
            bool taken =
                keep_determinant
                    ? take(calculator().multiply_row(swapped, p, "-1"),
                           workspace_.format("swap_sign_str", {decimal(p), decimal(below), decimal(p)}))
                    : take({swapped, {}}, workspace_.format("swap_str", {decimal(p), decimal(below)}));
            return taken ? Outcome::stepped : Outcome::failed;
        }
        for (int r = p + 1; r <= m.rows(); ++r) {
            std::optional<bool> z = zero_at(m, r, c);
            if (!z) return Outcome::failed;
            if (*z) continue;
            // The parentheses keep a value such as 1/2 together as one operand. The row operation
            // gets this expression, the explanation the quotient from divide.
            std::string factor = "-1*(" + m.value(r, c) + ")/(" + m.value(p, c) + ")";
            EngineAnswer shown = calculator().divide("-" + m.value(r, c), m.value(p, c));
            if (!shown.ok()) {
                fail(shown.error);
                return Outcome::failed;
            }
            std::string text = workspace_.format("sum_str2", {decimal(p), decimal(r), shown.value});
            return take(calculator().add_row_multiple(m, p, factor, r), text) ? Outcome::stepped
                                                                              : Outcome::failed;
        }
        ++p;
    }
    return Outcome::done;
}

// Needs the triangular form. Rows are taken from the bottom up: row i already has zeros in the
// pivot columns of the rows below it, so adding it upwards cannot undo what they cleared. {{2, 1},
// {0, 3}} gets -1/3 times row 2 added to row 1, giving {{2, 0}, {0, 3}}.
StepwiseTask::Outcome StepwiseTask::diagonal_step(int limit) {
    const Matrix& m = current_;
    for (int i = m.rows(); i >= 1; --i) {
        int c = pivot_column(m, i, limit);
        if (c < 0) return Outcome::failed;
        if (c == 0) continue;
        for (int r = i - 1; r >= 1; --r) {
            std::optional<bool> z = zero_at(m, r, c);
            if (!z) return Outcome::failed;
            if (*z) continue;
            EngineAnswer factor = calculator().divide("-" + m.value(r, c), m.value(i, c));
            if (!factor.ok()) {
                fail(factor.error);
                return Outcome::failed;
            }
            std::string text = workspace_.format("sum_str2", {decimal(i), decimal(r), factor.value});
            return take(calculator().add_row_multiple(m, i, factor.value, r), text) ? Outcome::stepped
                                                                                    : Outcome::failed;
        }
    }
    return Outcome::done;
}

// Divides a row by its pivot: (0, 4, 2) is multiplied by 1/4 and becomes (0, 1, 1/2). Rows without
// a pivot, or with a pivot of one, are passed over, which lets the scan end in done.
StepwiseTask::Outcome StepwiseTask::unit_step(int limit) {
    const Matrix& m = current_;
    for (int i = 1; i <= m.rows(); ++i) {
        int c = pivot_column(m, i, limit);
        if (c < 0) return Outcome::failed;
        if (c == 0) continue;
        std::optional<bool> one = one_at(m, i, c);
        if (!one) return Outcome::failed;
        if (*one) continue;
        EngineAnswer factor = calculator().divide("1", m.value(i, c));
        if (!factor.ok()) {
            fail(factor.error);
            return Outcome::failed;
        }
        std::string text = workspace_.format("sum_str", {decimal(i), factor.value});
        return take(calculator().multiply_row(m, i, factor.value), text) ? Outcome::stepped : Outcome::failed;
    }
    return Outcome::done;
}

namespace {

// Whether every value of the left `limit` columns that the predicate names is zero.
template <class Where>
bool zero_where(Calculator& calculator, const Matrix& m, int limit, Where where) {
    for (int i = 1; i <= m.rows(); ++i)
        for (int j = 1; j <= limit_of(limit, m); ++j) {
            if (!where(i, j)) continue;
            std::optional<bool> zero = calculator.is_zero(m.value(i, j));
            if (!zero || !*zero) return false;
        }
    return true;
}

bool upper_triangular(Calculator& c, const Matrix& m, int limit) {
    return zero_where(c, m, limit, [](int i, int j) { return i > j; });
}

bool diagonal(Calculator& c, const Matrix& m, int limit) {
    return zero_where(c, m, limit, [](int i, int j) { return i != j; });
}

// The row-reduced form of an augmented matrix: unique for matrices that differ by row operations, so equal
// forms prove the same inverse.
std::optional<Matrix> reduced_form(const Workspace& w, const Matrix& m, int limit) {
    // {{2, 4}, {1, 3}} goes to {{2, 4}, {0, 1}}, then {{2, 0}, {0, 1}}, then the unit matrix. The
    // judge named here plays no part, since no pupil's answer is set.
    TriangleMatrixTask triangle(w, false, TriangleMatrixTask::Judge::reduced_form, limit);
    triangle.set_source(m);
    DiagonalMatrixTask diagonal(w, limit);
    diagonal.set_source(triangle.get_result());
    OneMatrixTask unit(w, limit);
    unit.set_source(diagonal.get_result());
    Matrix reduced = unit.get_result();
    // Tested after all three runs, because the flags are set while the results are computed.
    if (triangle.failed() || diagonal.failed() || unit.failed()) return std::nullopt;
    return reduced;
}

std::optional<std::string> single_value(ComplexOperation& task) {
    Matrix m = task.get_result();
    if (task.failed() || m.rows() != 1 || m.columns() != 1) return std::nullopt;
    return m.value(1, 1);
}

std::optional<std::string> determinant_of(const Workspace& w, const Matrix& m) {
    DeterminantTask task(w);
    task.set_source(m);
    task.create_check_points();
    return single_value(task);
}

std::optional<std::string> rank_of(const Workspace& w, const Matrix& m) {
    RankTask task(w);
    task.set_source(m);
    task.create_check_points();
    return single_value(task);
}

}  // namespace

TriangleMatrixTask::TriangleMatrixTask(const Workspace& w, bool keep_determinant, Judge judge, int columns)
    : StepwiseTask(w, "triangle_matrix_exp0", "triangle_matrix_exp2"),
      keep_determinant_(keep_determinant),
      judge_(judge),
      columns_(columns) {}

StepwiseTask::Outcome TriangleMatrixTask::step() { return triangle_step(columns_, keep_determinant_); }

// Many triangular matrices can be right, so the answer is judged by a property it must share with
// the source, not by the expert's values. For {{2, 1}, {4, 5}} under Judge::determinant, {{2, 1},
// {0, 3}} is accepted: 2*3 = 2*5 - 1*4. An undecided comparison counts as wrong.
bool TriangleMatrixTask::is_correct(const Matrix& answer) {
    if (answer.rows() != source_.rows() || answer.columns() != source_.columns()) return false;
    if (!upper_triangular(calculator(), answer, columns_)) return false;
    std::optional<std::string> mine, expected;
    switch (judge_) {
        case Judge::determinant:
            mine = determinant_of(workspace_, answer);
            expected = determinant_of(workspace_, source_);
            break;
        case Judge::rank:
            mine = rank_of(workspace_, answer);
            expected = rank_of(workspace_, source_);
            break;
        case Judge::reduced_form: {
            std::optional<Matrix> a = reduced_form(workspace_, answer, columns_);
            std::optional<Matrix> b = reduced_form(workspace_, source_, columns_);
            return a && b && same_values(*a, *b);
        }
    }
    if (!mine || !expected) return false;
    std::optional<bool> same = calculator().same_value(*mine, *expected);
    return same && *same;
}

DiagonalMatrixTask::DiagonalMatrixTask(const Workspace& w, int columns)
    : StepwiseTask(w, "diagonal_matrix_exp0", "diagonal_matrix_exp2"), columns_(columns) {}

StepwiseTask::Outcome DiagonalMatrixTask::step() { return diagonal_step(columns_); }

// Rows may be scaled freely: (2, 0, 4) and (1, 0, 2) reduce to the same form. Zeros are required
// only within the column limit, but the reduced forms are compared at full width, so the
// right-hand part counts too.
bool DiagonalMatrixTask::is_correct(const Matrix& answer) {
    if (answer.rows() != source_.rows() || answer.columns() != source_.columns()) return false;
    if (!diagonal(calculator(), answer, columns_)) return false;
    std::optional<Matrix> a = reduced_form(workspace_, answer, columns_);
    std::optional<Matrix> b = reduced_form(workspace_, source_, columns_);
    return a && b && same_values(*a, *b);
}

OneMatrixTask::OneMatrixTask(const Workspace& w, int columns)
    : StepwiseTask(w, "one_matrix_exp0", "one_matrix_exp2"), columns_(columns) {}

StepwiseTask::Outcome OneMatrixTask::step() { return unit_step(columns_); }

bool OneMatrixTask::is_correct(const Matrix& answer) {
    if (answer.rows() != source_.rows() || answer.columns() != source_.columns()) return false;
    std::optional<Matrix> expected = reduced_form(workspace_, source_, columns_);
    return expected && same_values(answer, *expected);
}

StepwiseTask::Outcome WithOneMatrixTask::step() {
    int columns = current_.columns();
    Matrix m = current_;
    // The added right half becomes the unit matrix: with 2 columns, row 1 gets (1, 0) in columns 3
    // and 4.
    m.set_column_count(2 * columns);
    for (int i = 1; i <= m.rows(); ++i)
        for (int j = 1; j <= columns; ++j) m.set_value(i, columns + j, j == i ? "1" : "0");
    current_ = m;
    show_step(workspace_.text("with_one_matrix_exp1"), current_);
    return Outcome::stepped_last;
}

StepwiseTask::Outcome WithOutOneMatrixTask::step() {
    show_text(workspace_.text("inverse_matrix_exp1"));
    // Drops a left block as wide as the matrix is high; column 1 goes each time because the rest
    // move left. With 3 rows and 6 columns, the old columns 4 to 6 remain.
    for (int k = current_.rows(); k > 0; --k) current_.remove_column(1);
    show_step(workspace_.text("inverse_matrix_exp2"), current_);
    return Outcome::stepped_last;
}

StepwiseTask::Outcome MultyDiagonalItemsTask::step() {
    // The diagonal is laid out as one row for row_product: {{2, 1}, {0, 3}} gives (2, 3) and then
    // 6. There must be at least as many columns as rows.
    Matrix diagonal(1, current_.rows());
    for (int i = 1; i <= current_.rows(); ++i) diagonal.set_value(1, i, current_.value(i, i));
    MatrixAnswer product = calculator().row_product(diagonal);
    return take(product, workspace_.text("multy_diagonal_items_exp1")) ? Outcome::stepped_last
                                                                       : Outcome::failed;
}

// Deletes one zero row per call and scans afresh next time, since the rows below move up. The rows
// then left are counted, which is the rank only if the matrix came in row echelon form: {{1, 2},
// {0, 3}, {0, 0}} loses row 3 and ends as {{2}}.
StepwiseTask::Outcome WithOutNullLinesTask::step() {
    for (int k = 1; k <= current_.rows(); ++k) {
        std::optional<bool> zero = all_zero(calculator(), current_.row(k));
        if (!zero) {
            fail("no value in row " + decimal(k));
            return Outcome::failed;
        }
        if (!*zero) continue;
        if (current_.rows() == 1) {
            // The last row left is zero: the rank is 0.
            current_ = Matrix::from_rows({{"0"}});
            show_step(workspace_.text("rank_exp2"), current_);
            return Outcome::stepped_last;
        }
        current_.remove_row(k);
        show_step(workspace_.format("del_str", {decimal(k)}), current_);
        return Outcome::stepped;
    }
    current_ = Matrix::from_rows({{decimal(current_.rows())}});
    show_step(workspace_.text("rank_exp2"), current_);
    return Outcome::stepped_last;
}

StepwiseTask::Outcome RootsOfSystemTask::step() {
    if (kind_ == Kind::none) {
        show_text(workspace_.text("roots_exp4"));
        return Outcome::stepped_last;
    }
    int unknowns = current_.columns() - 1;
    // A phase with nothing to do passes to the next within the same call, so a visible step still
    // has something to show; phase_ keeps the place between calls.
    for (;;) {
        switch (phase_) {
            case Phase::triangle: {
                Outcome o = triangle_step(unknowns, false);
                if (o != Outcome::done) return o;
                phase_ = Phase::zero_rows;
                break;
            }
            case Phase::zero_rows:
                // The whole row is tested, right-hand side included: (0, 0, 5) stays, (0, 0, 0)
                // goes. A single remaining row is kept even if zero.
                for (int k = 1; k <= current_.rows() && current_.rows() > 1; ++k) {
                    std::optional<bool> zero = all_zero(calculator(), current_.row(k));
                    if (!zero) {
                        fail("no value in row " + decimal(k));
                        return Outcome::failed;
                    }
                    if (!*zero) continue;
                    current_.remove_row(k);
                    show_step(workspace_.format("del_str", {decimal(k)}), current_);
                    return Outcome::stepped;
                }
                phase_ = Phase::diagonal;
                break;
            case Phase::diagonal: {
                Outcome o = diagonal_step(unknowns);
                if (o != Outcome::done) return o;
                phase_ = Phase::unit;
                break;
            }
            case Phase::unit: {
                Outcome o = unit_step(unknowns);
                if (o != Outcome::done) return o;
                phase_ = Phase::answer;
                break;
            }
            case Phase::answer:
                if (kind_ == Kind::many) return general_solution();
                // Removing the columns of the unknowns leaves the right-hand side as the solution:
                // {{1, 0, 3}, {0, 1, 5}} becomes {{3}, {5}}.
                for (int k = unknowns; k > 0; --k) current_.remove_column(1);
                show_step(workspace_.text("roots_exp5"), current_);
                return Outcome::stepped_last;
        }
    }
}

// Expects the unit form, and writes each pivot unknown through the free ones: from the single row
// (1, 2, 5), x_2 is free and becomes "a", and x_1 becomes "5-2*a".
StepwiseTask::Outcome RootsOfSystemTask::general_solution() {
    int unknowns = current_.columns() - 1;
    std::vector<int> pivot_of_row(current_.rows() + 1, 0);
    std::vector<bool> is_pivot(unknowns + 1, false);
    for (int i = 1; i <= current_.rows(); ++i) {
        int c = pivot_column(current_, i, unknowns);
        if (c < 0) return Outcome::failed;
        pivot_of_row[i] = c;
        if (c > 0) is_pivot[c] = true;
    }
    // The free unknowns are the parameters a, a2, a3, ... in their order.
    std::vector<std::string> parameter(unknowns + 1);
    for (int j = 1, count = 0; j <= unknowns; ++j)
        if (!is_pivot[j]) parameter[j] = ++count == 1 ? "a" : "a" + decimal(count);
    Matrix solution(unknowns, 1);
    for (int j = 1; j <= unknowns; ++j)
        if (!is_pivot[j]) solution.set_value(j, 1, parameter[j]);
    for (int i = 1; i <= current_.rows(); ++i) {
        int c = pivot_of_row[i];
        if (c == 0) continue;
        // x_c = b_i - sum of r_ij * parameter_j: each coefficient comes from the engine, the text joins them.
        std::string constant = current_.value(i, unknowns + 1);
        std::optional<bool> constant_zero = zero_at(current_, i, unknowns + 1);
        if (!constant_zero) return Outcome::failed;
        std::string text = *constant_zero ? "" : constant;
        for (int j = 1; j <= unknowns; ++j) {
            // The other pivot columns hold 0 in this row, and its own pivot belongs to the unknown
            // being solved for.
            if (is_pivot[j]) continue;
            std::optional<bool> zero = zero_at(current_, i, j);
            if (!zero) return Outcome::failed;
            if (*zero) continue;
            EngineAnswer k = calculator().value_of("-1*(" + current_.value(i, j) + ")");
            if (!k.ok()) {
                fail(k.error);
                return Outcome::failed;
            }
            // The sign is split off to serve as the joining operator, so "5" and "-2" give
            // "5-2*a", not "5+-2*a". A positive first term gets no sign, and a magnitude of 1 is
            // left out.
            bool negative = k.value.front() == '-';
            std::string magnitude = negative ? k.value.substr(1) : k.value;
            if (!text.empty() || negative) text += negative ? "-" : "+";
            text += (magnitude == "1" ? "" : magnitude + "*") + parameter[j];
        }
        solution.set_value(c, 1, text.empty() ? "0" : text);
    }
    current_ = solution;
    show_step(workspace_.text("roots_general"), current_);
    return Outcome::stepped_last;
}

// Finds the characteristic polynomial by interpolation. det(A - x*I) is (-1)^n * x^n plus a
// remainder with n unknown coefficients, which its values at x = 1..n determine. For {{2, 0}, {0,
// 3}} the determinants are 2 and 0 and the remainders 1 and -4; the answer (6, -5) stands for 6 -
// 5x + x^2. The output starts with the constant and omits the leading coefficient.
StepwiseTask::Outcome InterpolationMatrixTask::step() {
    const Matrix a = current_;
    int n = a.rows();
    if (n != a.columns()) {
        show_text(workspace_.text("determinant_exp1"));
        return Outcome::stepped_last;
    }
    auto value = [this](const std::string& request) -> std::optional<std::string> {
        EngineAnswer answer = calculator().evaluate(request);
        if (!answer.ok()) {
            fail(answer.error);
            return std::nullopt;
        }
        return clean_result(answer.value);
    };
    Matrix vandermonde(n, n);
    Matrix values(n, 1);
    for (int m = 1; m <= n; ++m) {
        // Row m holds the powers m^0 to m^(n-1); the nodes 1..n differ, so the matrix has an
        // inverse.
        vandermonde.set_value(m, 1, "1");
        for (int i = 2; i <= n; ++i) {
            std::optional<std::string> power = value(decimal(m) + "^!" + decimal(i - 1));
            if (!power) return Outcome::failed;
            vandermonde.set_value(m, i, *power);
        }
        Matrix shifted = a;
        for (int d = 1; d <= n; ++d) {
            std::optional<std::string> v = value("(" + normalize(a.value(d, d)) + ")-!" + decimal(m));
            if (!v) return Outcome::failed;
            shifted.set_value(d, d, *v);
        }
        std::optional<std::string> t = determinant_of(workspace_, shifted);
        if (!t) {
            fail("no determinant");
            return Outcome::failed;
        }
        std::string p = decimal(m) + "^!" + decimal(n);
        // Takes the leading term out of the determinant: it is -m^n for odd n, hence the plus, and
        // +m^n for even n, hence the minus.
        std::optional<std::string> r =
            value("(" + normalize(*t) + ")" + (n % 2 == 1 ? "+!" : "-!") + "(" + p + ")");
        if (!r) return Outcome::failed;
        values.set_value(m, 1, *r);
    }
    InversMatrixTask inverse(workspace_);
    inverse.set_source(vandermonde);
    inverse.create_check_points();
    Matrix inverted = inverse.get_result();
    if (inverse.failed()) {
        failed_ = finished_ = true;
        return Outcome::failed;
    }
    return take(calculator().multiply_matrices(inverted, values), workspace_.text("xarakter_exp1"))
               ? Outcome::stepped_last
               : Outcome::failed;
}

}  // namespace morvena
