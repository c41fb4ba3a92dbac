// Monomials c $ m: arithmetic with like and unlike terms and numbers, gcd, remainder, order, and the
// conversions from and to external products.
#include "factor.h"

#include "algebra_state.h"
#include "forms_fixture.h"

namespace ovr::testing {
namespace {

using FactorTest = FormsTest;

// A zero on either side of the monomial makes it 0, and a power product of 1 leaves only the
// coefficient. A coefficient of 1 is not dropped: 1 $ x must stay a monomial, because the family
// functions refuse a bare power such as x ^^ 1. The answer is 1 whether or not anything changed.
TEST_F(FactorTest, TidyingDropsZeroAndUnitPowerProducts) {
    const struct {
        const char *monomial, *expected;
    } cases[] = {
        {"3 $ 0", "0"},
        {"0 $ x", "0"},
        {"5 $ 1", "5"},
        {"1 $ x", "1 $ x"},
        {"2 $ x ^^ 2", "2 $ x ^^ 2"},
    };
    for (const auto& c : cases) {
        Handle<node> t = term(c.monomial);
        EXPECT_EQ(factor_can(&in_, &t), 1) << c.monomial;
        EXPECT_TRUE(same_term(t, c.expected)) << c.monomial;
    }
    // A power without a coefficient is no monomial, even though 1 $ x ^^ 2 would be.
    Handle<node> power = term("x ^^ 2");
    EXPECT_EQ(factor_can(&in_, &power), -1);
    EXPECT_EQ(take_err(), "\n Invalid arguments in factor_can");
}

// With equal power products only the coefficients are computed: 2 - 5 = -3, and a coefficient of 0
// removes the whole monomial. Otherwise the result is a sum with the greater power product first,
// and subtraction moves its sign into the second coefficient: 2x - 3y becomes -3y followed by 2x.
// Plain numbers are refused here, although factor_mult accepts them.
TEST_F(FactorTest, LikeTermsCombineAndUnlikeTermsMakeASum) {
    check({
        {factor_add, {"2 $ x", "3 $ x"}, 1, "5 $ x"},
        {factor_add, {"2 $ x", "(0 - 2) $ x"}, 1, "0"},
        {factor_sub, {"2 $ x ^^ 2", "5 $ x ^^ 2"}, 1, "(0 - 3) $ x ^^ 2"},
        {factor_sub, {"2 $ x ^^ 2", "2 $ x ^^ 2"}, 1, "0"},
        {factor_add, {"2 $ x ^^ 1", "3 $ y ^^ 1"}, 1, "(3 $ y ^^ 1) ++ (2 $ x ^^ 1)"},
        {factor_sub, {"2 $ x ^^ 1", "3 $ y ^^ 1"}, 1, "((0 - 3) $ y ^^ 1) ++ (2 $ x ^^ 1)"},
        {factor_add, {"2 $ x", "3"}, -1, "op(2 $ x, 3)", "\n Invalid arguments in factor_add"},
        {factor_sub, {"x ^^ 1", "2 $ x"}, -1, "op(x ^^ 1, 2 $ x)", "\n Invalid arguments in factor_sub"},
    });
}

// Coefficients and power products are computed separately and the result is then tidied. For 2x
// times (1/2)x^-1 the coefficients give 1 and the exponents 1 - 1 = 0, so the plain number 1 is
// left. A product takes a number on either side, a quotient only as the divisor: 6 by 2x is
// refused. Coefficients stay exact, 6 by 4 being 3 // 2.
TEST_F(FactorTest, ProductsAndQuotientsWithNumbersAndMonomials) {
    check({
        {factor_mult, {"2 $ x", "3"}, 1, "6 $ x"},
        {factor_mult, {"3", "2 $ x"}, 1, "6 $ x"},
        {factor_mult, {"2 $ x", "0"}, 1, "0"},
        {factor_mult, {"2 $ x ^^ 1", "3 $ y ^^ 2"}, 1, "6 $ (y ^^ 2 ** x ^^ 1)"},
        {factor_mult, {"2 $ x ^^ 1", "(1 // 2) $ x ^^ (0 - 1)"}, 1, "1"},
        {factor_mult, {"2 $ x", "x ^^ 1"}, -1, "op(2 $ x, x ^^ 1)", "\n Invalid arguments in factor_mult"},
        {factor_div, {"6 $ x", "4"}, 1, "(3 // 2) $ x"},
        {factor_div, {"6 $ x ^^ 3", "4 $ x ^^ 1"}, 1, "(3 // 2) $ x ^^ 2"},
        {factor_div, {"6 $ x ^^ 3", "3 $ x ^^ 3"}, 1, "2"},
        {factor_div, {"6 $ x ^^ 1", "3 $ y ^^ 1"}, 1, "2 $ (y ^^ (0 - 1) ** x ^^ 1)"},
        {factor_div, {"6", "2 $ x"}, -1, "op(6, 2 $ x)", "\n Invalid arguments in factor_div"},
    });
    // Division by the number zero ends in an error code, not in an answer of -1 with a message
    // like the refusals above.
    EXPECT_EQ(thrown("(2 $ x) / 0"), kDivisionByZeroCode);
}

TEST_F(FactorTest, PowersAndRoots) {
    // The power is brought to canonical form through the binding of its mark, as a module binds it.
    in.mk.Factor->set_can_slot(Handle<node>::from_raw(new CanFnCell(factor_can)), 0);
    // The coefficient is raised and the exponents are multiplied: 2^3 = 8, 1·3 = 3 and 2·3 = 6.
    // The root takes both parts as well, 1/9 giving 1/3 and the exponents 4 and 2 giving 2 and 1.
    // The zeroth power has to end as the plain number 1. The two functions refuse a bare power
    // differently, factor_pow with 0 and factor_sqrt with -1, and the messages are compared to the
    // exact space and line break.
    check({
        {factor_pow, {"2 $ (y ^^ 1 ** x ^^ 2)", "3"}, 1, "8 $ (y ^^ 3 ** x ^^ 6)"},
        {factor_pow, {"2 $ x ^^ 1", "0"}, 1, "1"},
        {factor_sqrt, {"4 $ x ^^ 2"}, 1, "2 $ x ^^ 1"},
        {factor_sqrt, {"(1 // 9) $ (y ^^ 4 ** x ^^ 2)"}, 1, "(1 // 3) $ (y ^^ 2 ** x ^^ 1)"},
        {factor_pow, {"x ^^ 1", "2"}, 0, "op(x ^^ 1, 2)", "Invalid argument in factor_pow"},
        {factor_sqrt, {"x ^^ 2"}, -1, "op1(x ^^ 2)", " \n Invalid arguments in factor_sqrt"},
    });
}

// The gcd joins the gcd of the coefficients with that of the power products: 6 and 4 give 2, x ^^
// 2 and x ^^ 3 give x ^^ 2. Without a common base only the 2 is left. Against a number just the
// coefficient is involved: 6x by 4 keeps x with 6 mod 4 = 2, 6x by 3 vanishes, and a number
// divided by a monomial comes back unchanged.
TEST_F(FactorTest, GcdAndRemainder) {
    check({
        {factor_nod, {"6 $ x ^^ 2", "4 $ x ^^ 3"}, 1, "2 $ x ^^ 2"},
        {factor_nod, {"6 $ x ^^ 2", "4 $ y ^^ 3"}, 1, "2"},
        {factor_nod, {"6 $ x", "4"}, 1, "2"},
        {factor_nod, {"4", "6 $ x"}, 1, "2"},
        {factor_nod, {"x ^^ 1", "4"}, -1, "op(x ^^ 1, 4)", "\n Invalid arguments in factor_nod"},
        {factor_mod, {"6 $ x ^^ 1", "4 $ x ^^ 1"}, 1, "2"},
        // Coefficients that divide leave the remainder of the power products.
        {factor_mod, {"4 $ x ^^ 1", "2 $ y ^^ 1"}, 1, "x ^^ 1"},
        {factor_mod, {"1 $ x ^^ 2", "1 $ x ^^ 1"}, 1, "0"},
        {factor_mod, {"6 $ x", "4"}, 1, "2 $ x"},
        {factor_mod, {"6 $ x", "3"}, 1, "0"},
        {factor_mod, {"7", "2 $ x"}, 1, "7"},
        {factor_mod, {"x ^^ 1", "2 $ x"}, -1, "op(x ^^ 1, 2 $ x)", "\n Invalid arguments in factor_mod"},
    });
}

// As with powers, the answer says that the comparison was decided and the term holds its truth
// value. Coefficients count only between equal power products: 5x is above 3x, yet below 3y,
// because y ranks above x. A monomial ranks above a number however large, as 2x against 100 shows.
TEST_F(FactorTest, MonomialsRankAboveNumbersAndByPowerProductThenCoefficient) {
    check({
        {factor_ls, {"2 $ x", "100"}, 1, "0"},
        {factor_ls, {"100", "2 $ x"}, 1, "1"},
        {factor_mr, {"2 $ x", "100"}, 1, "1"},
        {factor_mr, {"100", "2 $ x"}, 1, "0"},
        {factor_ls, {"5 $ x ^^ 1", "3 $ x ^^ 1"}, 1, "0"},
        {factor_mr, {"5 $ x ^^ 1", "3 $ x ^^ 1"}, 1, "1"},
        // Different power products decide alone.
        {factor_ls, {"5 $ x ^^ 1", "3 $ y ^^ 1"}, 1, "1"},
        {factor_ls, {"3 $ y ^^ 1", "5 $ x ^^ 1"}, 1, "0"},
        {factor_mr, {"3 $ y ^^ 1", "5 $ x ^^ 1"}, 1, "1"},
        {factor_mr, {"3 $ x ^^ 2", "5 $ x ^^ 1"}, 1, "1"},
        {factor_ls, {"x ^^ 1", "2 $ x"}, -1, "op(x ^^ 1, 2 $ x)", "\n Invalid arguments in factor_ls"},
        {factor_mr, {"x ^^ 1", "2"}, -1, "op(x ^^ 1, 2)", "\n Invalid arguments in factor_mr"},
    });
}

// The return value is the truth value, and no term is rewritten. A monomial against a number is
// simply unequal, while a pair without any monomial is refused with -1, so callers must tell 0
// from -1.
TEST_F(FactorTest, EqualityOfCoefficientAndPowerProduct) {
    const struct {
        const char *a, *b;
        int equal;
    } cases[] = {
        {"2 $ x ^^ 1", "2 $ x ^^ 1", 1},
        {"2 $ x ^^ 1", "(4 // 2) $ x ^^ 1", 1},
        {"2 $ x ^^ 1", "3 $ x ^^ 1", 0},
        {"2 $ x ^^ 1", "2 $ x ^^ 2", 0},
        {"2 $ x ^^ 1", "2", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(factor_eq(in, term(c.a), term(c.b)), c.equal) << c.a << " = " << c.b;
    EXPECT_EQ(factor_eq(in, term("2"), term("x ^^ 1")), -1);
    EXPECT_EQ(take_err(), "\n Invalid arguments in factor_eq");
}

// The converter works in two ways, chosen by whether the term already holds powers. Without them
// each variable gets the coefficient 1, and a number before a product moves into its first
// monomial if that coefficient is 1: 2·(x·y) becomes (2 $ x)·(1 $ y). With powers present a bare
// variable such as y is left alone.
TEST_F(FactorTest, ConversionMakesMonomialsOfNumbersTimesVariablesOrPowers) {
    const struct {
        const char *external, *internal;
    } cases[] = {
        {"x", "1 $ x"},
        {"mrkMult(2, x)", "2 $ x"},
        {"mrkMult(2, mrkMult(x, y))", "mrkMult(2 $ x, 1 $ y)"},
        // The product begins with a monomial whose coefficient is not 1: it stays a product.
        {"mrkMult(2, mrkMult(mrkMult(3, x), y))", "mrkMult(2, mrkMult(3 $ x, 1 $ y))"},
        {"mrkMult(x, y)", "mrkMult(1 $ x, 1 $ y)"},
        // A term that holds powers: the powers become monomials, bare variables stay.
        {"mrkMult(2, x ^^ 2)", "2 $ x ^^ 2"},
        {"op(x ^^ 2, y)", "op(1 $ x ^^ 2, y)"},
        {"2 $ x ^^ 2", "2 $ x ^^ 2"},
        {"True", "True"},
    };
    for (const auto& c : cases) {
        Handle<node> t = read(c.external);
        EXPECT_EQ(factorext2int(&in_, &t, 1), 1);
        EXPECT_TRUE(same_as_read(t, c.internal)) << c.external;
    }
}

// The flag lives in the algebra state of the interpreter and outlasts the call, so the order
// matters: factorext2int sets it from its own term, and factor_ext2int then relies on it. Here the
// first term holds a power, which leaves the flag set, and z in the second term therefore stays
// bare instead of becoming 1 $ z.
TEST_F(FactorTest, TheConverterFunctionUsesTheFlagTheLastProcedureLeft) {
    Handle<node> with_power = read("op(x ^^ 2, y)");
    factorext2int(&in_, &with_power, 1);
    EXPECT_TRUE(algebra_state(in).factor_degree_flag);
    Handle<node> t = read("op(x ^^ 3, z)");
    EXPECT_EQ(factor_ext2int(&in_, &t), 1);
    EXPECT_TRUE(same_as_read(t, "op(1 $ x ^^ 3, z)"));
}

// Only the monomial mark is undone. The power in 2 $ x ^^ 2 stays internal and is left for
// degint2ext. A coefficient of 1 disappears, and a coefficient of 0 takes the variable with it.
TEST_F(FactorTest, ConversionBackWritesProducts) {
    const struct {
        const char *internal, *external;
    } cases[] = {
        {"1 $ x", "x"},
        {"0 $ x", "0"},
        {"2 $ x ^^ 2", "mrkMult(2, x ^^ 2)"},
        {"op(3 $ x, 1 $ y)", "op(mrkMult(3, x), y)"},
    };
    for (const auto& c : cases) {
        Handle<node> t = read(c.internal);
        EXPECT_EQ(factorint2ext(&in_, &t, 1), 1);
        EXPECT_TRUE(same_as_read(t, c.external)) << c.internal;
    }
}

// Evaluated texts must reach the same results as the direct calls, for instance 6x mod 4 = 2x. The
// row with <= uses equal monomials, where the strict order alone would give 0.
TEST_F(FactorTest, TheNumberFunctionsReachMonomialsThroughTheDispatch) {
    const struct {
        const char *text, *expected;
    } cases[] = {
        {"(2 $ x) + (3 $ x)", "5 $ x"},
        {"(2 $ x) * 3", "6 $ x"},
        {"nod(6 $ x ^^ 2, 4 $ x ^^ 3)", "2 $ x ^^ 2"},
        {"mod(6 $ x, 4)", "2 $ x"},
        {"(2 $ x ^^ 1) < (3 $ x ^^ 1)", "1"},
        {"(2 $ x ^^ 1) <= (2 $ x ^^ 1)", "1"},
        {"(2 $ x ^^ 1) = (2 $ x ^^ 1)", "1"},
    };
    for (const auto& c : cases) EXPECT_TRUE(same_term(term(c.text), c.expected)) << c.text;
}

}  // namespace
}  // namespace ovr::testing
