// Faults pinned by name: values held by a variable stay as they are whatever the arithmetic does with
// them, a list by a list is no quotient of the list form, and conversions neither take applications for
// operations nor leave list elements behind.
#include "forms_fixture.h"

namespace ovr::testing {
namespace {

using FormsRegressionTest = FormsTest;

TEST_F(FormsRegressionTest, OperandsHeldByAVariableAreNeverRewritten) {
    const struct {
        const char *held, *computed, *expected;
    } cases[] = {
        // A monomial like the head of a sum is added into a new sum, not into the held one.
        {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "s + (2 $ y ^^ 1)", "(3 $ y ^^ 1) ++ (1 $ x ^^ 1)"},
        {"(1 $ y ^^ 1) ++ (1 $ x ^^ 1)", "(2 $ y ^^ 1) - s", "1 $ y ^^ 1 ++ ((0 - 1) $ x ^^ 1)"},
        // A number joins the last element of a new list.
        {"(1 $ a) @! 2", "5 + s", "(1 $ a) @! 7"},
        {"(1 $ a) @! 2", "s - 5", "(1 $ a) @! (0 - 3)"},
    };
    Handle<name> s = in.get_name("s");
    for (const auto& c : cases) {
        in.set_value(s, term(c.held));
        Handle<node> before = in.copy_term(in.value_of(s));
        EXPECT_TRUE(same_term(term(c.computed), c.expected)) << c.computed;
        EXPECT_TRUE(agree(in.value_of(s), before)) << c.computed;
    }
}

TEST_F(FormsRegressionTest, AListDividedByAListIsLeftForOthers) {
    Outcome r = call(append_div, {"(1 $ a) @! 1", "(1 $ b) @! 2"});
    EXPECT_EQ(r.answer, 0);
    EXPECT_TRUE(same_term(r.result, "op((1 $ a) @! 1, (1 $ b) @! 2)"));
}

TEST_F(FormsRegressionTest, ConversionToExternalSumsConvertsEveryListElement) {
    Handle<node> t = read("(a ++ b) @! (c ++ d) @! 0");
    componentint2ext(&in_, &t, 1);
    EXPECT_TRUE(same_as_read(t, "mrkAdd(a, mrkAdd(b, mrkAdd(c, d)))"));
}

// A module that has neither power nor product marks: applications stay applications.
using FormsWithoutOperationMarksTest = AlgebraTest;

TEST_F(FormsWithoutOperationMarksTest, AnApplicationIsNeitherAPowerNorAProduct) {
    Handle<atom> x = in.get_atom("x");
    Handle<node> power = in.make_node(in.mk.APPLMRK, {in.make_atom_node(x), in.make_int(2)});
    degext2int(&in_, &power, 1);
    EXPECT_EQ(text(power), "(x^^1) 2");
    Handle<node> product = in.make_node(in.mk.APPLMRK, {in.make_int(2), in.make_atom_node(x)});
    factorext2int(&in_, &product, 1);
    EXPECT_EQ(text(product), "2 (1$x)");
}

}  // namespace
}  // namespace ovr::testing
