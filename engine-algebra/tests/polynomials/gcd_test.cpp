#include "polynomial_forms.h"
#include "polynomials/polynomial_fixture.h"

namespace ovr::testing {
namespace {

using GcdTest = PolynomialTest;

struct Case {
    const char* term;
    const char* expected;
};

TEST_F(GcdTest, SharedContentTimesPrimitiveGcdWithPositiveLead) {
    const Case cases[] = {
        {"nod(1 $ x ^^ 2 @! -1, 1 $ x ^^ 2 ++ -2 $ x ^^ 1 @! 1)", "1$x^^1@!(-1)"},
        {"nod(1 $ x ^^ 2 @! -1, 1 $ x ^^ 1 @! 2)", "1"},
        {"nod(6 $ x ^^ 1 @! 6, 4 $ x ^^ 1 @! 4)", "2$x^^1@!2"},
        {"nod(2 $ x ^^ 1 @! 2, 2 $ x ^^ 1 @! 2)", "2$x^^1@!2"},
        {"nod(-1 $ x ^^ 1 @! -1, 1 $ x ^^ 2 @! -1)", "1$x^^1@!1"},
        {"nod(1//2 $ x ^^ 1 @! 1//2, 1 $ x ^^ 2 @! -1)", "1//2$x^^1@!1//2"},
        // Several variables: y(x + 1) and z(x + 1); y(x^2 + 1) and x(z + 1).
        {"nod(1 $ (y ^^ 1 ** x ^^ 1) ++ 1 $ y ^^ 1 @! 0, 1 $ (z ^^ 1 ** x ^^ 1) ++ 1 $ z ^^ 1 @! 0)",
         "1$x^^1@!1"},
        {"nod(1 $ (y ^^ 1 ** x ^^ 2) ++ 1 $ y ^^ 1 @! 0, 1 $ (z ^^ 1 ** x ^^ 1) ++ 1 $ x ^^ 1 @! 0)", "1"},
        {"nod(1 $ (y ^^ 1 ** x ^^ 1) @! 0, 1 $ (z ^^ 1 ** x ^^ 1) @! 0)", "1$x^^1@!0"},
        {"nod(1 $ x ^^ 1 @! 1, 1 $ y ^^ 1 @! 1)", "1"},
        // (x - y)(x + y) and (x + y)^2.
        {"nod(1 $ y ^^ 2 ++ -1 $ x ^^ 2 @! 0, 1 $ y ^^ 2 ++ 2 $ (y ^^ 1 ** x ^^ 1) ++ 1 $ x ^^ 2 @! 0)",
         "1$y^^1++1$x^^1@!0"},
        // A monomial with a sum (the Component dispatch): 2x with 4x^2 + 6x.
        {"nod(2 $ x ^^ 1, 4 $ x ^^ 2 ++ 6 $ x ^^ 1)", "2$x^^1@!0"},
        // The first evaluation point yields a candidate of the gcd's degree that is no common divisor:
        // x + 5 for (x - 7)(x + 5) and (x - 7)(x + 1); 11x - 1 for (x - 3)(x + 25) and (x - 3)(x + 1).
        {"nod(1 $ x ^^ 2 ++ -2 $ x ^^ 1 @! -35, 1 $ x ^^ 2 ++ -6 $ x ^^ 1 @! -7)", "1$x^^1@!(-7)"},
        {"nod(1 $ x ^^ 2 ++ 22 $ x ^^ 1 @! -75, 1 $ x ^^ 2 ++ -2 $ x ^^ 1 @! -3)", "1$x^^1@!(-3)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(gl_gcd, c.term), std::make_pair(1, std::string(c.expected))) << c.term;
}

TEST_F(GcdTest, GcdOfFractionsAndOfNumbersWithPolynomials) {
    const Case cases[] = {
        {"nod(6, 4 $ x ^^ 1 @! 2)", "2"},
        {"nod(4 $ x ^^ 1 ++ 6 $ y ^^ 1 @! 0, 9)", "1"},
        {"nod((1 $ x ^^ 1 @! 1) /. 2, (1 $ x ^^ 1 @! 1) /. 3)", "1$x^^1@!1"},
        {"nod((1 $ x ^^ 2 @! -1) /. (1 $ y ^^ 1 @! 0), 1 $ x ^^ 1 @! 1)", "1$x^^1@!1"},
        {"nod(1 $ x ^^ 2 @! -1, 1 $ x ^^ 2 ++ 2 $ x ^^ 1 @! 1)", "1$x^^1@!1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(glalgebra_nod, c.term), std::make_pair(1, std::string(c.expected))) << c.term;
    // A sum the exact gcd cannot read (a symbolic exponent): every monomial counts, not only the first.
    EXPECT_EQ(run(glalgebra_nod, "nod(6, 4 $ x ^^ n ++ 9 $ y ^^ 1)"), std::make_pair(1, std::string("1")));
    EXPECT_EQ(run(glalgebra_nod, "nod(6, 4 $ x ^^ n ++ 2 $ y ^^ 1)"), std::make_pair(1, std::string("2")));
    EXPECT_EQ(run(glalgebra_nod, "nod(1 $ x ^^ 1, 5)"), std::make_pair(-1, std::string("nod(1$x^^1,5)")));
    EXPECT_EQ(take_err(), "\n Invalid arguments in glalgebra_nod");
}

TEST_F(GcdTest, OperandsOutsideThePolynomialsAreLeftAlone) {
    EXPECT_EQ(run(gl_gcd, "nod(1 $ x ^^ 1 @! 1.5, 1 $ x ^^ 1 @! 1)").first, 0);
    // Two lists the gcd cannot read are not reported as done.
    EXPECT_EQ(run(glalgebra_nod, "nod(1 $ x ^^ 1 @! 1.5, 1 $ x ^^ 1 @! 1)"),
              std::make_pair(0, std::string("nod(1$x^^1@!1.5,1$x^^1@!1)")));
    EXPECT_EQ(run(gl_gcd, "nod(1 $ x ^^ -1 @! 1, 1 $ x ^^ 1 @! 1)").first, 0);
}

}  // namespace
}  // namespace ovr::testing
