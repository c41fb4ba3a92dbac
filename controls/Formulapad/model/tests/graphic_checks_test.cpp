/*
 * Runs CheckGraphicFormula over tables of formula texts and flags and compares its answer with the
 * expected 1 or 0. One parameterised body serves the four tables: it builds a core from the text,
 * asks for the forms in the flags, then looks at the answer, the error object and the core itself.
 * The check may report only through its answer and the error, so text, mode and shown messages
 * must be as before. A separate loop gives a two-line formula to seven flag values, and each must
 * refuse it.
 */
#include "graphic_checks.h"

#include <gtest/gtest.h>

#include "core_fixture.h"

namespace formulapad {
namespace {

struct Case {
    // The expected result also decides what the error must hold: 1 leaves it at code 0 with no
    // text, 0 fills it with code 5 and the syntax message.
    const char* text;
    int flags;
    int result;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.text << " flags " << c.flags; }

class GraphicCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(GraphicCheckTest, AcceptsExactlyTheFormsAsked) {
    const Case& c = GetParam();
    EditedCore edited(c.text);
    std::string before = edited.Text();
    CFPException error(0, "");
    EXPECT_EQ(CheckGraphicFormula(edited.core, c.flags, &error), c.result);
    EXPECT_EQ(error.Code(), c.result ? 0 : 5);
    EXPECT_EQ(error.Text(), c.result ? "" : "Error: Maybe, wrong syntax.");
    // The formula and the mode are the caller's.
    EXPECT_EQ(edited.Text(), before);
    EXPECT_EQ(edited.core.Mode(), EditorMode::editor);
    EXPECT_TRUE(edited.messages.shown.empty());
}

// A space before the separator, "A(1 ;2)", is refused, while one before the closing bracket,
// "A(1;2 )", is accepted. Typed brackets and the bracket template both make a point.
INSTANTIATE_TEST_SUITE_P(Points, GraphicCheckTest,
                         ::testing::Values(Case{"A(1;2)", CF_POINT, 1}, Case{"A(1;2)", CF_DEFAULT, 1},
                                           Case{"A(1 ;2)", CF_POINT, 0}, Case{"A(1;2 )", CF_POINT, 1},
                                           Case{"A(1;2 3)", CF_POINT, 0}, Case{"A(1;)", CF_POINT, 0},
                                           Case{"A(x+1;@hor_frac$1$2#)", CF_POINT, 1},
                                           Case{"A@br_row_round$1;2#", CF_POINT, 1},
                                           Case{"A(1;2", CF_POINT, 0}, Case{"A(1;2)x", CF_POINT, 0},
                                           Case{"A(1;+)", CF_POINT, 0}));

// With two bits set, one matching form is enough: "f(2*x)" fails as an equation, passes as an
// expression and passes when both are asked.
INSTANTIATE_TEST_SUITE_P(EquationsAndExpressions, GraphicCheckTest,
                         ::testing::Values(Case{"f(y=2x)", CF_EQUATION, 1}, Case{"f(y=2*x)", CF_EQUATION, 1},
                                           Case{"f(2*x)", CF_EQUATION, 0}, Case{"f(2*x)", CF_EXPRESSION, 1},
                                           Case{"f(2x)", CF_EXPRESSION, 1},
                                           Case{"f(2*x)", CF_EQUATION | CF_EXPRESSION, 1},
                                           Case{"f(y=2x)", CF_DEFAULT, 1}, Case{"f()", CF_EXPRESSION, 0},
                                           Case{"P(2+1)", CF_AXIS_POINT, 1},
                                           Case{"P(1=2=3)", CF_AXIS_POINT, 0}));

// A name is one letter, with or without an index: "A1" passes, "AB" and "1A" do not.
INSTANTIATE_TEST_SUITE_P(
    NumbersAndNames, GraphicCheckTest,
    ::testing::Values(Case{"B(-3)", CF_DEFAULT, 1}, Case{"B(-3)x", CF_DEFAULT, 0},
                      Case{"B(@mixed_frac$1$1$2#)", CF_DEFAULT, 1}, Case{"B(x)", CF_DEFAULT, 0},
                      Case{"A", CF_NAME_ONLY, 1}, Case{"A1", CF_NAME_ONLY, 1},
                      Case{"@index_dn$a$1#", CF_NAME_ONLY, 1}, Case{"@index_dn$ab$1#", CF_NAME_ONLY, 0},
                      Case{"1A", CF_NAME_ONLY, 0}, Case{"AB", CF_NAME_ONLY, 0}, Case{"", CF_NAME_ONLY, 0}));

INSTANTIATE_TEST_SUITE_P(Intervals, GraphicCheckTest,
                         ::testing::Values(Case{"I[1;2)", CF_AXIS_INTERVAL, 1},
                                           Case{"I@interval$0$1$1$2#", CF_AXIS_INTERVAL, 1},
                                           Case{"I", CF_AXIS_INTERVAL, 0},
                                           Case{"I(1)", CF_AXIS_INTERVAL, 0}));

TEST(GraphicCheck, TwoLinesFailEveryForm) {
    for (int flags :
         {CF_DEFAULT, CF_NAME_ONLY, CF_POINT, CF_EQUATION, CF_EXPRESSION, CF_AXIS_POINT, CF_AXIS_INTERVAL}) {
        // The first line alone would pass as a point, so under CF_POINT the refusal comes from the
        // second line.
        EditedCore edited("A(1;2)@#B");
        CFPException error(0, "");
        EXPECT_EQ(CheckGraphicFormula(edited.core, flags, &error), 0);
        EXPECT_EQ(error.Code(), 5);
        EXPECT_EQ(error.Text(), "Error: Maybe, wrong syntax.");
    }
}

}  // namespace
}  // namespace formulapad
