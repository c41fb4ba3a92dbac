/*
 * Feeds division and remainder terms, written as text, to three entry points and compares the
 * status and the printed result with tables. gl_div yields a quotient, gl_node a remainder cut
 * down to its essential part, and glalgebra_mod the same remainder for operands that may be
 * fractions. Status 1 goes with a term replaced by its result, status -1 with an unchanged term
 * and an error message.
 */
#include "polynomial_forms.h"
#include "polynomials/polynomial_fixture.h"

namespace ovr::testing {
namespace {

using DivisionTest = PolynomialTest;

struct Case {
    const char* term;
    const char* expected;
};

// Coefficients are divided as rationals, so 2x^2 + 2x by 4x gives x/2 + 1/2 and not a refusal. A
// quotient that is a number is written as a bare number, without a constant part after @!.
TEST_F(DivisionTest, QuotientInTheMainVariable) {
    const Case cases[] = {
        {"divide(1 $ x ^^ 2 @! -1, 1 $ x ^^ 1 @! -1)", "1$x^^1@!1"},
        {"divide(2 $ x ^^ 2 ++ 2 $ x ^^ 1 @! 0, 4 $ x ^^ 1 @! 0)", "1//2$x^^1@!1//2"},
        {"divide(1 $ (y ^^ 1 ** x ^^ 1) ++ 1 $ y ^^ 1 @! 0, 1 $ y ^^ 1 @! 0)", "1$x^^1@!1"},
        {"divide(1 $ x ^^ 2 @! 1, 1 $ x ^^ 2 @! 1)", "1"},
        // Not exact: the remainder is dropped.
        {"divide(1 $ x ^^ 2 @! 1, 2 $ x ^^ 1 @! 0)", "1//2$x^^1@!0"},
        {"divide(2 $ x ^^ 1 @! 4, 2)", "1$x^^1@!2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(gl_div, c.term), std::make_pair(1, std::string(c.expected))) << c.term;
}

// For -3x^3 + x by x^2 + 1 the division leaves 4x, which is written as x. A number divides
// everything, hence the 0 for the divisor 5, while x + 1 has no y and comes back whole from y + 1.
TEST_F(DivisionTest, RemainderUpToAConstantFactor) {
    const Case cases[] = {
        {"mod(1 $ x ^^ 2 @! 1, 2 $ x ^^ 1 @! 0)", "1"},
        // A remainder that is a number stays as it is.
        {"mod(1 $ x ^^ 2 @! 1, 1 $ x ^^ 1 @! 1)", "2"},
        {"mod(1 $ x ^^ 2 ++ 1 $ x ^^ 1 @! 1, 2 $ x ^^ 1 @! 1)", "3//4"},
        {"mod(1 $ x ^^ 2 @! -1, 1 $ x ^^ 1 @! -1)", "0"},
        {"mod(1 $ x ^^ 2 @! 1, 1 $ x ^^ 2 @! 1)", "0"},
        // In x over the fractions of y: x^2 = (x/y - 1/y^2)(y·x + 1) + 1/y^2, cleared to 1.
        {"mod(1 $ x ^^ 2 @! 0, 1 $ (y ^^ 1 ** x ^^ 1) @! 1)", "1"},
        // y(x^2 + 1) by x + 1 leaves 2y, whose numeric content goes.
        {"mod(1 $ (y ^^ 1 ** x ^^ 2) ++ 1 $ y ^^ 1 @! 0, 1 $ x ^^ 1 @! 1)", "1$y^^1@!0"},
        {"mod(-3 $ x ^^ 3 ++ 1 $ x ^^ 1 @! 0, 1 $ x ^^ 2 @! 1)", "1$x^^1@!0"},
        {"mod(1 $ x ^^ 1 @! 1, 1 $ y ^^ 1 @! 1)", "1$x^^1@!1"},
        {"mod(1 $ x ^^ 1 @! 1, 5)", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(gl_node, c.term), std::make_pair(1, std::string(c.expected))) << c.term;
}

TEST_F(DivisionTest, RemainderOfFractionsIsThatOfTheirCrossProducts) {
    const Case cases[] = {
        // 3x^2 + 3 by 2x + 2.
        {"mod((1 $ x ^^ 2 @! 1) /. 2, (1 $ x ^^ 1 @! 1) /. 3)", "6"},
        {"mod((1 $ x ^^ 2 @! -1) /. (1 $ y ^^ 1 @! 0), 1 $ x ^^ 1 @! 1)", "0"},
        {"mod(1 $ x ^^ 2 @! 1, (1 $ x ^^ 1 @! 0) /. 2)", "2"},
        {"mod(1 $ x ^^ 2 @! 1, 1 $ x ^^ 1 @! 1)", "2"},
        {"mod(1 $ x ^^ 2 @! 1, 7)", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(glalgebra_mod, c.term), std::make_pair(1, std::string(c.expected))) << c.term;
}

TEST_F(DivisionTest, OtherOperandsAreRefusedWithTheirMessage) {
    struct Refusal {
        CanFunction f;
        const char *term, *message;
    };
    // The first dividend is a bare monomial without the @! part that gl_div asks for.
    // glalgebra_mod takes a number as divisor of a polynomial, but not two numbers.
    const Refusal cases[] = {
        {gl_div, "divide(1 $ x ^^ 1, 1 $ x ^^ 1 @! 1)", " \nInvalid argument in gl_div"},
        {gl_node, "mod(3, 1 $ x ^^ 1 @! 1)", " \nInvalid argument in gl_node"},
        {glalgebra_mod, "mod(3, 5)", "\n Invalid arguments in glalgebra_mod"},
    };
    for (const Refusal& c : cases) {
        // The expected text is the same input read again and printed, which shows that a refusal
        // leaves the term alone.
        EXPECT_EQ(run(c.f, c.term), std::make_pair(-1, text(read(c.term)))) << c.term;
        EXPECT_EQ(take_err(), c.message);
    }
}

}  // namespace
}  // namespace ovr::testing
