// A matrix of the workspace: a rectangular table of element texts, exactly as typed, read from a task or
// printed by the engine ("0", "-3", "1/2"). The model never computes with them; the calculator does.
#pragma once

#include <string>
#include <vector>

namespace morvena {

class Matrix {
  public:
    // A new matrix is 1 by 1 holding "0/1", as new elements are.
    Matrix() = default;
    Matrix(int rows, int columns);
    // Rows of values; every row must have the same length.
    static Matrix from_rows(const std::vector<std::vector<std::string>>& rows);

    static constexpr const char* kNewValue = "0/1";

    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // Positive counts only: SetSize (0, 0) changes nothing.
    void set_size(int rows, int columns);
    void set_row_count(int rows);
    void set_column_count(int columns);
    // 1-based positions; a position outside the matrix changes nothing.
    void insert_row(int i);
    void insert_column(int j);
    void remove_row(int i);
    void remove_column(int j);
    void swap_rows(int a, int b);
    void swap_columns(int a, int b);
    void transpose();

    // The value at (i, j), 1-based; false and `value` untouched outside the matrix.
    bool get_value(int i, int j, std::string& value) const;
    // The value, or an empty text outside the matrix.
    std::string value(int i, int j) const;
    void set_value(int i, int j, std::string value);

    // Every value of row i is the text "0".
    bool is_zero_row(int i) const;
    // Same size and every value equal as text.
    bool is_equal(const Matrix& other) const;
    std::vector<std::string> row(int i) const;
    std::vector<std::string> column(int j) const;

    // The hint of the matrix: "Ім'я матриці -<name>. Розмірність -<rows>x<columns>".
    std::string caption() const;
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& engine_text() const { return engine_text_; }
    void set_engine_text(std::string text) { engine_text_ = std::move(text); }

  private:
    bool inside(int i, int j) const { return i >= 1 && i <= rows_ && j >= 1 && j <= columns_; }
    std::string& at(int i, int j) { return values_[(i - 1) * columns_ + (j - 1)]; }
    const std::string& at(int i, int j) const { return values_[(i - 1) * columns_ + (j - 1)]; }

    int rows_ = 1;
    int columns_ = 1;
    std::vector<std::string> values_{kNewValue};
    std::string name_;
    std::string engine_text_;
};

}  // namespace morvena
