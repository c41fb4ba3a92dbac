// Polynomial sums of monomials: ordered merging, differences, distribution, quotients by numbers, gcd
// with a monomial, order, and the conversion back to external sums.
#include "component.h"

#include "forms_fixture.h"

namespace ovr::testing {
namespace {

using ComponentTest = FormsTest;

// A monomial is accepted as well as a sum: with the coefficient 0 it becomes the number 0. For a
// sum the left operand is looked at first, which is why 2 ++ 0 is not shortened to 2.
TEST_F(ComponentTest, TidyingDropsAZeroOperand) {
    const struct {
        const char *sum, *expected;
    } cases[] = {
        {"(1 $ x) ++ 0", "1 $ x"},
        {"0 ++ (1 $ x)", "1 $ x"},
        // A nonzero INTEGER on the left keeps the node as it is.
        {"2 ++ 0", "2 ++ 0"},
        {"0 $ x", "0"},
    };
    for (const auto& c : cases) {
        Handle<node> t = term(c.sum);
        EXPECT_EQ(component_can(&in_, &t), 1) << c.sum;
        EXPECT_TRUE(same_term(t, c.expected)) << c.sum;
    }
    // A bare power has neither a sum nor a coefficient mark, so it is refused; the message is
    // compared as exact text.
    Handle<node> power = term("x ^^ 1");
    EXPECT_EQ(component_can(&in_, &power), -1);
    EXPECT_EQ(take_err(), "\n Invalid argumetn in component_can");
}

// Works as a merge of two ordered sums, with z before y before x. In (z + x) + (2y - x) the head z
// goes first, then 2y, and the x terms cancel and are left out, so z + 2y remains. The result
// nests to the right, and when all terms cancel it is the number 0. A plain number is no monomial
// here and is refused with the term unchanged.
TEST_F(ComponentTest, SumsMergeLikeTermsInDescendingOrder) {
    check({
        // 3y + (y + x) = 4y + x, and adding -y leaves x alone.
        {component_add, {"3 $ y ^^ 1", "(1 $ y ^^ 1) ++ (1 $ x ^^ 1)"}, 1, "(4 $ y ^^ 1) ++ (1 $ x ^^ 1)"},
        {component_add, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "(0 - 1) $ y ^^ 1"}, 1, "1 $ x ^^ 1"},
        {component_add, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "1 $ z ^^ 1"}, 1,
         "(1 $ z ^^ 1) ++ ((1 $ y ^^ 1) ++ (1 $ x ^^ 1))"},
        {component_add, {"(1 $ z ^^ 1) ++ (1 $ x ^^ 1)", "2 $ y ^^ 1"}, 1,
         "(1 $ z ^^ 1) ++ ((2 $ y ^^ 1) ++ (1 $ x ^^ 1))"},
        {component_add, {"(1 $ z ^^ 1) ++ (1 $ x ^^ 1)", "(2 $ y ^^ 1) ++ ((0 - 1) $ x ^^ 1)"}, 1,
         "(1 $ z ^^ 1) ++ (2 $ y ^^ 1)"},
        {component_add, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "((0 - 1) $ y ^^ 1) ++ ((0 - 1) $ x ^^ 1)"}, 1, "0"},
        // Two monomials: like ones merge into a monomial (or 0), others make an ordered sum.
        {component_add, {"2 $ x ^^ 1", "3 $ x ^^ 1"}, 1, "5 $ x ^^ 1"},
        {component_add, {"2 $ x ^^ 1", "(0 - 2) $ x ^^ 1"}, 1, "0"},
        {component_add, {"2 $ x ^^ 1", "3 $ y ^^ 1"}, 1, "(3 $ y ^^ 1) ++ (2 $ x ^^ 1)"},
        // Unlike monomials the order cannot rank are not merged either.
        {component_add, {"2 $ f(x) ^^ 1", "2 $ f(y) ^^ 1"}, 1, "(2 $ f(x) ^^ 1) ++ (2 $ f(y) ^^ 1)"},
        {component_add, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "5"}, -1, "op((1 $ y ^^ 1) ++ (1 $ x ^^ 1), 5)",
         "\n Invalid argumetn in component_add"},
    });
}

// A difference subtracts each monomial: x - (y + x) leaves -y, as the x terms cancel. A product
// multiplies each monomial of one operand by each of the other and merges the results, so in (y +
// x)(y - x) the mixed terms -yx and yx vanish. Inside a monomial the powers are put in order too:
// 2x times y is written with y before x. A bare power without a coefficient is refused, though a
// number is accepted as a factor.
TEST_F(ComponentTest, DifferencesAndProductsDistribute) {
    check({
        {component_sub, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "1 $ y ^^ 1"}, 1, "1 $ x ^^ 1"},
        {component_sub, {"1 $ x ^^ 1", "(1 $ y ^^ 1) ++ (1 $ x ^^ 1)"}, 1, "(0 - 1) $ y ^^ 1"},
        {component_sub, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "2"}, -1, "op((1 $ y ^^ 1) ++ (1 $ x ^^ 1), 2)",
         "\n Invalid argumetn in component_sub"},
        // (y + x)(y - x) = y^2 - x^2.
        {component_mult, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "(1 $ y ^^ 1) ++ ((0 - 1) $ x ^^ 1)"}, 1,
         "(1 $ y ^^ 2) ++ ((0 - 1) $ x ^^ 2)"},
        {component_mult, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "3"}, 1, "(3 $ y ^^ 1) ++ (3 $ x ^^ 1)"},
        {component_mult, {"2 $ x ^^ 1", "(1 $ y ^^ 1) ++ (1 $ x ^^ 1)"}, 1,
         "(2 $ (y ^^ 1 ** x ^^ 1)) ++ (2 $ x ^^ 2)"},
        {component_mult, {"2 $ x ^^ 1", "3 $ y ^^ 1"}, 1, "6 $ (y ^^ 1 ** x ^^ 1)"},
        {component_mult, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "x ^^ 1"}, -1, "op((1 $ y ^^ 1) ++ (1 $ x ^^ 1), x ^^ 1)",
         "\n Invalid argumetn in component_mult"},
    });
}

// Multiplying the coefficients 1 and 3 is not counted as a step of its own, so the product is
// finished at once as 3yx.
TEST_F(ComponentTest, AFactorOneTakesNoStepInOrderOnlyMode) {
    in.set_use_only_order(1);
    check({component_mult, {"1 $ x ^^ 1", "3 $ y ^^ 1"}, 1, "3 $ (y ^^ 1 ** x ^^ 1)"});
    // The mode belongs to the caller, so the product must leave it on for the steps that follow.
    EXPECT_TRUE(in.use_only_order());
}

// Division goes term by term and stays exact: (2y + 4x) by 4 gives 1//2 for y and 1 for x, and
// that 1 is kept as a coefficient. The gcd takes the common divisor of all coefficients and the
// lowest power of each shared variable: 2, 4 and 6 give 2, and yx^2 with yx and y^2x gives yx.
// Without a shared variable only the number is left. The failures differ: dividing by a monomial
// gives -1, while a gcd with a number gives 0 along with its message.
TEST_F(ComponentTest, QuotientsByNumbersAndTheGcdWithAMonomial) {
    check({
        {component_div, {"(2 $ y ^^ 1) ++ (4 $ x ^^ 1)", "2"}, 1, "(1 $ y ^^ 1) ++ (2 $ x ^^ 1)"},
        {component_div, {"(2 $ y ^^ 1) ++ (4 $ x ^^ 1)", "4"}, 1, "((1 // 2) $ y ^^ 1) ++ (1 $ x ^^ 1)"},
        {component_div, {"6 $ x ^^ 1", "3"}, 1, "2 $ x ^^ 1"},
        {component_div, {"(2 $ y ^^ 1) ++ (4 $ x ^^ 1)", "2 $ x ^^ 1"}, -1,
         "op((2 $ y ^^ 1) ++ (4 $ x ^^ 1), 2 $ x ^^ 1)", "\n Invalid argumetn in component_div"},
        {component_nod, {"(2 $ y ^^ 1) ++ (4 $ x ^^ 1)", "6 $ x ^^ 1"}, 1, "2"},
        {component_nod, {"6 $ (y ^^ 1 ** x ^^ 2)", "(2 $ (y ^^ 1 ** x ^^ 1)) ++ (4 $ (y ^^ 2 ** x ^^ 1))"}, 1,
         "2 $ (y ^^ 1 ** x ^^ 1)"},
        {component_nod, {"(2 $ y ^^ 1) ++ (4 $ x ^^ 1)", "6"}, 0, "op((2 $ y ^^ 1) ++ (4 $ x ^^ 1), 6)",
         "component_nod invalid arguments."},
    });
}

// The heads decide first, so z + x is above y + x. When they are equal the rest decides, so y + w
// is below y + x because w is below x. Both comparisons are checked in both directions against the
// number 5, since a sum ranks above it on either side. A bare power cannot be ranked and is
// refused.
TEST_F(ComponentTest, SumsRankAboveNumbersAndCompareHeadsFirst) {
    check({
        {component_ls, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "5"}, 1, "0"},
        {component_ls, {"5", "(1 $ y ^^ 1) ++ (1 $ x ^^ 1)"}, 1, "1"},
        {component_mr, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "5"}, 1, "1"},
        {component_mr, {"5", "(1 $ y ^^ 1) ++ (1 $ x ^^ 1)"}, 1, "0"},
        {component_mr, {"(1 $ z ^^ 1) ++ (1 $ x ^^ 1)", "(1 $ y ^^ 1) ++ (1 $ x ^^ 1)"}, 1, "1"},
        {component_ls, {"(1 $ z ^^ 1) ++ (1 $ x ^^ 1)", "(1 $ y ^^ 1) ++ (1 $ x ^^ 1)"}, 1, "0"},
        {component_ls, {"(1 $ y ^^ 1) ++ (1 $ w ^^ 1)", "(1 $ y ^^ 1) ++ (1 $ x ^^ 1)"}, 1, "1"},
        // A monomial ranks above every sum that begins with it.
        {component_mr, {"1 $ y ^^ 1", "(1 $ y ^^ 1) ++ (1 $ x ^^ 1)"}, 1, "1"},
        {component_ls, {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "1 $ y ^^ 1"}, 1, "1"},
        {component_ls, {"x ^^ 1", "(1 $ y ^^ 1) ++ (1 $ x ^^ 1)"}, -1, "op(x ^^ 1, (1 $ y ^^ 1) ++ (1 $ x ^^ 1))",
         "\n Invalid argumetn in component_ls"},
    });
}

// Coefficients count as well as powers: y + x and y + 2x agree in the first monomial and differ in
// the second. A sum against a single monomial is simply unequal.
TEST_F(ComponentTest, EqualityComparesMonomialByMonomial) {
    const struct {
        const char *a, *b;
        int equal;
    } cases[] = {
        {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", 1},
        {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "(1 $ y ^^ 1) ++ (2 $ x ^^ 1)", 0},
        {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "1 $ y ^^ 1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(component_eq(in, term(c.a), term(c.b)), c.equal) << c.a << " = " << c.b;
    // Two monomials without any sum are refused with -1 and not compared, even though they are the
    // same.
    EXPECT_EQ(component_eq(in, term("1 $ y ^^ 1"), term("1 $ y ^^ 1")), -1);
    EXPECT_EQ(take_err(), "\n Invalid argumetn in component_eq");
}

// Only the marks that join terms are replaced; the monomials keep their own marks. A sum inside a
// list element is opened into the same chain, so (a + b) followed by a closing 0 becomes one
// external sum of a and b with the 0 gone.
TEST_F(ComponentTest, ConversionBackMakesExternalSumsOfSumsAndLists) {
    const struct {
        const char *internal, *external;
    } cases[] = {
        {"(1 $ y ^^ 1) ++ (2 $ x ^^ 1)", "mrkAdd(1 $ y ^^ 1, 2 $ x ^^ 1)"},
        {"(a ++ b) @! 0", "mrkAdd(a, b)"},
        // Every element of a list is converted, and the sum nests to the right.
        {"(a ++ b) @! (c ++ d) @! 0", "mrkAdd(a, mrkAdd(b, mrkAdd(c, d)))"},
        {"(a @! b) @! c", "mrkAdd(a, mrkAdd(b, c))"},
    };
    // The internal text is read and not evaluated, so left-nested lists reach the conversion in
    // that shape and show that it regroups them.
    for (const auto& c : cases) {
        Handle<node> t = read(c.internal);
        EXPECT_EQ(componentint2ext(&in_, &t, 1), 1);
        EXPECT_TRUE(same_as_read(t, c.external)) << c.internal;
    }
}

}  // namespace
}  // namespace ovr::testing
