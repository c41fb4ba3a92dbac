/*
 * Stores the table as one flat vector, row after row, and reshapes it by moving element texts.
 * Each change of shape must leave values_ with exactly rows_ * columns_ entries, because at()
 * computes its index from columns_ and checks no bounds. The public methods therefore test their
 * positions first, and those that resize or remove refuse to go below one row or column.
 */
#include "matrix.h"

#include <utility>

namespace morvena {

Matrix::Matrix(int rows, int columns) { set_size(rows, columns); }

Matrix Matrix::from_rows(const std::vector<std::vector<std::string>>& rows) {
    // The first row decides the width. With no rows the size is (0, 0), which set_size ignores, so
    // the result is the default 1 by 1 matrix.
    Matrix m(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    for (int i = 1; i <= m.rows(); ++i)
        for (int j = 1; j <= m.columns() && j <= static_cast<int>(rows[i - 1].size()); ++j)
            m.set_value(i, j, rows[i - 1][j - 1]);
    return m;
}

void Matrix::set_size(int rows, int columns) {
    if (rows > 0) set_row_count(rows);
    if (columns > 0) set_column_count(columns);
}

void Matrix::set_row_count(int rows) {
    if (rows < 1) return;
    // Rows lie one after another, so a new row count only adds or cuts values at the end of the
    // vector.
    values_.resize(static_cast<std::size_t>(rows) * columns_, kNewValue);
    rows_ = rows;
}

void Matrix::set_column_count(int columns) {
    if (columns < 1) return;
    // A new width shifts every row after the first, so the values are copied into a fresh vector:
    // going from 2 to 3 columns, value (2, 1) moves from index 2 to 3. columns_ changes last
    // because at() still needs the old width.
    std::vector<std::string> values(static_cast<std::size_t>(rows_) * columns, kNewValue);
    for (int i = 1; i <= rows_; ++i)
        for (int j = 1; j <= columns && j <= columns_; ++j) values[(i - 1) * columns + (j - 1)] = at(i, j);
    values_ = std::move(values);
    columns_ = columns;
}

void Matrix::insert_row(int i) {
    // Position rows_ + 1 is allowed and appends a row.
    if (i < 1 || i > rows_ + 1) return;
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(i - 1) * columns_, columns_, kNewValue);
    ++rows_;
}

void Matrix::insert_column(int j) {
    if (j < 1 || j > columns_ + 1) return;
    // The bottom row goes first so that the offsets of the rows above stay valid. In a 2 by 2
    // matrix, a new first column is inserted at index 2, then at 0; the other way round, index 2
    // would already have shifted.
    for (int i = rows_; i >= 1; --i)
        values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(i - 1) * columns_ + (j - 1), kNewValue);
    ++columns_;
}

void Matrix::remove_row(int i) {
    if (i < 1 || i > rows_ || rows_ == 1) return;
    auto first = values_.begin() + static_cast<std::ptrdiff_t>(i - 1) * columns_;
    values_.erase(first, first + columns_);
    --rows_;
}

void Matrix::remove_column(int j) {
    if (j < 1 || j > columns_ || columns_ == 1) return;
    // Bottom row first here too, as each erase shifts everything behind it.
    for (int i = rows_; i >= 1; --i)
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(i - 1) * columns_ + (j - 1));
    --columns_;
}

void Matrix::swap_rows(int a, int b) {
    // Column 1 exists in every row, so this tests the row numbers alone.
    if (!inside(a, 1) || !inside(b, 1)) return;
    for (int j = 1; j <= columns_; ++j) std::swap(at(a, j), at(b, j));
}

void Matrix::swap_columns(int a, int b) {
    if (!inside(1, a) || !inside(1, b)) return;
    for (int i = 1; i <= rows_; ++i) std::swap(at(i, a), at(i, b));
}

void Matrix::transpose() {
    std::vector<std::string> values(values_.size());
    // The new rows are rows_ long: in a 2 by 3 matrix, value (1, 3) moves from index 2 to index 4.
    for (int i = 1; i <= rows_; ++i)
        for (int j = 1; j <= columns_; ++j) values[(j - 1) * rows_ + (i - 1)] = std::move(at(i, j));
    values_ = std::move(values);
    std::swap(rows_, columns_);
}

bool Matrix::get_value(int i, int j, std::string& value) const {
    if (!inside(i, j)) return false;
    value = at(i, j);
    return true;
}

std::string Matrix::value(int i, int j) const { return inside(i, j) ? at(i, j) : std::string(); }

void Matrix::set_value(int i, int j, std::string value) {
    if (inside(i, j)) at(i, j) = std::move(value);
}

// Compares text, not numbers: a new row of "0/1" does not count as zero.
bool Matrix::is_zero_row(int i) const {
    if (!inside(i, 1)) return false;
    for (int j = 1; j <= columns_; ++j)
        if (at(i, j) != "0") return false;
    return true;
}

bool Matrix::is_equal(const Matrix& other) const {
    // "1/2" and "2/4" differ here, and the names and engine texts are not compared.
    return rows_ == other.rows_ && columns_ == other.columns_ && values_ == other.values_;
}

std::vector<std::string> Matrix::row(int i) const {
    std::vector<std::string> values;
    for (int j = 1; j <= columns_ && inside(i, j); ++j) values.push_back(at(i, j));
    return values;
}

std::vector<std::string> Matrix::column(int j) const {
    std::vector<std::string> values;
    for (int i = 1; i <= rows_ && inside(i, j); ++i) values.push_back(at(i, j));
    return values;
}

std::string Matrix::caption() const {
    return "Ім'я матриці -" + name_ + ". Розмірність -" + std::to_string(rows_) + "x" +
           std::to_string(columns_);
}

}  // namespace morvena
