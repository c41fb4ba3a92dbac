// Powers x ^^ e: products, quotients, powers, roots, gcd, remainder, order, and the conversions.
#include "degree.h"

#include "forms_fixture.h"

namespace ovr::testing {
namespace {

using DegreeTest = FormsTest;

// The answer tells which kind of input deg_red met, not whether it changed the term. An integer
// exponent gives 1 even when x ^^ 2 stays as it is, an exponent of 1 // 2 gives 0, and a term that
// is no power gives -1. A caller that needs to know about a rewrite must look at the term itself.
TEST_F(DegreeTest, ReductionDropsOnlyTheIntegerExponentZero) {
    // deg_red rewrites the power itself.
    const struct {
        const char* power;
        int answer;
        const char* expected;
    } cases[] = {
        {"x ^^ 0", 1, "1"},
        {"x ^^ 2", 1, "x ^^ 2"},
        {"x ^^ (1 // 2)", 0, "x ^^ (1 // 2)"},
    };
    for (const auto& c : cases) {
        Handle<node> t = term(c.power);
        EXPECT_EQ(deg_red(&in_, &t), c.answer) << c.power;
        EXPECT_TRUE(same_term(t, c.expected)) << c.power;
    }
    // A sum has no exponent to examine, so the refusal is -1 with a message, unlike the silent 0
    // for a rational exponent.
    Handle<node> sum = term("x ++ y");
    EXPECT_EQ(deg_red(&in_, &sum), -1);
    EXPECT_EQ(take_err(), "\n Invalid argument in deg_red");
}

// Exponents are added or subtracted and the result is then reduced: 2 + 3 = 5 stays a power, while
// 2 - 2 = 0 becomes the number 1. An exponent of 1 is kept, so 1/2 + 1/2 gives x ^^ 1 and not the
// bare x. In a quotient of two bases the divisor's exponent is negated before the factors are
// ordered, which is why y ^^ (0 - 1) comes first.
TEST_F(DegreeTest, ProductsAndQuotientsAddAndSubtractExponents) {
    // Rows without a message also require an empty error stream. So the powers of f(x) must be
    // declined silently, while a number as operand is declined with the same answer 0 but with a
    // message.
    check({
        {deg_mult, {"x ^^ 2", "x ^^ 3"}, 1, "x ^^ 5"},
        {deg_mult, {"x ^^ 2", "x ^^ (0 - 2)"}, 1, "1"},
        {deg_mult, {"x ^^ (1 // 2)", "x ^^ (1 // 2)"}, 1, "x ^^ 1"},
        // Two bases make the power product, the greater base first.
        {deg_mult, {"x ^^ 2", "y ^^ 3"}, 1, "y ^^ 3 ** x ^^ 2"},
        {deg_mult, {"y ^^ 3", "x ^^ 2"}, 1, "y ^^ 3 ** x ^^ 2"},
        {deg_div, {"x ^^ 5", "x ^^ 2"}, 1, "x ^^ 3"},
        {deg_div, {"x ^^ 2", "x ^^ 2"}, 1, "1"},
        {deg_div, {"x ^^ 1", "y ^^ 1"}, 1, "y ^^ (0 - 1) ** x ^^ 1"},
        // Bases that are no variables are not this form's to combine.
        {deg_mult, {"f(x) ^^ 2", "f(x) ^^ 3"}, 0, "op(f(x) ^^ 2, f(x) ^^ 3)"},
        {deg_mult, {"x ^^ 2", "3"}, 0, "op(x ^^ 2, 3)", "\n deg_exec with non invalid arguments"},
        {deg_div, {"2", "x ^^ 2"}, 0, "op(2, x ^^ 2)", "\n deg_exec with non invalid arguments"},
    });
}

// The power multiplies the exponent and the root halves it: 2·3 = 6, 2·(-1) = -2, and 1/2 of 1 is
// the rational 1 // 2. A product of 0 reduces to the number 1. A bare x is refused with -1,
// because the form needs its exponent written, as in x ^^ 1.
TEST_F(DegreeTest, PowersAndRootsScaleTheExponent) {
    check({
        {deg_pow, {"x ^^ 2", "3"}, 1, "x ^^ 6"},
        {deg_pow, {"x ^^ 2", "0"}, 1, "1"},
        {deg_pow, {"x ^^ 2", "0 - 1"}, 1, "x ^^ (0 - 2)"},
        {deg_sqrt, {"x ^^ 4"}, 1, "x ^^ 2"},
        {deg_sqrt, {"x ^^ 1"}, 1, "x ^^ (1 // 2)"},
        {deg_pow, {"x", "2"}, -1, "op(x, 2)", "\n Invalid argument in deg_pow"},
        {deg_sqrt, {"4"}, -1, "op1(4)", "\n Invalid argument in deg_sqrt"},
    });
}

// The gcd takes the smaller exponent from whichever side holds it, and for different bases it is
// 1. The remainder looks at the bases only: x ^^ 2 by x ^^ 5 is 0 although 2 is less than 5, and
// with different bases the first operand comes back whole. Wrong operands answer -1 here, where
// deg_mult and deg_div answer 0.
TEST_F(DegreeTest, GcdKeepsTheSmallerPowerAndRemainderOfOneBaseIsZero) {
    check({
        {deg_nod, {"x ^^ 2", "x ^^ 5"}, 1, "x ^^ 2"},
        {deg_nod, {"x ^^ 5", "x ^^ 2"}, 1, "x ^^ 2"},
        {deg_nod, {"x ^^ 2", "y ^^ 5"}, 1, "1"},
        // Exponents the order cannot compare: the first one stays.
        {deg_nod, {"x ^^ f(n)", "x ^^ 3"}, 1, "x ^^ f(n)"},
        {deg_mod, {"x ^^ 2", "x ^^ 5"}, 1, "0"},
        {deg_mod, {"x ^^ 2", "y ^^ 5"}, 1, "x ^^ 2"},
        {deg_nod, {"x ^^ 2", "2"}, -1, "op(x ^^ 2, 2)", "\n Invalid argument in deg_nod"},
        {deg_mod, {"x", "x ^^ 2"}, -1, "op(x, x ^^ 2)", "\n Invalid argument in deg_mod"},
    });
}

// The answer and the truth value are separate. Answer 1 means the comparison was decided and the
// term now holds 1 or 0; answer 0 means it stays open and the term is untouched. Thus deg_mr on x
// ^^ 2 and x ^^ 5 answers 1 and leaves the term 0. The base outweighs the exponent, so y ^^ 1
// ranks above x ^^ 3.
TEST_F(DegreeTest, OrderGoesByBaseThenExponentAndPowersRankAboveNumbers) {
    check({
        {deg_mr, {"x ^^ 5", "x ^^ 2"}, 1, "1"},
        {deg_mr, {"x ^^ 2", "x ^^ 5"}, 1, "0"},
        {deg_mr, {"y ^^ 1", "x ^^ 3"}, 1, "1"},
        {deg_ls, {"x ^^ 3", "y ^^ 1"}, 1, "1"},
        // The first base the lesser: a > b is not decided here, a < b is.
        {deg_mr, {"x ^^ 3", "y ^^ 1"}, 0, "op(x ^^ 3, y ^^ 1)"},
        {deg_ls, {"y ^^ 1", "x ^^ 3"}, 0, "op(y ^^ 1, x ^^ 3)"},
        {deg_mr, {"x ^^ 2", "7"}, 1, "1"},
        {deg_mr, {"7", "x ^^ 2"}, 1, "0"},
        {deg_mr, {"x ^^ 2", "1 // 2"}, 1, "1"},
        {deg_ls, {"x ^^ 2", "7"}, 1, "0"},
        {deg_ls, {"7", "x ^^ 2"}, 1, "1"},
        // The strict order compares a power with INTEGERs only.
        {deg_ls, {"x ^^ 2", "1 // 2"}, -1, "op(x ^^ 2, 1 // 2)", "\n Invalid argument in deg_ls"},
        {deg_mr, {"x", "7"}, -1, "op(x, 7)", "\n Invalid argument in deg_mr"},
    });
}

// Unlike the functions above, deg_eq rewrites no term: its return value is the truth value itself.
// The exponent 4 // 2 has to count as 2, and x and X are different variables.
TEST_F(DegreeTest, EqualityNeedsOneBaseAndEqualExponentValues) {
    const struct {
        const char *a, *b;
        int equal;
    } cases[] = {
        {"x ^^ 2", "x ^^ 2", 1},
        {"x ^^ 2", "x ^^ (4 // 2)", 1},
        {"x ^^ 2", "x ^^ 3", 0},
        {"x ^^ 2", "y ^^ 2", 0},
        {"x ^^ 2", "X ^^ 2", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(deg_eq(in, term(c.a), term(c.b)), c.equal) << c.a << " = " << c.b;
    // Called directly with a number, deg_eq reports -1, so its result must not be used as a plain
    // boolean. The operator = in the next test gives 0 for a power against 4.
    EXPECT_EQ(deg_eq(in, term("x ^^ 2"), term("2")), -1);
    EXPECT_EQ(take_err(), "\n Invalid argument in deg_eq");
}

// No family function is named here: evaluating the text must lead from the general operators to
// the power functions. The rows repeat results of the direct calls, such as 2 + 3 = 5 for the
// product, so a failure here alone points at the dispatch and not at the arithmetic.
TEST_F(DegreeTest, TheNumberFunctionsReachPowersThroughTheDispatch) {
    const struct {
        const char *text, *expected;
    } cases[] = {
        {"(x ^^ 2) * (x ^^ 3)", "x ^^ 5"},
        {"(x ^^ 5) / (x ^^ 5)", "1"},
        {"(x ^^ 2) ^ 3", "x ^^ 6"},
        {"sqrt(x ^^ 6)", "x ^^ 3"},
        {"nod(x ^^ 2, x ^^ 5)", "x ^^ 2"},
        {"(x ^^ 2) < (x ^^ 3)", "1"},
        {"(x ^^ 2) = (x ^^ 2)", "1"},
        {"(x ^^ 2) = 4", "0"},
    };
    for (const auto& c : cases) EXPECT_TRUE(same_term(term(c.text), c.expected)) << c.text;
}

TEST_F(DegreeTest, ConversionTurnsVariablesAndTheirNumericPowersIntoPowers) {
    const struct {
        const char *external, *internal;
    } cases[] = {
        {"x", "x ^^ 1"},
        {"op(x, mrkPow(x, 2))", "op(x ^^ 1, x ^^ 2)"},
        {"mrkPow(x, 1 // 2)", "x ^^ (1 // 2)"},
        // A power of something that is no variable, or by something that is no number, stays external;
        // its variables are converted all the same.
        {"mrkPow(mrkPow(x, 2), 3)", "mrkPow(x ^^ 2, 3)"},
        {"mrkPow(x, n)", "mrkPow(x ^^ 1, n ^^ 1)"},
        {"True", "True"},
        {"x ^^ 2", "x ^^ 2"},
    };
    for (const auto& c : cases) {
        // The text is only read, since the fixture binds mrkPow to pow_can and evaluation could
        // compute the power before the converter sees it. The answer is 1 even for True and x ^^
        // 2, where nothing is left to convert; an internal power must not be wrapped a second
        // time.
        Handle<node> t = read(c.external);
        EXPECT_EQ(degext2int(&in_, &t, 1), 1);
        EXPECT_TRUE(same_as_read(t, c.internal)) << c.external;
    }
}

TEST_F(DegreeTest, ConversionBackWritesPowersWithTheModulesPowerMark) {
    const struct {
        const char *internal, *external;
    } cases[] = {
        {"x ^^ 1", "x"},
        {"x ^^ 3", "mrkPow(x, 3)"},
        {"op(x ^^ 1, y ^^ 2)", "op(x, mrkPow(y, 2))"},
    };
    for (const auto& c : cases) {
        // Two terms go in with a count of 2, so the procedure has to convert the whole array.
        // Handling the first element alone would leave z ^^ 1 in args[1]. An exponent of 1
        // vanishes together with the power mark.
        Handle<node> args[] = {read(c.internal), read("z ^^ 1")};
        EXPECT_EQ(degint2ext(&in_, args, 2), 1);
        EXPECT_TRUE(same_as_read(args[0], c.external)) << c.internal;
        EXPECT_TRUE(same_term(args[1], "z"));
    }
}

}  // namespace
}  // namespace ovr::testing
