/*
 * Covers the groundwork under fraction arithmetic: bringing a single fraction into canonical form,
 * giving it the division mark the module uses, and comparing two fractions. Terms are read from
 * text, changed in place through a handle or an array, and then checked by their text or their
 * marks.
 */
#include "polynomial_forms.h"
#include "polynomials/polynomial_fixture.h"

namespace ovr::testing {
namespace {

using GLAlgebraTest = PolynomialTest;

struct Case {
    const char* term;
    const char* expected;
};

// Only signs and trivial parts are handled here: -x/2 over y becomes x/2 over -y, and the
// coefficient 1/2 is not cleared into the denominator.
TEST_F(GLAlgebraTest, CanonicalFormDropsTrivialPartsAndMakesTheNumeratorLeadPositive) {
    const Case cases[] = {
        {"0 /. (1 $ x ^^ 1 @! 1)", "0"},
        {"(1 $ x ^^ 1 @! 1) /. 1", "1$x^^1@!1"},
        // Both parts change sign; the denominator keeps the leading coefficient it then has.
        {"(-2 $ x ^^ 1 @! 1) /. (1 $ x ^^ 1 @! -3)", "2$x^^1@!(-1)/.(-1)$x^^1@!3"},
        {"(-1//2 $ x ^^ 1 @! 0) /. (1 $ y ^^ 1 @! 0)", "1//2$x^^1@!0/.(-1)$y^^1@!0"},
        {"-3 /. (1 $ x ^^ 1 @! 1)", "3/.(-1)$x^^1@!(-1)"},
        {"(2 $ x ^^ 1 @! 1) /. (1 $ y ^^ 1 @! 0)", "2$x^^1@!1/.1$y^^1@!0"},
        {"1 $ x ^^ 1 @! 1", "1$x^^1@!1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(glalgebra_can, c.term), std::make_pair(1, std::string(c.expected))) << c.term;
}

TEST_F(GLAlgebraTest, ConversionGivesFractionsTheModulesDivisionMarkAtEveryDepth) {
    Handle<node> t = read("f((1 $ x ^^ 1 @! 1) /. ((1 /. (1 $ y ^^ 1 @! 0)) @! 0))");
    EXPECT_EQ(glalgebra_int2ext(&in_, &t), 1);
    // The outer fraction is the argument of f. Its denominator is a sum whose first member is the
    // inner fraction.
    Handle<node> outer = t->arg(0), inner = outer->arg(1)->arg(0);
    EXPECT_EQ(outer->mark(), in.mk.APPLMRK);  // this module has neither mrkDiv nor DIV
    EXPECT_EQ(inner->mark(), in.mk.APPLMRK);

    // Once the module has the mark DIV, fractions get that mark and no longer APPLMRK.
    Handle<mark> div = in.get_mark("DIV");
    Handle<node> args[] = {read("(1 $ x ^^ 1 @! 1) /. 2"), read("3")};
    EXPECT_EQ(glalgebraint2ext(&in_, args, 2), 1);
    EXPECT_EQ(args[0]->mark(), div);
    EXPECT_EQ(text(args[1]), "3");
}

// Numerator is compared with numerator and denominator with denominator, without cancelling, so
// x/y and 2x/(2y) count as different.
TEST_F(GLAlgebraTest, EqualityComparesNumeratorsAndDenominatorsByValue) {
    struct EqCase {
        const char *a, *b;
        int expected;
    };
    const EqCase cases[] = {
        {"(1 $ x ^^ 1 @! 1) /. (1 $ y ^^ 1 @! 0)", "(1 $ x ^^ 1 @! 1) /. (1 $ y ^^ 1 @! 0)", 1},
        {"(1 $ x ^^ 1 @! 0) /. (1 $ y ^^ 1 @! 0)", "(2 $ x ^^ 1 @! 0) /. (2 $ y ^^ 1 @! 0)", 0},
        {"1 /. (1 $ y ^^ 1 @! 0)", "1 $ y ^^ 1 @! 0", 0},
        {"1 $ y ^^ 1 @! 0", "1 /. (1 $ y ^^ 1 @! 0)", 0},
    };
    for (const EqCase& c : cases)
        EXPECT_EQ(glalgebra_eq(in, read(c.a), read(c.b)), c.expected) << c.a << " = " << c.b;
    // A fraction against a polynomial is a plain 0 without a message, unlike the -1 for two
    // numbers below.
    EXPECT_EQ(take_err(), "");
    EXPECT_EQ(glalgebra_eq(in, read("1"), read("2")), -1);
    EXPECT_EQ(take_err(), " \nInvalid argument in glalgebra_eq");
}

}  // namespace
}  // namespace ovr::testing
