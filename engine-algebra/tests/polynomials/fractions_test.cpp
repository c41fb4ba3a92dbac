/*
 * Checks arithmetic, comparison and refusal for fractions of polynomials, written as numerator /.
 * denominator. Most tables hand a two-operand term straight to one entry point through run, while
 * eval takes the longer way through the module's operators. The expected texts fix one printed
 * form per value: common factors cancelled, the sign moved so that the numerator leads with a
 * positive coefficient, and no fraction left where the denominator becomes 1.
 */
#include "polynomial_forms.h"
#include "polynomials/polynomial_fixture.h"

namespace ovr::testing {
namespace {

using FractionsTest = PolynomialTest;

// Pairs an entry point with its input. The expected text is the printed result, except in the
// refusal test, where it is the error message.
struct Case {
    CanFunction f;
    const char* term;
    const char* expected;
};

// x + 1, x - 1 and x in the internal form.
#define XP1 "(1 $ x ^^ 1 @! 1)"
// These macros are string literals that join with their neighbours into one term at compile time.
// The parentheses keep each polynomial a single operand, whichever operator stands next to it.
#define XM1 "(1 $ x ^^ 1 @! -1)"
#define X "(1 $ x ^^ 1 @! 0)"

// Numeric factors cancel along with polynomial ones: x/4 times 2x/(x + 1) is 2x^2/(4x + 4),
// written as x^2/(2x + 2). Where everything cancels, as in (x + 1)/2 divided by x + 1, a plain
// number such as 1/2 remains. A negative power inverts first, so 1/(x + 1) to the power -1 is the
// polynomial x + 1.
TEST_F(FractionsTest, ArithmeticReducesByTheGcd) {
    const Case cases[] = {
        {glalgebra_add, "plus(1 /. " XP1 ", 1 /. " XM1 ")", "2$x^^1@!0/.1$x^^2@!(-1)"},
        {glalgebra_add, "plus(1 /. " XP1 ", " X " /. " XP1 ")", "1"},
        {glalgebra_add, "plus(1 /. " XP1 ", 1)", "1$x^^1@!2/.1$x^^1@!1"},
        {glalgebra_sub, "minus(" X " /. " XP1 ", 1 /. " XP1 ")", "1$x^^1@!(-1)/.1$x^^1@!1"},
        {glalgebra_sub, "minus(1 /. " XP1 ", 1 /. " XP1 ")", "0"},
        {glalgebra_sub, "minus(1, 1 /. " XP1 ")", "1$x^^1@!0/.1$x^^1@!1"},
        {glalgebra_mult, "times(" X " /. " XP1 ", " XP1 " /. " X ")", "1"},
        {glalgebra_mult, "times(2 /. " XP1 ", " XP1 ")", "2"},
        {glalgebra_mult, "times(" X " /. 4, (2 $ x ^^ 1 @! 0) /. " XP1 ")", "1$x^^2@!0/.2$x^^1@!2"},
        {glalgebra_div, "divide(1 /. " X ", 1 /. (1 $ y ^^ 1 @! 0))", "1$y^^1@!0/.1$x^^1@!0"},
        {glalgebra_div, "divide(" XP1 " /. 2, " XP1 ")", "1//2"},
        {glalgebra_pow, "power(" XP1 " /. " X ", 2)", "1$x^^2++2$x^^1@!1/.1$x^^2@!0"},
        {glalgebra_pow, "power(1 /. " XP1 ", -1)", "1$x^^1@!1"},
        // Parts with a float coefficient go through the module's operations.
        {glalgebra_add, "plus(1 /. (1 $ x ^^ 1 @! 0.5), 1 /. (1 $ x ^^ 1 @! 0.5))", "2/.1$x^^1@!0.5"},
        {glalgebra_mult, "times(" X " /. (1 $ x ^^ 1 @! 0.5), 3)", "3$x^^1@!0/.1$x^^1@!0.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.f, c.term), std::make_pair(1, std::string(c.expected))) << c.term;
}

// An exact division gives a polynomial even with rational coefficients: x^2 - 1 by 2x - 2 is x/2 +
// 1/2. If it is not exact, a reduced fraction results and rational coefficients are cleared from
// both parts: (x + 1/2)/(x + 2) is multiplied through by 2 to (2x + 1)/(2x + 4). Common factors in
// several variables go too, so (yx + y)/(zx + z) becomes y/z.
TEST_F(FractionsTest, QuotientOfPolynomialsIsWhereFractionsAreBorn) {
    const Case cases[] = {
        {glalgebra_div, "divide(1 $ x ^^ 2 @! -1, " XM1 ")", "1$x^^1@!1"},
        {glalgebra_div, "divide(1 $ x ^^ 2 @! -1, 2 $ x ^^ 1 @! -2)", "1//2$x^^1@!1//2"},
        {glalgebra_div, "divide(6, 4 $ x ^^ 1 @! 2)", "3/.2$x^^1@!1"},
        {glalgebra_div, "divide(1, " XP1 ")", "1/.1$x^^1@!1"},
        {glalgebra_div, "divide(1 $ x ^^ 1 @! 1//2, 1 $ x ^^ 1 @! 2)", "2$x^^1@!1/.2$x^^1@!4"},
        {glalgebra_div,
         "divide(1 $ (y ^^ 1 ** x ^^ 1) ++ 1 $ y ^^ 1 @! 0, 1 $ (z ^^ 1 ** x ^^ 1) ++ 1 $ z ^^ 1 @! 0)",
         "1$y^^1@!0/.1$z^^1@!0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.f, c.term), std::make_pair(1, std::string(c.expected))) << c.term;
}

// The module's own operations reach the fractions and the polynomial quotient, gcd, remainder and power
// through the number functions and the algebra dispatch.
TEST_F(FractionsTest, ModuleOperationsReachThePolynomialCore) {
    struct Evaluation {
        const char *term, *expected;
    } cases[] = {
        {"(1 $ x ^^ 2 @! -1) / " XM1, "1$x^^1@!1"},
        {"1 / " XP1 " + 1 / " XM1, "2$x^^1@!0/.1$x^^2@!(-1)"},
        {"nod(1 $ x ^^ 2 @! -1, 1 $ x ^^ 2 ++ -2 $ x ^^ 1 @! 1)", "1$x^^1@!(-1)"},
        {"mod(1 $ x ^^ 2 @! 1, " XP1 ")", "2"},
        {XP1 " ^ 2", "1$x^^2++2$x^^1@!1"},
        {"(" X " / " XP1 ") * (" XP1 " / " X ")", "1"},
    };
    for (const Evaluation& c : cases) EXPECT_EQ(text(eval(c.term)), c.expected) << c.term;
}

// The value -1/(x + 1) has to print as 1/(-x - 1) however it comes about. Dividing 2 by -2x - 2
// also has to cancel the 2, and the last path starts from a fraction whose numerator is still
// negative, so adding 0 has to normalise it.
TEST_F(FractionsTest, EqualFractionsHaveOneNormalFormOnEveryPath) {
    const char* paths[] = {
        "divide(-1, " XP1 ")",      "divide(1, -1 $ x ^^ 1 @! -1)", "divide(2, -2 $ x ^^ 1 @! -2)",
        "minus(0, 1 /. " XP1 ")",   "times(-1, 1 /. " XP1 ")",      "divide(1 /. " XP1 ", -1)",
        "plus((-1) /. " XP1 ", 0)",
    };
    // Entry i is the function for paths[i]. Both arrays need the same length and order, because
    // the loop is bounded by paths alone.
    const CanFunction by_mark[] = {glalgebra_div,  glalgebra_div, glalgebra_div, glalgebra_sub,
                                   glalgebra_mult, glalgebra_div, glalgebra_add};
    for (std::size_t i = 0; i < std::size(paths); ++i)
        EXPECT_EQ(run(by_mark[i], paths[i]), std::make_pair(1, std::string("1/.(-1)$x^^1@!(-1)")))
            << paths[i];
}

// Status 1 only says that the comparison was decided; the answer is the 1 or 0 that replaces the
// term. For (x + 1)/x against 1/x the cross products are x^2 + x and x, so the first is greater.
// The strict orders give 0 for a fraction against itself, where <= and >= give 1.
TEST_F(FractionsTest, ComparisonsRankEveryOtherTermBelowEveryFraction) {
    const Case cases[] = {
        // A fraction against a term that is no fraction: decided by kind alone, whatever x is.
        {glalgebra_ls, "ls(5, 1 /. " X ")", "1"},
        {glalgebra_mr, "mr(5, 1 /. " X ")", "0"},
        {glalgebra_ls, "ls(1 /. " X ", 5)", "0"},
        {glalgebra_mr, "mr(1 /. " X ", 5)", "1"},
        {glalgebra_ls, "ls(" XP1 ", 1 /. " X ")", "1"},
        {glalgebra_mr, "mr(-7, (-1) /. " XP1 ")", "0"},
        // Two fractions: by their cross products.
        {glalgebra_ls, "ls(1 /. " XP1 ", (1 $ x ^^ 1 @! 2) /. " XP1 ")", "1"},
        {glalgebra_mr, "mr(1 /. " XP1 ", (1 $ x ^^ 1 @! 2) /. " XP1 ")", "0"},
        {glalgebra_mr, "mr(" XP1 " /. " X ", 1 /. " X ")", "1"},
        {glalgebra_ls, "ls(" X " /. " XP1 ", " X " /. " XP1 ")", "0"},
        // Through the dispatch: <= and >= ask equality first, then the strict order.
        {algebras_ls, "ls(5, 1 /. " X ")", "1"},
        {algebras_mr, "mr(5, 1 /. " X ")", "0"},
        {algebras_le, "le(5, 1 /. " X ")", "1"},
        {algebras_me, "me(5, 1 /. " X ")", "0"},
        {algebras_le, "le(1 /. " X ", 5)", "0"},
        {algebras_me, "me(1 /. " X ", 5)", "1"},
        {algebras_le, "le(1 /. " XP1 ", 1 /. " XP1 ")", "1"},
        {algebras_me, "me(1 /. " XP1 ", 1 /. " XP1 ")", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.f, c.term), std::make_pair(1, std::string(c.expected))) << c.term;
    // The same answers through the number comparisons, which hand algebra operands to the dispatch.
    EXPECT_EQ(text(eval("ls(5, 1 /. " X ")")), "1");
    EXPECT_EQ(text(eval("me(5, 1 /. " X ")")), "0");
}

// The operands stay in handles of their own and are printed before and after the call, so a result
// written into them in place would show. The second half repeats this for two polynomials that
// divide exactly.
TEST_F(FractionsTest, OperandsStayAsTheyWere) {
    Handle<node> a = read("1 /. " XP1), b = read(X " /. " XP1);
    std::string before = text(a) + " " + text(b);
    Handle<node> sum = in.make_node(in.find_mark("plus"), {a, b});
    EXPECT_EQ(glalgebra_add(&in_, &sum), 1);
    EXPECT_EQ(text(a) + " " + text(b), before);
    Handle<node> p = read("1 $ x ^^ 2 @! -1"), q = read("1 $ x ^^ 1 @! -1");
    Handle<node> quotient = in.make_node(in.find_mark("divide"), {p, q});
    EXPECT_EQ(glalgebra_div(&in_, &quotient), 1);
    EXPECT_EQ(text(p) + " " + text(q), "1$x^^2@!(-1) 1$x^^1@!(-1)");
}

// With the mode on, the call still returns 1, but the answer is the division itself, written with
// / and not with the fraction sign /. and not carried out to x + 1.
TEST_F(FractionsTest, StepModeLeavesTheQuotientOfPolynomialsToThePupil) {
    in.set_use_only_order(1);
    EXPECT_EQ(run(glalgebra_div, "divide(1 $ x ^^ 2 @! -1, " XM1 ")"),
              std::make_pair(1, std::string("1$x^^2@!(-1)/1$x^^1@!(-1)")));
    // A failed EXPECT_EQ does not leave the test, so the mode is set back to 0 after a mismatch as
    // well.
    in.set_use_only_order(0);
}

// These functions serve terms with a fraction in them. glalgebra_div also accepts two operands
// without one when the divisor is a polynomial, as in 6 by 4x + 2, but it refuses x by 2.
TEST_F(FractionsTest, OperandsWithoutAFractionAreRefused) {
    const Case cases[] = {
        {glalgebra_add, "plus(" X ", 1)", "\n Invalid arguments in glalgebra_add"},
        {glalgebra_sub, "minus(" X ", 1)", "\n Invalid arguments in glalgebra_sub"},
        {glalgebra_mult, "times(" X ", 1)", "\n Invalid arguments in glalgebra_mult"},
        {glalgebra_pow, "power(" X ", 2)", "\n Invalid arguments in glalgebra_pow"},
        {glalgebra_div, "divide(" X ", 2)", "\n Invalid arguments in glalgebra_div"},
        {glalgebra_ls, "ls(" X ", 2)", " \nInvalid argument in glalgebra_ls"},
        {glalgebra_mr, "mr(" X ", 2)", " \nInvalid argument in glalgebra_mr"},
    };
    for (const Case& c : cases) {
        // Only the status is compared here; the message, checked next, tells which function
        // refused.
        EXPECT_EQ(run(c.f, c.term).first, -1) << c.term;
        EXPECT_EQ(take_err(), c.expected);
    }
}

}  // namespace
}  // namespace ovr::testing
