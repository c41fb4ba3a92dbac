// The sub-tasks behind the check points: small solvers that bring a matrix into a form step by step
// (triangular, diagonal, unit), append or drop the unit matrix, multiply the diagonal, remove zero rows,
// find the roots of a linear system or the characteristic polynomial. Each shows every step as an
// explanation followed by the new matrix; a visible call performs one step, a silent call all of them.
#pragma once

#include <string>

#include "complex_operation.h"

namespace morvena {

// The base of the sub-tasks: step() performs one step on the current matrix.
class StepwiseTask : public ComplexOperation {
  public:
    enum class Outcome { stepped, stepped_last, done, failed };

    StepwiseTask(const Workspace& w, std::string intro_key, std::string closing_key)
        : ComplexOperation(w), intro_key_(std::move(intro_key)), closing_key_(std::move(closing_key)) {}

    void expert_step() override;
    // A silent run from the source that leaves the progress of the visible steps as it was.
    void execute() override;

  protected:
    virtual Outcome step() = 0;
    // The progress of a sub-task that keeps phases, saved around a silent run; restart() begins anew.
    virtual int progress() const { return 0; }
    virtual void set_progress(int) {}
    virtual void restart() {}

    // One step of each reduction on the left `limit` columns (all when 0).
    Outcome triangle_step(int limit, bool keep_determinant);
    Outcome diagonal_step(int limit);
    Outcome unit_step(int limit);
    // Whether value (i, j) of the current matrix is zero or one; a failure ends the task.
    std::optional<bool> zero_at(const Matrix& m, int i, int j);
    std::optional<bool> one_at(const Matrix& m, int i, int j);
    // The first column up to `limit` whose value in row i is not zero; 0 when there is none, -1 on failure.
    int pivot_column(const Matrix& m, int i, int limit);
    // Takes the engine's matrix as the current one and shows it; false (the task failed) without one.
    bool take(const MatrixAnswer& answer, const std::string& text);

  private:
    std::string intro_key_, closing_key_;
    bool intro_shown_ = false;
};

// Brings the left `columns` columns (all when 0) into row echelon form by row operations. Rows are
// exchanged when a pivot is zero; with `keep_determinant` the exchanged pivot row also changes its sign, so
// that the product of the diagonal stays the determinant.
class TriangleMatrixTask : public StepwiseTask {
  public:
    enum class Judge { determinant, rank, reduced_form };
    TriangleMatrixTask(const Workspace& w, bool keep_determinant, Judge judge, int columns = 0);
    // Right when the answer has the form and the invariant its task needs: the same determinant, the same
    // rank, or the same reduced form.
    bool is_correct(const Matrix& answer) override;

  protected:
    Outcome step() override;

  private:
    bool keep_determinant_;
    Judge judge_;
    int columns_;
};

// Clears the values above the pivots, bottom row first; a row without a pivot is passed over.
class DiagonalMatrixTask : public StepwiseTask {
  public:
    DiagonalMatrixTask(const Workspace& w, int columns = 0);
    bool is_correct(const Matrix& answer) override;

  protected:
    Outcome step() override;

  private:
    int columns_;
};

// Divides every row by its pivot.
class OneMatrixTask : public StepwiseTask {
  public:
    OneMatrixTask(const Workspace& w, int columns = 0);
    bool is_correct(const Matrix& answer) override;

  protected:
    Outcome step() override;

  private:
    int columns_;
};

class WithOneMatrixTask : public StepwiseTask {
  public:
    explicit WithOneMatrixTask(const Workspace& w) : StepwiseTask(w, "with_one_matrix_exp0", {}) {}

  protected:
    Outcome step() override;
};

class WithOutOneMatrixTask : public StepwiseTask {
  public:
    explicit WithOutOneMatrixTask(const Workspace& w) : StepwiseTask(w, {}, {}) {}

  protected:
    Outcome step() override;
};

class MultyDiagonalItemsTask : public StepwiseTask {
  public:
    explicit MultyDiagonalItemsTask(const Workspace& w)
        : StepwiseTask(w, "multy_diagonal_items_exp0", "multy_diagonal_items_exp2") {}

  protected:
    Outcome step() override;
};

// Removes the zero rows one per step; ends with a 1 by 1 matrix holding the number of rows left.
class WithOutNullLinesTask : public StepwiseTask {
  public:
    explicit WithOutNullLinesTask(const Workspace& w) : StepwiseTask(w, "rank_exp1", {}) {}

  protected:
    Outcome step() override;
};

// The roots of an augmented matrix by the kind of its solution: none (0), one (1) or infinitely many (2).
// It swaps rows only and never pivots on the constants column; a unique solution ends as the column of
// the values, a general one as the column of the unknowns in the free parameters a, a2, ...
class RootsOfSystemTask : public StepwiseTask {
  public:
    enum class Kind { none = 0, one = 1, many = 2 };
    explicit RootsOfSystemTask(const Workspace& w) : StepwiseTask(w, {}, {}) {}
    void set_kind(Kind kind) { kind_ = kind; }

  protected:
    Outcome step() override;
    int progress() const override { return static_cast<int>(phase_); }
    void set_progress(int p) override { phase_ = static_cast<Phase>(p); }
    void restart() override { phase_ = Phase::triangle; }

  private:
    enum class Phase { triangle, zero_rows, diagonal, unit, answer };
    Outcome general_solution();

    Kind kind_ = Kind::none;
    Phase phase_ = Phase::triangle;
};

// The coefficients of det(A - tE) at t^0 .. t^(n-1), by interpolation: the values at t = 1..n are
// determinants, solved for the coefficients through the inverse of the Vandermonde matrix (V^-1 * R).
class InterpolationMatrixTask : public StepwiseTask {
  public:
    explicit InterpolationMatrixTask(const Workspace& w) : StepwiseTask(w, {}, {}) {}

  protected:
    Outcome step() override;
};

}  // namespace morvena
