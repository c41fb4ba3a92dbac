#include "algebra_state.h"
#include "polynomial_algebra.h"
#include "polynomials/polynomial_fixture.h"

namespace ovr::testing {
namespace {

using RecursiveViewTest = PolynomialTest;

TEST_F(RecursiveViewTest, MainVariableOccursMostOftenAndTiesGoByName) {
    struct Case {
        const char *a, *b, *busy, *expected;
    };
    const Case cases[] = {
        // x occurs in two monomials and one, y in two and two.
        {"1 $ (y ^^ 1 ** x ^^ 2) ++ 1 $ (y ^^ 1 ** x ^^ 1) @! 0", "1 $ (y ^^ 1 ** x ^^ 1) ++ 1 $ y ^^ 1 @! 0",
         "", "y"},
        {"1 $ y ^^ 1 ++ 1 $ x ^^ 1 @! 0", "-1 $ y ^^ 1 ++ 1 $ x ^^ 1 @! 0", "", "x"},
        {"1 $ x ^^ 1 @! 1", "1 $ y ^^ 1 @! 1", "", ""},
        {"1 $ (y ^^ 1 ** x ^^ 1) @! 1", "1 $ (z ^^ 1 ** x ^^ 1) @! 1", "x", ""},
        {"1 $ y ^^ 1 ++ 1 $ x ^^ 1 @! 0", "-1 $ y ^^ 1 ++ 1 $ x ^^ 1 @! 0", "x", "y"},
    };
    for (const Case& c : cases) {
        AlgebraState& state = algebra_state(in);
        state.busy_variables.clear();
        if (*c.busy) state.busy_variables.push_back(in.get_atom(c.busy));
        VariableTable vars;
        RationalPolynomial a, b;
        ASSERT_TRUE(read_polynomial(in, read(c.a), vars, a) && read_polynomial(in, read(c.b), vars, b));
        int v = main_variable(in, a, b, vars);
        EXPECT_EQ(v < 0 ? "" : vars.atom_at(v)->text->c_str(), std::string(c.expected))
            << c.a << " | " << c.b;
    }
    algebra_state(in).busy_variables.clear();
}

TEST_F(RecursiveViewTest, ViewPairsPowersOfTheMainVariableWithTheirCoefficients) {
    struct Case {
        const char *polynomial, *variable, *expected;
    };
    const Case cases[] = {
        // x^2·y + x^2 + 3x + y + 5 in x: (x^2, y + 1), (x, 3), (1, y + 5).
        {"1 $ y ^^ 1 ++ 1 $ (y ^^ 1 ** x ^^ 2) ++ 1 $ x ^^ 2 ++ 3 $ x ^^ 1 @! 5", "x",
         "1$x^^2**(1$y^^1@!1)++1$x^^1**3++1**(1$y^^1@!5)"},
        // The engine's own choice (any number): y occurs in two monomials, x in three.
        {"1 $ y ^^ 1 ++ 1 $ (y ^^ 1 ** x ^^ 2) ++ 1 $ x ^^ 2 ++ 3 $ x ^^ 1 @! 5", "0",
         "1$x^^2**(1$y^^1@!1)++1$x^^1**3++1**(1$y^^1@!5)"},
        {"1 $ y ^^ 1 ++ 1 $ (y ^^ 1 ** x ^^ 2) @! 0", "y", "1$y^^1**(1$x^^2@!1)"},
        // A polynomial of one variable is its own view.
        {"1 $ x ^^ 2 @! -1", "0", "1$x^^2@!(-1)"},
        // A list whose terms cancel has no pairs: it stays as it is.
        {"1 $ x ^^ 1 ++ 1 $ y ^^ 1 ++ -1 $ x ^^ 1 ++ -1 $ y ^^ 1 @! 0", "x",
         "1$x^^1++1$y^^1++(-1)$x^^1++(-1)$y^^1@!0"},
    };
    for (const Case& c : cases) {
        Handle<node> args[] = {read(c.polynomial), read(c.variable)};
        Handle<node> argument = args[0];
        EXPECT_EQ(rec_view_can(&in_, args, 2), 1);
        EXPECT_EQ(text(in.result), c.expected) << c.polynomial;
        // The argument node itself now holds the view.
        EXPECT_EQ(text(argument), c.expected) << c.polynomial;
    }
}

TEST_F(RecursiveViewTest, ViewRefusesOtherArguments) {
    Handle<node> three[] = {read("1 $ x ^^ 1 @! 1"), read("x"), read("1")};
    EXPECT_EQ(rec_view_can(&in_, three, 3), -1);
    EXPECT_EQ(take_err(), "rec_view_can:count pf argument must be 2");
    Handle<node> sum[] = {read("1 $ x ^^ 1 ++ 1 $ y ^^ 1"), read("x")};
    EXPECT_EQ(rec_view_can(&in_, sum, 2), -1);
    EXPECT_EQ(take_err(), "rec_view_can:invalid argument");
}

}  // namespace
}  // namespace ovr::testing
