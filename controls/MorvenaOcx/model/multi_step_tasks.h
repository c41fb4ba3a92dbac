// The matrix tasks that a task XML names, each a chain of check points solved by the expert: the
// determinant, the rank, the inverse, a linear system and the characteristic polynomial.
#pragma once

#include "complex_operation.h"
#include "expert_subtasks.h"

namespace morvena {

// Every multi-step task creates its check points on its source, which it must have by then.
class MultiStepTask : public ComplexOperation {
  public:
    using ComplexOperation::ComplexOperation;

  protected:
    // Adds the sub-task with its source, this task's calculator and this task's output.
    void add(const std::string& caption_key, std::unique_ptr<ComplexOperation> task, const Matrix& source);
    // A source that is not square ends the task at once with the text, every check point wrong.
    bool refuse_unless_square(const std::string& text_key);
};

class DeterminantTask : public MultiStepTask {
  public:
    using MultiStepTask::MultiStepTask;
    void create_check_points() override;

  protected:
    std::string intro_key() const override { return "determinant_exp0"; }
    void check_before_intro() override { refuse_unless_square("determinant_exp1"); }
};

class RankTask : public MultiStepTask {
  public:
    using MultiStepTask::MultiStepTask;
    void create_check_points() override;

  protected:
    std::string intro_key() const override { return "rank_exp0"; }
};

// The inverse by [A | E] brought to [E | A^-1]; a matrix is invertible only when its determinant is a
// number other than zero.
class InversMatrixTask : public MultiStepTask {
  public:
    using MultiStepTask::MultiStepTask;
    void create_check_points() override;

  protected:
    std::string intro_key() const override { return "inverse_matrix_exp0"; }
    void check_before_intro() override;

  private:
    bool invertible_ = false;
};

// The augmented matrix of a linear system: the ranks of its coefficient part and of itself decide the kind
// of solution, then the roots follow.
class SystemLinearTask : public MultiStepTask {
  public:
    using MultiStepTask::MultiStepTask;
    void create_check_points() override;

  protected:
    std::string intro_key() const override { return "system_exp0"; }
    void before_check_point(std::size_t i) override;
    void after_check_point(std::size_t i) override;
    bool passes_result(std::size_t) const override { return false; }

  private:
    int coefficient_rank_ = 0;
    int augmented_rank_ = 0;
    RootsOfSystemTask::Kind kind_ = RootsOfSystemTask::Kind::none;
};

class XarakterTask : public MultiStepTask {
  public:
    using MultiStepTask::MultiStepTask;
    void create_check_points() override;

  protected:
    std::string intro_key() const override { return "xarakter_exp0"; }
    void check_before_intro() override { refuse_unless_square("determinant_exp1"); }
};

}  // namespace morvena
