/*
 * Runs Prepare on a formula and compares the status and the text it leaves. The pass turns bracket
 * characters into templates, joins a whole number with the fraction after it, and in viewer mode
 * also removes needless brackets and signs. Status 0 means success; the failures here give 1.
 */
#include <gtest/gtest.h>

#include "characters.h"
#include "formula_fixture.h"

namespace formulapad {
namespace {

// Text of the first line after the structure pass, or "error N".
std::string AfterPass(const char* text, EditorMode mode) {
    Formula formula(text, mode);
    int status = formula.Prepare();
    if (status != 0) return "error " + std::to_string(status);
    return formula.Text();
}

// In the interval texts the first two arguments are 0 for a round and 1 for a square bracket, and
// a letter as an end makes (a; 5] fail. A mixed number needs a whole number before a fraction of
// numbers, so neither x nor 2,5 forms one. In viewer mode the later of two signs wins, as in a+=b,
// but two minuses make a plus.
TEST(StructurePass, RowsAfterThePass) {
    struct Case {
        const char* text;
        EditorMode mode;
        const char* expected;
    } cases[] = {
        {"(a+b)", EditorMode::editor, "@br_row_round$a+b#"},
        {"(a)+b", EditorMode::editor, "@br_row_round$a#+b"},
        {"(a)+b", EditorMode::viewer, "a+b"},
        {"[a]", EditorMode::editor, "@br_row_square$a#"},
        {"{1;2}", EditorMode::editor, "@br_row_figur$1;2#"},
        {"((a))+b", EditorMode::viewer, "a+b"},
        {")", EditorMode::editor, "error 1"},
        {"(a", EditorMode::editor, "error 1"},
        {"(1; 5]", EditorMode::editor, "@interval$0$1$1$5#"},
        {"[-@spec_atom$inf#;3)", EditorMode::editor, "@interval$1$0$-@spec_atom$inf#$3#"},
        {"(a; 5]", EditorMode::editor, "error 1"},
        {"2@simple_frac$3$4#", EditorMode::editor, "@mixed_frac$2$3$4#"},
        {"2@hor_frac$3$4#", EditorMode::editor, "@mixed_frac$2$3$4#"},
        {"2@hor_frac$x$4#", EditorMode::editor, "2@hor_frac$x$4#"},
        {"2,5@simple_frac$3$4#", EditorMode::editor, "2,5@simple_frac$3$4#"},
        {"a b", EditorMode::editor, "ab"},
        {"a+", EditorMode::viewer, "a"},
        {"a+", EditorMode::editor, "a+"},
        {"x=-a", EditorMode::viewer, "x=-a"},
        {"a--b", EditorMode::viewer, "a+b"},
        {"a+=b", EditorMode::viewer, "a=b"},
        {"a*+b", EditorMode::viewer, "a+b"},
        {"x=+a", EditorMode::viewer, "x=a"},
        {"*a+b", EditorMode::viewer, "a+b"},
    };
    for (const auto& c : cases) EXPECT_EQ(AfterPass(c.text, c.mode), c.expected) << c.text;
}

TEST(StructurePass, EmptyTemplateArgumentsAreErrors) {
    EXPECT_EQ(AfterPass("@hor_frac$$1#", EditorMode::editor), "error 1");
    EXPECT_EQ(AfterPass("()", EditorMode::editor), "error 1");
}

// Whatever the pass makes of a formula must write lexeme text that reads back as the same formula
// (undo snapshots, the clipboard and stored formulas are that text).
TEST(StructurePass, BracketsStayCharactersWhereTheirTemplateCouldNotBeReadBack) {
    // For example, nested(2) gives ((a)).
    auto nested = [](int depth) { return std::string(depth, '(') + "a" + std::string(depth, ')'); };
    struct Case {
        std::string text;
        int status;
    } cases[] = {
        {"2*(#+1)", 1},       // a "#" inside a template would close it
        {"(x#)-1", 1},
        {nested(30), 0},      // as deep as the reader reads
        {nested(31), 1},
    };
    for (const auto& c : cases) {
        Formula formula(c.text.c_str());
        EXPECT_EQ(formula.Prepare(), c.status) << c.text;
        // Read even after status 1: a formula the pass refused must still write text that reads
        // back.
        std::string written = formula.Text();
        EXPECT_EQ(Formula(written.c_str()).Text(), written) << c.text;
    }
}

TEST(StructurePass, AnIntervalIsOpenOrClosedByItsBrackets) {
    Formula formula("(1; 5]");
    ASSERT_EQ(formula.Prepare(), 0);
    // A null pointer here would mean that the brackets became another kind of template, so the
    // check has to come before the calls below.
    auto* interval = dynamic_cast<CIntervalTemplate*>(formula.At(0));
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->LeftKind(), CBracketTemplate::kRoundKind);
    EXPECT_EQ(interval->RightKind(), CBracketTemplate::kSquareKind);
    EXPECT_TRUE(interval->Persistent());
}

}  // namespace
}  // namespace formulapad
