// Moving the cursor through rows and templates.
#include <gtest/gtest.h>

#include "editing_fixture.h"

namespace formulapad {
namespace {

template <typename T>
T& Element(Formula& formula, int n) {
    return dynamic_cast<T&>(*formula.At(n));
}

TEST(CursorMove, AHorizontalFractionIsLeftToTheRightAndEnteredDownwards) {
    Edited formula("@hor_frac$a$b#c");
    auto& fraction = Element<CFracTemplate>(formula, 0);
    formula.cursor.Reset(formula.root.get(), kMoveRight);  // the start of the line
    formula.Move(kMoveRight, 2);
    EXPECT_EQ(formula.PartIn(fraction), 1);
    EXPECT_EQ(formula.Behind(), "a");
    formula.Move(kMoveDown);
    EXPECT_EQ(formula.PartIn(fraction), 2);
    formula.Move(kMoveUp);
    EXPECT_EQ(formula.PartIn(fraction), 1);
    formula.Move(kMoveRight);  // out of the numerator: behind the fraction, not into the denominator
    EXPECT_EQ(formula.Top(), &fraction);
    EXPECT_EQ(formula.PartIn(fraction), 0);
    formula.Move(kMoveRight);
    EXPECT_EQ(formula.Behind(), "c");
}

TEST(CursorMove, TemplateTables) {
    struct Case {
        const char* text;
        int command;           // pressed once the cursor stands at the end of part `from`
        int from;
        int to;                // the template's position afterwards; -1 when the cursor left it
    } cases[] = {
        {"@diag_frac$a$b#", kMoveRight, 1, 2},
        {"@mixed_frac$1$2$3#", kMoveRight, 3, 1},    // integer part, then the numerator
        {"@mixed_frac$1$2$3#", kMoveUp, 3, 1},
        {"@mixed_frac$1$2$3#", kMoveDown, 1, 2},
        {"@index_up$x$2#", kMoveRight, 3, 1},        // the base's end goes into the exponent
        {"@index_up$x$2#", kMoveRight, 1, 0},
        {"@index_updn$x$2$3#", kMoveDown, 1, 2},
        {"@index_dn$x$3#", kMoveUp, 2, 0},
        {"@br_row_round$a#x", kMoveRight, 1, 0},
        {"@interval$0$1$1$2#", kMoveRight, 1, 2},
        {"@interval$0$1$1$2#x", kMoveRight, 2, -1},
        {"@sqrroot$a#", kMoveUp, 1, 0},
        {"@func$0$a#", kMoveRight, 1, 0},
    };
    for (const auto& c : cases) {
        Edited formula(c.text);
        auto& element = Element<CTemplate>(formula, 0);
        // Behind the template as one stop, then at the end of the part.
        formula.Move(kMoveLeft, std::string(c.text).ends_with('x') ? 1 : 0);
        ASSERT_EQ(formula.Top(), &element) << c.text;
        int status = 0;
        formula.cursor.SetPart(c.from);
        element.PartAt(c.from)->CursorCommand(formula.cursor, kMoveLeft, status);
        formula.Move(c.command);
        EXPECT_EQ(formula.PartIn(element), c.to) << c.text << " from " << c.from << " by " << c.command;
    }
}

TEST(CursorMove, LeftFromAMixedNumbersNumeratorEntersItsIntegerPart) {
    Edited formula("@mixed_frac$12$3$4#");
    auto& mixed = Element<CMixedFracTemplate>(formula, 0);
    formula.Move(kMoveLeft);  // from behind the number to the end of its numerator
    ASSERT_EQ(formula.PartIn(mixed), 1);
    formula.Move(kMoveLeft);  // the numerator's start
    ASSERT_EQ(formula.PartIn(mixed), 1);
    formula.Move(kMoveLeft);
    EXPECT_EQ(formula.PartIn(mixed), 3);
    EXPECT_EQ(formula.Behind(), "2");
    formula.Move(kMoveLeft, 2);  // through the integer part and out of the template
    EXPECT_EQ(formula.PartIn(mixed), -1);
}

TEST(CursorMove, SystemLinesWrapUpAndDownAndJoinLeftAndRight) {
    Edited formula("@system$a$bb#");
    auto& system = Element<CSystemTemplate>(formula, 0);
    // Entered moving right, a system goes to the start of its widest line.
    formula.cursor.Reset(formula.root.get(), kMoveRight);
    formula.Move(kMoveRight);
    ASSERT_EQ(formula.PartIn(system), 2);
    formula.Move(kMoveUp);
    EXPECT_EQ(formula.PartIn(system), 1);
    formula.Move(kMoveUp);  // from the first line to the last
    EXPECT_EQ(formula.PartIn(system), 2);
    formula.Move(kMoveDown);
    EXPECT_EQ(formula.PartIn(system), 1);
    // Left at the start of line 2 continues at the end of line 1.
    formula.Move(kMoveDown);
    ASSERT_EQ(formula.PartIn(system), 2);
    formula.Move(kMoveLeft, 2);
    ASSERT_EQ(formula.Behind(), "");
    formula.Move(kMoveLeft);
    EXPECT_EQ(formula.PartIn(system), 1);
    EXPECT_EQ(formula.Behind(), "a");
}

TEST(CursorMove, TheFormulasEndsHoldTheCursor) {
    Edited formula("ab@#c");
    formula.Move(kMoveRight);
    EXPECT_EQ(formula.Behind(), "c");
    formula.cursor.Reset(formula.root.get(), kMoveRight);
    formula.Move(kMoveLeft);
    EXPECT_EQ(formula.Top(), formula.root->FirstLine()->Elements().front());
    EXPECT_EQ(formula.PartIn(*formula.root), 1);
    // Down that nothing takes in a line without templates ends at the end of the formula.
    Edited single("xy");
    single.cursor.Reset(single.root.get(), kMoveRight);
    single.Move(kMoveDown);
    EXPECT_EQ(single.Behind(), "y");
}

TEST(CursorMove, TheRootIsNeverAStop) {
    Edited formula("a@#bc");
    EXPECT_EQ(formula.PartIn(*formula.root), 2);  // the end of the last line
    EXPECT_EQ(formula.Behind(), "c");
    EXPECT_TRUE(formula.Type("d"));
    EXPECT_EQ(formula.Text(), "a@#bcd");
    // A point outside every line, or the root entered there, goes to the end too.
    int status = 0;
    formula.cursor.Clear();
    formula.root->CursorCommand(formula.cursor, kAtPoint, status);
    EXPECT_EQ(formula.Behind(), "d");
}

// Nested fractions as deep as the reader accepts, with a number at the bottom.
std::string DeepestFractions() {
    std::string text = "12";
    for (int i = 0; i < CLexTranslator::kMaxNesting; ++i) text = "@hor_frac$" + text + "$1#";
    return text;
}

TEST(CursorPath, TheDeepestFormulaReadIsEnteredToItsBottom) {
    Edited formula(DeepestFractions());
    formula.cursor.Reset(formula.root.get(), kMoveRight);
    // Into every numerator down to the number's first digit.
    formula.Move(kMoveRight, 1 + CLexTranslator::kMaxNesting);
    EXPECT_EQ(formula.Behind(), "1");
    EXPECT_EQ(formula.cursor.Depth(), CCursorPath::kCapacity);
    // And out again past the second digit, then one fraction a step.
    formula.Move(kMoveRight, 1 + CLexTranslator::kMaxNesting);
    EXPECT_EQ(formula.Top(), formula.At(0));
    formula.cursor.Clear();
    const CLexem* bottom = formula.At(0);
    for (int i = 0; i < CLexTranslator::kMaxNesting; ++i) {
        bottom = static_cast<const CFracTemplate*>(bottom)->Parts().front()->Elements().back();
    }
    const Box& box = bottom->GetBox();
    ASSERT_TRUE(formula.root->HitTest(formula.cursor, box.left + 1, box.top + 1));
    EXPECT_EQ(formula.cursor.Depth(), CCursorPath::kCapacity);
}

TEST(CursorPath, APushBeyondTheCapacityIsRefused) {
    CCursorPath path;
    CEmptyLexem element;
    for (int i = 0; i < CCursorPath::kCapacity; ++i) ASSERT_TRUE(path.Push(&element));
    EXPECT_FALSE(path.Push(&element));
    EXPECT_EQ(path.Depth(), CCursorPath::kCapacity);
    int status = 0;
    EXPECT_EQ(element.CursorCommand(path, kAtPoint, status), 0);
    EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace formulapad
