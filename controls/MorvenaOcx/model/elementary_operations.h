// The elementary operations that the pupil applies on the draft pad. Each is set up with its operands,
// executed once, and outputs the new matrix, or a red explanation when it is refused or the engine fails.
#pragma once

#include <string>

#include "task.h"

namespace morvena {

class PrimitiveOperation : public Task {
  public:
    using Task::Task;

  protected:
    // Shows the matrix, or the failure in red.
    void show(const MatrixAnswer& answer);
};

// target row := target row + factor * source row
class AddLinesOperation : public PrimitiveOperation {
  public:
    AddLinesOperation(const Workspace& w, const Matrix& m, int source_row, std::string factor,
                      int target_row);
    void execute() override;

  private:
    int source_row_, target_row_;
    std::string factor_;
};

// row := factor * row
class MultyLineOperation : public PrimitiveOperation {
  public:
    MultyLineOperation(const Workspace& w, const Matrix& m, int row, std::string factor);
    void execute() override;

  private:
    int row_;
    std::string factor_;
};

class ChangeLineOperation : public PrimitiveOperation {
  public:
    ChangeLineOperation(const Workspace& w, const Matrix& m, int a, int b);
    void execute() override;

  private:
    int a_, b_;
};

class ChangeColumnsOperation : public PrimitiveOperation {
  public:
    ChangeColumnsOperation(const Workspace& w, const Matrix& m, int a, int b);
    void execute() override;

  private:
    int a_, b_;
};

// A new row (column) of "0" at the position.
class InsertLineOperation : public PrimitiveOperation {
  public:
    InsertLineOperation(const Workspace& w, const Matrix& m, int row);
    void execute() override;

  private:
    int row_;
};

class InsertColumnOperation : public PrimitiveOperation {
  public:
    InsertColumnOperation(const Workspace& w, const Matrix& m, int column);
    void execute() override;

  private:
    int column_;
};

// Only a row (column) whose every value is zero, as the engine judges it, is deleted; otherwise the red
// explanation "deny_delete_line" ("deny_delete_column").
class DeleteLineOperation : public PrimitiveOperation {
  public:
    DeleteLineOperation(const Workspace& w, const Matrix& m, int row);
    void execute() override;

  private:
    int row_;
};

class DeleteColumnOperation : public PrimitiveOperation {
  public:
    DeleteColumnOperation(const Workspace& w, const Matrix& m, int column);
    void execute() override;

  private:
    int column_;
};

// The two-matrix operations read the matrices they are given, which must outlive them.
class AddMatrixOperation : public PrimitiveOperation {
  public:
    AddMatrixOperation(const Workspace& w, const Matrix& m1, const Matrix& m2);
    void execute() override;

  private:
    const Matrix& m1_;
    const Matrix& m2_;
};

class MultyplyMatrixOperation : public PrimitiveOperation {
  public:
    MultyplyMatrixOperation(const Workspace& w, const Matrix& m1, const Matrix& m2);
    void execute() override;

  private:
    const Matrix& m1_;
    const Matrix& m2_;
};

class GetTransponMatrixOperation : public PrimitiveOperation {
  public:
    GetTransponMatrixOperation(const Workspace& w, const Matrix& m);
    void execute() override;
};

// Whether every value is zero as the engine judges it; nothing when it cannot tell.
std::optional<bool> all_zero(Calculator& calculator, const std::vector<std::string>& values);

}  // namespace morvena
