/*
 * Applies one matrix operation per object: the constructor stores the operands, and execute
 * computes the new matrix and passes it to PrimitiveOperation::show, which keeps and outputs it or
 * explains the error. Arithmetic goes through the calculator object, whose answer may be an error,
 * while swaps, insertions and deletions call static Calculator functions and wrap the bare matrix
 * as an answer. Row and column numbers start at 1.
 */
#include "elementary_operations.h"

namespace morvena {

// The first value that is not zero, or that the engine cannot judge, settles the answer: "0", "5",
// "0" stops at "5" with false. An empty list gives false, so a row without values does not count
// as zero.
std::optional<bool> all_zero(Calculator& calculator, const std::vector<std::string>& values) {
    for (const std::string& value : values) {
        std::optional<bool> zero = calculator.is_zero(value);
        if (!zero || !*zero) return zero;
    }
    return !values.empty();
}

// result_ changes only on success; after an error it keeps what it held before.
void PrimitiveOperation::show(const MatrixAnswer& answer) {
    if (answer.ok()) {
        result_ = answer.matrix;
        output(answer.matrix);
    } else {
        explain_failure(answer.error);
    }
}

AddLinesOperation::AddLinesOperation(const Workspace& w, const Matrix& m, int source_row, std::string factor,
                                     int target_row)
    : PrimitiveOperation(w), source_row_(source_row), target_row_(target_row), factor_(std::move(factor)) {
    set_source(m);
}

void AddLinesOperation::execute() {
    show(calculator().add_row_multiple(source_, source_row_, factor_, target_row_));
}

MultyLineOperation::MultyLineOperation(const Workspace& w, const Matrix& m, int row, std::string factor)
    : PrimitiveOperation(w), row_(row), factor_(std::move(factor)) {
    set_source(m);
}

void MultyLineOperation::execute() { show(calculator().multiply_row(source_, row_, factor_)); }

ChangeLineOperation::ChangeLineOperation(const Workspace& w, const Matrix& m, int a, int b)
    : PrimitiveOperation(w), a_(a), b_(b) {
    set_source(m);
}

void ChangeLineOperation::execute() { show({Calculator::swap_rows(source_, a_, b_), {}}); }

ChangeColumnsOperation::ChangeColumnsOperation(const Workspace& w, const Matrix& m, int a, int b)
    : PrimitiveOperation(w), a_(a), b_(b) {
    set_source(m);
}

void ChangeColumnsOperation::execute() { show({Calculator::swap_columns(source_, a_, b_), {}}); }

InsertLineOperation::InsertLineOperation(const Workspace& w, const Matrix& m, int row)
    : PrimitiveOperation(w), row_(row) {
    set_source(m);
}

void InsertLineOperation::execute() {
    Matrix m = Calculator::insert_row(source_, row_);
    // Zeros are written only if a row was really added; with an unchanged row count, writing to
    // row_ would overwrite existing values.
    if (m.rows() > source_.rows())
        for (int j = 1; j <= m.columns(); ++j) m.set_value(row_, j, "0");
    show({m, {}});
}

InsertColumnOperation::InsertColumnOperation(const Workspace& w, const Matrix& m, int column)
    : PrimitiveOperation(w), column_(column) {
    set_source(m);
}

void InsertColumnOperation::execute() {
    Matrix m = Calculator::insert_column(source_, column_);
    // As for rows: a matrix that did not grow is shown as it came back.
    if (m.columns() > source_.columns())
        for (int i = 1; i <= m.rows(); ++i) m.set_value(i, column_, "0");
    show({m, {}});
}

DeleteLineOperation::DeleteLineOperation(const Workspace& w, const Matrix& m, int row)
    : PrimitiveOperation(w), row_(row) {
    set_source(m);
}

void DeleteLineOperation::execute() {
    std::optional<bool> zero = all_zero(calculator(), source_.row(row_));
    // A row that the engine cannot judge is refused like a nonzero one, and result_ is left alone.
    if (zero && *zero)
        show({Calculator::delete_row(source_, row_), {}});
    else
        explain(workspace_.text("deny_delete_line"), kRefusalRed);
}

DeleteColumnOperation::DeleteColumnOperation(const Workspace& w, const Matrix& m, int column)
    : PrimitiveOperation(w), column_(column) {
    set_source(m);
}

void DeleteColumnOperation::execute() {
    std::optional<bool> zero = all_zero(calculator(), source_.column(column_));
    if (zero && *zero)
        show({Calculator::delete_column(source_, column_), {}});
    else
        explain(workspace_.text("deny_delete_column"), kRefusalRed);
}

// The operands stay references and source_ is not set, so execute reads both matrices as they are
// at that moment.
AddMatrixOperation::AddMatrixOperation(const Workspace& w, const Matrix& m1, const Matrix& m2)
    : PrimitiveOperation(w), m1_(m1), m2_(m2) {}

void AddMatrixOperation::execute() { show(calculator().add_matrices(m1_, m2_)); }

MultyplyMatrixOperation::MultyplyMatrixOperation(const Workspace& w, const Matrix& m1, const Matrix& m2)
    : PrimitiveOperation(w), m1_(m1), m2_(m2) {}

void MultyplyMatrixOperation::execute() { show(calculator().multiply_matrices(m1_, m2_)); }

GetTransponMatrixOperation::GetTransponMatrixOperation(const Workspace& w, const Matrix& m)
    : PrimitiveOperation(w) {
    set_source(m);
}

void GetTransponMatrixOperation::execute() {
    // A copy is transposed, so source_ keeps its shape.
    Matrix m = source_;
    m.transpose();
    show({m, {}});
}

}  // namespace morvena
