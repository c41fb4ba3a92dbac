// Power products: ordered merges for product, quotient, gcd and remainder; powers, roots and order.
#include "mcomponent.h"

#include "forms_fixture.h"

namespace ovr::testing {
namespace {

using MComponentTest = FormsTest;

// A factor 1 is dropped from either side, and a 0 on either side makes the whole product 0. A
// single power or a number is accepted and left as it is with answer 1, so a product that has
// shrunk to one factor can be tidied again.
TEST_F(MComponentTest, TidyingDropsFactorsOneAndZero) {
    const struct {
        const char *product, *expected;
    } cases[] = {
        {"x ^^ 2 ** 1", "x ^^ 2"},
        {"1 ** x ^^ 2", "x ^^ 2"},
        {"0 ** x ^^ 2", "0"},
        {"x ^^ 2 ** 0", "0"},
        {"y ^^ 1 ** x ^^ 2", "y ^^ 1 ** x ^^ 2"},
        {"x ^^ 2", "x ^^ 2"},
        {"5", "5"},
    };
    for (const auto& c : cases) {
        Handle<node> t = term(c.product);
        EXPECT_EQ(mcomponent_can(&in_, &t), 1) << c.product;
        EXPECT_TRUE(same_term(t, c.expected)) << c.product;
    }
    Handle<node> other = term("x ++ y");
    EXPECT_EQ(mcomponent_can(&in_, &other), -1);
    EXPECT_EQ(take_err(), "\n Invalid argument in mcomponent_can");
}

// Both operands already have their bases in descending order, and the result must keep that order,
// since the merge works from the front. For z·x times y^2, z goes out first, then y^2, then x.
// Equal bases add their exponents, and a factor that becomes 1 is left out; when all factors
// cancel, the result is the number 1 and not an empty product.
TEST_F(MComponentTest, ProductsMergeInDescendingOrderOfBases) {
    check({
        {mcomponent_mult, {"x ^^ 1", "y ^^ 1"}, 1, "y ^^ 1 ** x ^^ 1"},
        {mcomponent_mult, {"y ^^ 1", "x ^^ 1"}, 1, "y ^^ 1 ** x ^^ 1"},
        {mcomponent_mult, {"x ^^ 2", "x ^^ 3"}, 1, "x ^^ 5"},
        // x^2 y times x^-2 z: the x powers cancel and leave no factor 1.
        {mcomponent_mult, {"y ^^ 1 ** x ^^ 2", "z ^^ 1 ** x ^^ (0 - 2)"}, 1, "z ^^ 1 ** y ^^ 1"},
        {mcomponent_mult, {"x ^^ 1", "z ^^ 1 ** y ^^ 1"}, 1, "z ^^ 1 ** y ^^ 1 ** x ^^ 1"},
        {mcomponent_mult, {"z ^^ 1 ** x ^^ 1", "y ^^ 2"}, 1, "z ^^ 1 ** y ^^ 2 ** x ^^ 1"},
        {mcomponent_mult, {"z ^^ 1", "y ^^ 1 ** x ^^ 1"}, 1, "z ^^ 1 ** y ^^ 1 ** x ^^ 1"},
        {mcomponent_mult, {"y ^^ 1 ** x ^^ 1", "y ^^ (0 - 1) ** x ^^ (0 - 1)"}, 1, "1"},
        // Numbers are the monomials' business.
        {mcomponent_mult, {"y ^^ 1 ** x ^^ 1", "2"}, -1, "op(y ^^ 1 ** x ^^ 1, 2)",
         "\n Invalid argument in mcomponent_mult"},
    });
}

// The quotient merges like the product but subtracts: y·x by y^3 gives y^(1-3) = y^-2 before x. A
// base found only in the divisor enters with its exponent negated, so z by y·x^2 becomes
// z·y^-1·x^-2. The order follows the bases and ignores the signs, which puts y^-1 before x.
TEST_F(MComponentTest, QuotientsKeepNegativeExponents) {
    check({
        {mcomponent_div, {"y ^^ 1 ** x ^^ 1", "y ^^ 1 ** x ^^ 1"}, 1, "1"},
        {mcomponent_div, {"x ^^ 1", "y ^^ 1 ** x ^^ 1"}, 1, "y ^^ (0 - 1)"},
        {mcomponent_div, {"z ^^ 1", "y ^^ 1 ** x ^^ 2"}, 1, "z ^^ 1 ** y ^^ (0 - 1) ** x ^^ (0 - 2)"},
        {mcomponent_div, {"x ^^ 1", "z ^^ 1 ** y ^^ 1"}, 1, "z ^^ (0 - 1) ** y ^^ (0 - 1) ** x ^^ 1"},
        {mcomponent_div, {"x ^^ 1", "y ^^ 1"}, 1, "y ^^ (0 - 1) ** x ^^ 1"},
        {mcomponent_div, {"y ^^ 1 ** x ^^ 1", "y ^^ 3"}, 1, "y ^^ (0 - 2) ** x ^^ 1"},
        {mcomponent_div, {"y ^^ 1 ** x ^^ 1", "z ^^ 2"}, 1, "z ^^ (0 - 2) ** y ^^ 1 ** x ^^ 1"},
        {mcomponent_div, {"z ^^ 1 ** x ^^ 1", "y ^^ 1 ** x ^^ 1"}, 1, "z ^^ 1 ** y ^^ (0 - 1)"},
        {mcomponent_div, {"2", "x ^^ 1"}, -1, "op(2, x ^^ 1)", " \n Invalid argument in mcomponent_div"},
    });
}

// For y^3·x^2 and y·x^5 the gcd takes the smaller exponent for each base, min(3, 1) = 1 and min(2,
// 5) = 2. Bases found on one side only are dropped, and 1 remains if none is shared. The remainder
// does not compare exponents: one shared base is enough for 0, otherwise the first operand comes
// back unchanged.
TEST_F(MComponentTest, GcdKeepsCommonBasesAndRemainderOfACommonBaseIsZero) {
    check({
        // gcd(x^2 y^3, x^5 z) = x^2.
        {mcomponent_nod, {"y ^^ 3 ** x ^^ 2", "z ^^ 1 ** x ^^ 5"}, 1, "x ^^ 2"},
        {mcomponent_nod, {"y ^^ 3 ** x ^^ 2", "y ^^ 1 ** x ^^ 5"}, 1, "y ^^ 1 ** x ^^ 2"},
        {mcomponent_nod, {"y ^^ 1 ** x ^^ 1", "z ^^ 1 ** w ^^ 1"}, 1, "1"},
        {mcomponent_nod, {"y ^^ 3 ** x ^^ 2", "x ^^ 1"}, 1, "x ^^ 1"},
        {mcomponent_nod, {"z ^^ 1", "y ^^ 3 ** x ^^ 2"}, 1, "1"},
        {mcomponent_nod, {"y ^^ 1 ** x ^^ 1", "3"}, -1, "op(y ^^ 1 ** x ^^ 1, 3)",
         " \n Invalid argument in mcomponent_nod"},
        {mcomponent_mod, {"y ^^ 3 ** x ^^ 2", "y ^^ 1 ** x ^^ 5"}, 1, "0"},
        {mcomponent_mod, {"y ^^ 3 ** x ^^ 2", "x ^^ 1"}, 1, "0"},
        {mcomponent_mod, {"y ^^ 3 ** x ^^ 2", "z ^^ 1"}, 1, "y ^^ 3 ** x ^^ 2"},
        {mcomponent_mod, {"z ^^ 1", "y ^^ 3 ** x ^^ 2"}, 1, "z ^^ 1"},
        {mcomponent_mod, {"x ^^ 1", "y ^^ 3 ** x ^^ 2"}, 1, "0"},
        {mcomponent_mod, {"y ^^ 1 ** x ^^ 1", "3"}, -1, "op(y ^^ 1 ** x ^^ 1, 3)",
         " \n Invalid argument in mcomponent_mod"},
    });
}

// The exponents scale one by one: 4·3 = 12 and 2·3 = 6. With 0 both factors become 1 and so does
// the product. A single power is refused here, although the product and quotient functions take
// one as operand; it belongs to deg_pow and deg_sqrt.
TEST_F(MComponentTest, PowersAndRootsScaleEveryExponent) {
    check({
        {mcomponent_pow, {"y ^^ 4 ** x ^^ 2", "3"}, 1, "y ^^ 12 ** x ^^ 6"},
        {mcomponent_pow, {"y ^^ 4 ** x ^^ 2", "0"}, 1, "1"},
        {mcomponent_pow, {"y ^^ 4 ** x ^^ 2", "0 - 1"}, 1, "y ^^ (0 - 4) ** x ^^ (0 - 2)"},
        {mcomponent_sqrt, {"y ^^ 4 ** x ^^ 2"}, 1, "y ^^ 2 ** x ^^ 1"},
        {mcomponent_pow, {"x ^^ 2", "3"}, -1, "op(x ^^ 2, 3)", " \n Invalid argument in mcomponent_pow"},
        {mcomponent_sqrt, {"x ^^ 2"}, -1, "op1(x ^^ 2)", "\n Invalid argument in mcomponent_sqrt"},
    });
}

// The first differing factor decides: y^2 against y^1 settles the order, and x^1 against x^5 is
// not consulted. Only after equal heads do the later factors count. Answer 1 does not promise a
// truth value in the term: for y·x against z, mcomponent_mr answers 1 but leaves op(y ^^ 1, z ^^
// 1), so a caller must check the term for 1 or 0.
TEST_F(MComponentTest, OrderComparesFactorByFactorFromTheFront) {
    check({
        {mcomponent_mr, {"y ^^ 2 ** x ^^ 1", "y ^^ 1 ** x ^^ 5"}, 1, "1"},
        {mcomponent_ls, {"y ^^ 2 ** x ^^ 1", "y ^^ 1 ** x ^^ 5"}, 1, "0"},
        {mcomponent_ls, {"y ^^ 1 ** x ^^ 1", "y ^^ 1 ** x ^^ 5"}, 1, "1"},
        // A product that ends where the other goes on ranks above it.
        {mcomponent_ls, {"y ^^ 1", "y ^^ 1 ** x ^^ 1"}, 1, "0"},
        {mcomponent_mr, {"y ^^ 1", "y ^^ 1 ** x ^^ 1"}, 1, "1"},
        {mcomponent_mr, {"y ^^ 1 ** x ^^ 1", "y ^^ 1"}, 1, "0"},
        // Heads the power order leaves undecided: the term keeps the open comparison of the heads.
        {mcomponent_mr, {"y ^^ 1 ** x ^^ 1", "z ^^ 1"}, 1, "op(y ^^ 1, z ^^ 1)"},
        {mcomponent_ls, {"y ^^ 1 ** x ^^ 1", "z ^^ 1"}, 1, "1"},
        {mcomponent_mr, {"y ^^ 1 ** x ^^ 1", "2"}, -1, "op(y ^^ 1 ** x ^^ 1, 2)",
         "\n Invalid argumants in mcomponent_mr"},
        {mcomponent_ls, {"2", "y ^^ 1 ** x ^^ 1"}, -1, "op(2, y ^^ 1 ** x ^^ 1)",
         "\n Invalid argumants in mcomponent_ls"},
    });
}

// Length matters as well as content: y·x^2 differs from y alone. Two single powers can be compared
// too.
TEST_F(MComponentTest, EqualityComparesFactorsInOrder) {
    const struct {
        const char *a, *b;
        int equal;
    } cases[] = {
        {"y ^^ 1 ** x ^^ 2", "y ^^ 1 ** x ^^ 2", 1},
        {"y ^^ 1 ** x ^^ 2", "y ^^ 1 ** x ^^ 3", 0},
        {"y ^^ 1 ** x ^^ 2", "y ^^ 1", 0},
        {"x ^^ 2", "x ^^ 2", 1},
        {"y ^^ 1 ** x ^^ 2", "5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(mcomponent_eq(in, term(c.a), term(c.b)), c.equal) << c.a << " = " << c.b;
    // The stream is checked once for the whole table, so the comparison with 5 must also be
    // silent; deg_eq reports an error for a number instead.
    EXPECT_EQ(take_err(), "");
    EXPECT_TRUE(same_term(term("(y ^^ 1 ** x ^^ 2) = (y ^^ 1 ** x ^^ 2)"), "1"));
}

// Only the product mark is replaced. Three factors become two nested external products, nested to
// the right, and the powers stay internal for degint2ext, which has to run after this procedure.
TEST_F(MComponentTest, ConversionBackMakesExternalProducts) {
    Handle<node> t = term("z ^^ 1 ** y ^^ 2 ** x ^^ 3");
    EXPECT_EQ(mcomponentint2ext(&in_, &t, 1), 1);
    EXPECT_TRUE(same_as_read(t, "mrkMult(z ^^ 1, mrkMult(y ^^ 2, x ^^ 3))"));
}

}  // namespace
}  // namespace ovr::testing
