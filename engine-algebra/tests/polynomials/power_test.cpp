/*
 * Runs algebra_power on powers of sums, monomials, fractions and numbers, comparing both its
 * answer and the term as printed afterwards. A table holds the ordinary cases; separate tests
 * cover order-only mode and an exponent too large to expand.
 */
#include "polynomial_forms.h"
#include "polynomials/polynomial_fixture.h"

namespace ovr::testing {
namespace {

using PowerTest = PolynomialTest;

struct Case {
    const char* term;
    int answer;
    const char* expected;
};

TEST_F(PowerTest, SumsAndNumbersByRepeatedSquaringOthersByTheirFamily) {
    // Exponent 0 gives 1 even for base 0, and a denominator is raised too: ((x + 1)/2)² becomes
    // 1/4·x² + 1/2·x + 1/4.
    const Case cases[] = {
        {"power(1 $ x ^^ 1 @! 1, 2)", 1, "1$x^^2++2$x^^1@!1"},
        {"power(1 $ x ^^ 1 @! 1, 3)", 1, "1$x^^3++3$x^^2++3$x^^1@!1"},
        {"power(1 $ x ^^ 1 @! -1, -1)", 1, "1/.1$x^^1@!(-1)"},
        {"power(2, -2)", 1, "1//4"},
        {"power(1, 7)", 1, "1"},
        {"power(1 $ x ^^ 1 @! 1, 0)", 1, "1"},
        {"power(0, 0)", 1, "1"},
        {"power(1 $ x ^^ 1 @! 1, 1)", 1, "1$x^^1@!1"},
        {"power((1 $ x ^^ 1 @! 1) /. 2, 2)", 1, "1//4$x^^2++1//2$x^^1@!1//4"},
        {"power(2 $ x ^^ 1, 3)", 1, "8$x^^3"},
        // A FLOAT exponent of a sum is not this function's business.
        {"power(1 $ x ^^ 1 @! 1, 0.5)", 0, "power(1$x^^1@!1,0.5)"},
    };
    for (const Case& c : cases) {
        auto [answer, result] = run(algebra_power, c.term);
        EXPECT_EQ(answer, c.answer) << c.term;
        // After answer 0 the term must print like a fresh reading of it; the expected text is not
        // consulted.
        if (c.answer == 0)
            EXPECT_EQ(result, text(read(c.term))) << c.term;
        else
            EXPECT_EQ(result, c.expected) << c.term;
    }
}

TEST_F(PowerTest, StepModeLeavesThePowerOfASum) {
    in.set_use_only_order(1);
    std::string term = "power(1 $ x ^^ 1 @! 1, 3)";
    // The answer is 1 although the term stays unchanged, so 1 alone does not mean the power was
    // expanded.
    EXPECT_EQ(run(algebra_power, term), std::make_pair(1, text(read(term))));
    in.set_use_only_order(0);
}

TEST_F(PowerTest, PowerTooLargeIsRefusedLoudly) {
    std::string term = "power(1 $ x ^^ 1 @! 1, 100000)";
    EXPECT_EQ(run(algebra_power, term), std::make_pair(0, text(read(term))));
    EXPECT_EQ(take_err(), "\n algebras_pow: the power is too large");
}

}  // namespace
}  // namespace ovr::testing
