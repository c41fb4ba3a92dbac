// The calculator against the built engine and the installed matrix.skein: the module's dialect and printed
// answers, the matrix operations, comparisons through the engine, and every failure as an error.
#include "calculator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "workspace_fixture.h"

namespace morvena::testing {
namespace {

using CalculatorTest = WorkspaceTest;

// Requests go to the engine as they are written here, without the Matrix helpers, so the table
// pins the request syntax and the flat, comma-separated form of the answers.
TEST_F(CalculatorTest, ModuleAnswersTheCalculatorsDialect) {
    ASSERT_TRUE(calculator->has_engine());
    // The right operand of *** is written as a list of columns, and the product comes back row by
    // row. In ((1, 2), (3, 4)) *** ((5, 7), (6, 8)) the first column is (5, 7), so the first value
    // is 1*5 + 2*7 = 19 and the second is 1*6 + 2*8 = 22.
    struct Case {
        const char* request;
        const char* value;  // "" when the request fails
        const char* error;
    } cases[] = {
        {"1/!2", "1/2", ""},
        {"(-1)/!2", "-1/2", ""},
        {"(2)/!(4)", "1/2", ""},
        {"(-1)/!3-!2", "-7/3", ""},
        {"2^!10+!(-3)*!4", "1012", ""},
        {"(2, 1)**!((-2))", "-4,-2", ""},
        {"(1, (-1)/!2)**!(2/!3)", "2/3,-1/3", ""},
        {"(1,2) +++ (3,(-5))", "4,-3", ""},
        {"((1,2),(3,4)) +++ ((1/!2,(-1)/!2),(1,1))", "3/2,3/2,4,5", ""},
        {"((1, 2), (3, 4)) *** ((5, 7), (6, 8))", "19,22,43,50", ""},
        {"((1,2),(3,4)) *** (5,6)", "17,39", ""},   // a right operand of one column
        {"(1,2) *** ((5,6),(7,8))", "17,23", ""},   // a left operand of one row
        {"(1,2,3) *** (3,4)", "3,4,6,8,9,12", ""},  // single rows times single columns
        {"5 *** 6", "30", ""},
        {"(2)-((1) * a)", "2-a", ""},  // the free parameter
        {"1/!0", "", "DIVISION_BY_ZERRO"},
        {"(1,2) +++ 3", "", "NORES"},  // operands that do not fit
        {"((1,2),(3,4)) *** (5,6,7)", "", "NORES"},
        {"task", "", "NORES"},  // a name of the module is no operand
        {"f(2)", "", "NORES"},
        {"", "", "NORES"},
    };
    // Both fields are compared for each request, so a failure must leave the value empty and a
    // success must leave the error empty.
    for (const Case& c : cases) {
        EngineAnswer answer = calculator->evaluate(c.request);
        EXPECT_EQ(answer.value, c.value) << c.request;
        EXPECT_EQ(answer.error, c.error) << c.request;
    }
}

TEST_F(CalculatorTest, MatrixOperationsComputeThroughTheEngine) {
    Matrix m = rows({{"2", "1"}, {"4", "3"}});
    // The arguments are the source row, the factor and the target row, counted from 1. The factor
    // may be an expression: -1*(4)/(2) is -2, so row 2 becomes 4 - 2*2 = 0 and 3 - 2*1 = 1.
    MatrixAnswer step = calculator->add_row_multiple(m, 1, "-1*(4)/(2)", 2);
    ASSERT_TRUE(step.ok()) << step.error;
    EXPECT_TRUE(step.matrix.is_equal(rows({{"2", "1"}, {"0", "1"}})));
    EXPECT_EQ(step.matrix.engine_text(), "((2,1),(0,1))");
    EXPECT_TRUE(m.is_equal(rows({{"2", "1"}, {"4", "3"}})));  // the operand stays

    // Row 2 of the untouched operand is (4, 3), and half of it negated is (-2, -3/2).
    MatrixAnswer scaled = calculator->multiply_row(m, 2, "-1/2");
    ASSERT_TRUE(scaled.ok()) << scaled.error;
    EXPECT_TRUE(scaled.matrix.is_equal(rows({{"2", "1"}, {"-2", "-3/2"}})));

    MatrixAnswer sum = calculator->add_matrices(m, rows({{"-2", "1/2"}, {"0", "-3"}}));
    ASSERT_TRUE(sum.ok()) << sum.error;
    EXPECT_TRUE(sum.matrix.is_equal(rows({{"0", "3/2"}, {"4", "0"}})));

    // Here both operands are ordinary row-wise matrices, unlike the column lists of the raw
    // requests. Row (1, 2, 3) meets columns (1, 0, 1) and (0, 1, -1) and gives 1 + 3 = 4 and 2 - 3
    // = -1.
    MatrixAnswer product = calculator->multiply_matrices(rows({{"1", "2", "3"}, {"4", "5", "6"}}),
                                                         rows({{"1", "0"}, {"0", "1"}, {"1", "-1"}}));
    ASSERT_TRUE(product.ok()) << product.error;
    EXPECT_TRUE(product.matrix.is_equal(rows({{"4", "-1"}, {"10", "-1"}})));

    MatrixAnswer column = calculator->multiply_matrices(m, rows({{"1"}, {"-1"}}));
    ASSERT_TRUE(column.ok()) << column.error;
    EXPECT_TRUE(column.matrix.is_equal(rows({{"1"}, {"1"}})));

    // A column times a row is the case where the inner size is 1: two rows and two columns come
    // out, with -2 * 1/2 = -1 in the last cell.
    MatrixAnswer outer = calculator->multiply_matrices(rows({{"1"}, {"-2"}}), rows({{"3", "1/2"}}));
    ASSERT_TRUE(outer.ok()) << outer.error;
    EXPECT_TRUE(outer.matrix.is_equal(rows({{"3", "1/2"}, {"-6", "-1"}})));

    // The product of the row's values, 2 * -3 * 1/2 = -3, is returned in cell (1, 1) of a matrix.
    MatrixAnswer diagonal = calculator->row_product(rows({{"2", "-3", "1/2"}}));
    ASSERT_TRUE(diagonal.ok()) << diagonal.error;
    EXPECT_EQ(diagonal.matrix.value(1, 1), "-3");

    EngineAnswer quotient = calculator->divide("1", "2");
    EXPECT_EQ(quotient.value, "1/2");
    // A doubled minus sign in an operand has to be read as a plus, so "--3" divided by 1 is 3.
    EXPECT_EQ(calculator->divide("--3", "1").value, "3");
    EXPECT_EQ(calculator->divide("1", "0").error, "DIVISION_BY_ZERRO");
}

TEST_F(CalculatorTest, FailuresAreErrorsNeverValues) {
    // A cell is text, so "1/0" can be stored without harm; the division fails once an operation
    // evaluates row 1.
    Matrix m = rows({{"1", "1/0"}, {"2", "3"}});
    MatrixAnswer failed = calculator->add_row_multiple(m, 1, "2", 2);
    EXPECT_EQ(failed.error, "DIVISION_BY_ZERRO");
    // The row number is judged ahead of the cells: this matrix holds "1/0" as well, yet the error
    // is about the row.
    EXPECT_EQ(calculator->multiply_row(m, 3, "2").error, "no such row");
    EXPECT_FALSE(calculator->add_matrices(m, rows({{"1"}})).ok());
    EXPECT_FALSE(calculator->multiply_matrices(m, rows({{"1", "2"}})).ok());
    // The name that fails as a bare request fails in the same way as the content of a cell.
    EXPECT_EQ(calculator->multiply_row(rows({{"1", "task"}}), 1, "2").error, "NORES");
    // A character the engine's code page lacks never reaches it.
    EngineAnswer unwritable = calculator->evaluate("1+!\u2153");
    EXPECT_EQ(unwritable.value, "");
    // Comparing from position 0 fixes the beginning of the message and leaves its remaining text
    // open.
    EXPECT_EQ(unwritable.error.rfind("the request cannot be written for the engine: ", 0), 0u)
        << unwritable.error;
}

// Operands the operation cannot take are refused before the engine sees them, each with its own error; those
// just inside the bounds are taken.
TEST_F(CalculatorTest, OperandsOutsideTheOperationAreRefusedAtItsBounds) {
    const Matrix m = rows({{"2", "1"}, {"4", "3"}});
    // The answers are computed while the table is built, before the first comparison. The constant
    // operand keeps the cases independent of each other.
    struct Case {
        const char* what;
        MatrixAnswer answer;
        const char* error;  // "" when the operation is taken
    } cases[] = {
        {"source row 0", calculator->add_row_multiple(m, 0, "2", 2), "no such row"},
        {"source row past the last", calculator->add_row_multiple(m, 3, "2", 2), "no such row"},
        {"target row 0", calculator->add_row_multiple(m, 1, "2", 0), "no such row"},
        {"target row past the last", calculator->add_row_multiple(m, 1, "2", 3), "no such row"},
        {"the last row onto the first", calculator->add_row_multiple(m, 2, "1", 1), ""},
        {"the first row onto the last", calculator->add_row_multiple(m, 1, "1", 2), ""},
        {"row 0 scaled", calculator->multiply_row(m, 0, "2"), "no such row"},
        {"a row past the last scaled", calculator->multiply_row(m, 3, "2"), "no such row"},
        {"the first row scaled", calculator->multiply_row(m, 1, "2"), ""},
        {"the last row scaled", calculator->multiply_row(m, 2, "2"), ""},
        {"a sum with fewer columns", calculator->add_matrices(m, rows({{"1"}, {"2"}})),
         "the matrices differ in size"},
        {"a sum with fewer rows", calculator->add_matrices(m, rows({{"1", "2"}})),
         "the matrices differ in size"},
        {"a product whose rows do not meet the columns", calculator->multiply_matrices(m, rows({{"1", "2"}})),
         "the matrices do not fit for a product"},
        {"a product of a row and a column of three",
         calculator->multiply_matrices(rows({{"1", "2", "3"}}), m), "the matrices do not fit for a product"},
    };
    // For the accepted cases an empty error is the whole check; the resulting matrices are not
    // compared here.
    for (const Case& c : cases) EXPECT_EQ(c.answer.error, c.error) << c.what;
}

// The comparison has three outcomes. "2/4" and "1/2" are the same number despite different text,
// whereas "1/0" is no number, so the answer is empty and not false.
TEST_F(CalculatorTest, ValuesAreComparedAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<bool> same;
    } cases[] = {
        {"2/4", "1/2", true},       {"0/1", "0", true},
        {"-0", "0", true},          {"3", "3", true},
        {"1", "2", false},          {"-1/2", "1/2", false},
        {"1/0", "0", std::nullopt}, {"NORES", "0", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(calculator->same_value(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(calculator->is_zero("0/1"), true);
}

TEST(CalculatorWithoutEngine, EveryRequestFailsCleanly) {
    std::vector<std::string> log;
    // The folder does not exist, so loading fails in the constructor, which reports it through the
    // log callback and does not throw.
    Calculator calculator("/nonexistent/engine", [&](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(calculator.has_engine());
    // Exactly one line is expected, and the assertion also protects the access to log[0] below.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("Не удалось загрузить ovrm.so", 0), 0u) << log[0];
    EXPECT_EQ(calculator.evaluate("1+!1").error, Calculator::kNoEngine);
    EXPECT_EQ(calculator.divide("1", "2").error, Calculator::kNoEngine);
    // The two values are equal, but without an engine nothing can be decided, so the answer is
    // empty.
    EXPECT_EQ(calculator.same_value("1/2", "2/4"), std::nullopt);
    EXPECT_FALSE(calculator.add_row_multiple(rows({{"1"}, {"2"}}), 1, "2", 2).ok());
}

TEST(CalculatorLifetime, EachCalculatorOwnsAndDestroysItsEngine) {
    // Under the leak checker an engine left behind by a destroyed calculator fails the run; the engine
    // finds its files without the current folder changing.
    std::filesystem::path folder = std::filesystem::current_path();
    // Repeating the cycle shows that a new engine can be loaded after the previous one was
    // destroyed. Each round also computes 1/2 + 1/3 = 5/6 to prove that its engine works.
    for (int i = 0; i < 3; ++i) {
        Calculator calculator(ENGINE_FOLDER, {});
        ASSERT_TRUE(calculator.has_engine());
        EXPECT_EQ(calculator.evaluate("1/!2+!1/!3").value, "5/6");
        EXPECT_EQ(std::filesystem::current_path(), folder);
    }
}

}  // namespace
}  // namespace morvena::testing
