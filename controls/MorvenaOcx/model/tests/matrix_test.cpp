// The matrix as a table of texts: sizes, moves of rows and columns, values outside the matrix.
#include "matrix.h"

#include <gtest/gtest.h>

namespace morvena {
namespace {

// All six values differ, so a cell that lands in the wrong place cannot go unnoticed.
Matrix two_by_three() { return Matrix::from_rows({{"1", "2", "3"}, {"4", "5", "6"}}); }

TEST(Matrix, NewMatrixIsOneByOneHoldingZeroOverOne) {
    Matrix m;
    EXPECT_EQ(m.rows(), 1);
    EXPECT_EQ(m.columns(), 1);
    EXPECT_EQ(m.value(1, 1), "0/1");
    EXPECT_FALSE(m.is_zero_row(1));  // only the text "0" counts here
    // A size of zero is not taken over: the matrix keeps at least one row.
    m.set_size(0, 0);
    EXPECT_EQ(m.rows(), 1);
    m.set_size(2, 3);
    EXPECT_EQ(m.value(2, 3), "0/1");
    m.set_name("A");
    EXPECT_EQ(m.caption(), "Ім'я матриці -A. Розмірність -2x3");
}

// Transposes a copy and keeps the first matrix for comparison. Positions count from 1, and the
// value at (i, j) must turn up at (j, i).
TEST(Matrix, TransposeSwapsPositionsAndTwiceGivesTheFirst) {
    Matrix m = two_by_three();
    Matrix t = m;
    t.transpose();
    ASSERT_EQ(t.rows(), 3);
    ASSERT_EQ(t.columns(), 2);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(t.value(j, i), m.value(i, j));
    t.transpose();
    EXPECT_TRUE(t.is_equal(m));
}

TEST(Matrix, ValuesOutsideTheMatrixAreLeftAlone) {
    Matrix m = Matrix::from_rows({{"1", "2"}, {"3", "4"}});
    std::string kept = "kept";
    // The return value tells that row 5 does not exist, and the caller's string keeps its old
    // content.
    EXPECT_FALSE(m.get_value(5, 1, kept));
    EXPECT_EQ(kept, "kept");
    // Row 0 lies outside as well, because positions start at 1.
    m.set_value(0, 1, "x");
    m.set_value(3, 3, "x");
    EXPECT_TRUE(m.is_equal(Matrix::from_rows({{"1", "2"}, {"3", "4"}})));
}

TEST(Matrix, RowAndColumnMoves) {
    Matrix m = two_by_three();
    // The row swap gives 4 5 6 over 1 2 3; swapping columns 1 and 3 then gives 6 5 4 over 3 2 1.
    m.swap_rows(1, 2);
    m.swap_columns(1, 3);
    EXPECT_TRUE(m.is_equal(Matrix::from_rows({{"6", "5", "4"}, {"3", "2", "1"}})));
    // New rows and columns take the given position, push the rest on and are filled with "0/1".
    m.insert_row(2);
    m.insert_column(1);
    EXPECT_TRUE(m.is_equal(
        Matrix::from_rows({{"0/1", "6", "5", "4"}, {"0/1", "0/1", "0/1", "0/1"}, {"0/1", "3", "2", "1"}})));
    m.remove_row(2);
    m.remove_column(1);
    EXPECT_TRUE(m.is_equal(Matrix::from_rows({{"6", "5", "4"}, {"3", "2", "1"}})));
    // Shrinking cuts from the end, so the upper left part "6", "5" remains.
    m.set_row_count(1);
    m.set_column_count(2);
    EXPECT_TRUE(m.is_equal(Matrix::from_rows({{"6", "5"}})));
    m.remove_row(1);  // the last row stays
    EXPECT_EQ(m.rows(), 1);
}

// "0/1" has the value zero but is another text than "0", so it neither makes a zero row nor equals
// "0". A row outside the matrix is no zero row either.
TEST(Matrix, ZeroRowsAndEqualityAreTextual) {
    Matrix m = Matrix::from_rows({{"0", "0"}, {"0", "0/1"}});
    EXPECT_TRUE(m.is_zero_row(1));
    EXPECT_FALSE(m.is_zero_row(2));
    EXPECT_FALSE(m.is_zero_row(3));
    EXPECT_FALSE(m.is_equal(Matrix::from_rows({{"0", "0"}, {"0", "0"}})));
    EXPECT_FALSE(m.is_equal(Matrix::from_rows({{"0", "0"}})));
}

}  // namespace
}  // namespace morvena
