// Typing, Backspace and Delete at the cursor, and the insertions they make.
#include <gtest/gtest.h>

#include "core_insertion.h"
#include "editing_fixture.h"

namespace formulapad {
namespace {

TEST(Caret, InsideAnEmptyPlaceholderThenBehindWhatWasTyped) {
    Edited formula("");
    // The line of an empty formula still holds one placeholder element, so front() is valid here.
    // The caret sits 3 units inside its box at the left and top, and its height loses 3 at each
    // end, hence the 6 below.
    const Box& placeholder = formula.Line().Elements().front()->GetBox();
    EXPECT_EQ(formula.caret.x, placeholder.left + 3);
    EXPECT_EQ(formula.caret.y, placeholder.top + 3);
    EXPECT_EQ(formula.caret.height, placeholder.height - 6);
    ASSERT_TRUE(formula.Type("x"));
    const Box& x = formula.At(0)->GetBox();
    EXPECT_EQ(formula.caret.x, x.left + x.width);
    EXPECT_EQ(formula.caret.y, x.top);
    EXPECT_EQ(formula.caret.height, x.height);
    formula.cursor.HideCaret();
    EXPECT_FALSE(formula.caret.shown);
    // No layout would give -1, so if LayOut placed the hidden caret, the value would change.
    formula.caret.x = -1;
    formula.LayOut();
    EXPECT_EQ(formula.caret.x, -1);  // a hidden caret is not placed
}

TEST(Typing, DigitsJoinIntoOneNumberWithTheCaretBehind) {
    Edited formula("");
    for (char digit : std::string("123")) ASSERT_TRUE(formula.Type(std::string(1, digit)));
    EXPECT_EQ(formula.Text(), "123");
    ASSERT_EQ(formula.Count(), 1);
    EXPECT_EQ(formula.At(0)->Subkind(), kNumberSub);
    const Box& number = formula.At(0)->GetBox();
    EXPECT_EQ(formula.caret.x, number.left + number.width);
    // A letter typed behind the number stays apart from it; a digit typed between letters too.
    ASSERT_TRUE(formula.Type("x4"));
    EXPECT_EQ(formula.Count(), 3);
    EXPECT_EQ(formula.Behind(), "4");
    // The elements are 123, x and 4. Two steps left pass the 4 and the x and leave the caret at
    // the end of the number, so the 5 joins 123 as 1235 and the count stays 3.
    formula.Move(kMoveLeft, 2);
    ASSERT_EQ(formula.Behind(), "3");
    ASSERT_TRUE(formula.Type("5"));
    EXPECT_EQ(formula.Text(), "1235x4");
    EXPECT_EQ(formula.Count(), 3);
}

TEST(Typing, TemplateCharactersInsertTemplates) {
    struct Case {
        char c;
        const char* text;
    } cases[] = {{'/', "@hor_frac$$#"}, {'&', "@sqrroot$#"}, {'^', "@index_up$$#"}, {'_', "@index_dn$$#"},
                 {'|', "@br_row_abs$#"}};
    for (const auto& c : cases) {
        // A fresh formula for each character keeps the template at index 0 and the expected text
        // free of earlier input.
        Edited formula("");
        ASSERT_TRUE(formula.Type(std::string(1, c.c))) << c.c;
        EXPECT_EQ(formula.Text(), c.text) << c.c;
        // The cursor went into the template's first part.
        EXPECT_EQ(formula.PartIn(*formula.At(0)), c.c == '/' || c.c == '&' || c.c == '|' ? 1 : 3) << c.c;
    }
    Edited typed("");
    ASSERT_TRUE(typed.Type("/1"));
    // The 1 went into the numerator. Moving down reaches the denominator, so the 2 fills the
    // second slot instead of making 12.
    typed.Move(kMoveDown);
    ASSERT_TRUE(typed.Type("2"));
    EXPECT_EQ(typed.Text(), "@hor_frac$1$2#");
}

TEST(Typing, RefusedCharactersChangeNothing) {
    Edited formula("a");
    // The characters @, # and $ delimit templates and their slots in the formula's text form, so
    // as typed content they could not be told from markup.
    for (char c : {'@', '#', '$', '\t', '\x7f'}) EXPECT_FALSE(formula.Type(std::string(1, c))) << int(c);
    // The same formula refuses < at grade 7 and takes it at grade 8, so the grade counts at the
    // moment of typing, not when the formula is built.
    SetSchoolGrade(7);
    EXPECT_FALSE(formula.Type("<"));
    EXPECT_FALSE(formula.Type(">"));
    SetSchoolGrade(8);
    EXPECT_TRUE(formula.Type("<"));
    EXPECT_EQ(formula.Text(), "a<");
}

TEST(Typing, ALetterInAMixedNumbersNumeratorIsDropped) {
    Edited formula("@mixed_frac$1$2$3#");
    formula.Move(kMoveLeft);  // to the end of the numerator
    EXPECT_FALSE(formula.Type("x"));
    EXPECT_TRUE(formula.Type("7"));
    EXPECT_EQ(formula.Text(), "@mixed_frac$1$27$3#");
}

TEST(Typing, AnyCharacterWhileASelectionShowsOnlyClearsIt) {
    Edited formula("ab");
    formula.Line().SetHighlight(false);
    auto b = std::prev(formula.Line().End());
    // The range includes both ends: passing b twice selects exactly the last element.
    formula.selection.SetRange(&formula.Line(), b, b);
    formula.selection.HighlightOn();
    EXPECT_FALSE(formula.Type("c"));
    EXPECT_FALSE(formula.selection.HasSelection());
    EXPECT_FALSE(formula.At(1)->Highlighted());
    EXPECT_EQ(formula.Text(), "ab");
}

TEST(Typing, AFractionTypedInsideANumberSplitsIt) {
    Edited formula("1234");
    // The four digits are one element, yet the caret moves through them digit by digit, from
    // behind the 4 to behind the 2. The fraction then has to cut the element into 12 and 34, which
    // gives three elements with the fraction at index 1.
    formula.Move(kMoveLeft, 2);
    ASSERT_EQ(formula.Behind(), "2");
    ASSERT_TRUE(formula.Type("/"));
    EXPECT_EQ(formula.Text(), "12@hor_frac$$#34");
    EXPECT_EQ(formula.Count(), 3);
    EXPECT_EQ(formula.PartIn(*formula.At(1)), 1);
}

TEST(Typing, TooDeepAnInsertionIsRefusedWithAMessage) {
    std::string text = "";
    // Each pass wraps the text so far into the numerator of a new fraction, so the innermost one,
    // from the first pass, keeps an empty numerator 17 levels down.
    for (int i = 0; i < 17; ++i) text = "@hor_frac$" + text + "$1#";
    Edited formula(text);
    std::vector<std::string> shown;
    formula.context.SetMessageSink([&](const std::string& message) { shown.push_back(message); });
    SetMessageLanguage(Language::english);
    formula.cursor.Reset(formula.root.get(), kMoveRight);
    formula.Move(kMoveRight, 18);  // down to the innermost empty numerator
    // Without this check the refusal below could come from a cursor that stopped somewhere else,
    // not from the depth limit.
    ASSERT_GE(formula.cursor.Depth(), kMaxInsertionDepth);
    std::string before = formula.Text();
    EXPECT_FALSE(formula.Type("/"));
    EXPECT_EQ(formula.Text(), before);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Cannot insert lexeme. There are too many enbaded levels.");
}

TEST(Backspace, BehindAFractionFirstSelectsItThenDeletesIt) {
    Edited formula("a@hor_frac$1$2#");
    // The first press only selects the template. The text must stay whole until the second press,
    // which deletes the selection.
    formula.Backspace();
    EXPECT_TRUE(formula.selection.HasSelection());
    EXPECT_EQ(formula.selection.GetLexemText(), "@hor_frac$1$2#");
    EXPECT_EQ(formula.Text(), "a@hor_frac$1$2#");
    formula.Backspace();
    EXPECT_FALSE(formula.selection.HasSelection());
    EXPECT_EQ(formula.Text(), "a");
    EXPECT_EQ(formula.Behind(), "a");
}

TEST(Backspace, DeletesTheElementBehindTheCaretAndRereadsItsNeighbours) {
    Edited formula("12+34");
    // The caret stands between + and 34. With the + gone, the numbers 12 and 34 touch and are read
    // again as the single element 1234, while the caret keeps its place behind the 2.
    formula.Move(kMoveLeft, 2);
    ASSERT_EQ(formula.Behind(), "+");
    formula.Backspace();
    EXPECT_EQ(formula.Text(), "1234");
    EXPECT_EQ(formula.Count(), 1);
    EXPECT_EQ(formula.Behind(), "2");
    // The last digit of a number takes the number away.
    Edited single("a5b");
    single.Move(kMoveLeft);
    single.Backspace();
    EXPECT_EQ(single.Text(), "ab");
    EXPECT_EQ(single.Behind(), "a");
}

TEST(Backspace, AtTheStartOfALineJoinsItToTheLineBefore) {
    Edited formula("ab@#cd");
    // In the text form @# separates two lines. Two steps left pass d and c and stop at the start
    // of the second line, where nothing is behind the caret.
    formula.Move(kMoveLeft, 2);
    ASSERT_EQ(formula.Behind(), "");
    formula.Backspace();
    EXPECT_EQ(formula.Text(), "abcd");
    EXPECT_EQ(formula.Behind(), "b");
    EXPECT_EQ(formula.PartIn(*formula.root), 1);
    // At the start of the first line nothing happens.
    formula.cursor.Reset(formula.root.get(), kMoveRight);
    formula.Backspace();
    EXPECT_EQ(formula.Text(), "abcd");
}

TEST(Delete, AtTheEndOfALineJoinsTheNextLine) {
    Edited formula("ab@#cd");
    // Reset with kMoveRight puts the cursor at the very start of the formula, so two steps right
    // reach the end of the first line.
    formula.cursor.Reset(formula.root.get(), kMoveRight);
    formula.Move(kMoveRight, 2);
    ASSERT_EQ(formula.Behind(), "b");
    formula.Delete();
    EXPECT_EQ(formula.Text(), "abcd");
    EXPECT_EQ(formula.Behind(), "b");
}

TEST(Delete, RemovesWhatFollowsTheCaret) {
    Edited formula("a+@sqrroot$x#123");
    formula.cursor.Reset(formula.root.get(), kMoveRight);
    // The caret stays behind the a from here on, and every Delete works on what comes next: the +,
    // then the root in two presses, then the digit 1.
    formula.Move(kMoveRight);
    formula.Delete();
    EXPECT_EQ(formula.Text(), "a@sqrroot$x#123");
    formula.Delete();  // a template is selected first
    EXPECT_TRUE(formula.selection.HasSelection());
    formula.Delete();
    EXPECT_EQ(formula.Text(), "a123");
    formula.Delete();  // into the number: its first digit goes
    EXPECT_EQ(formula.Text(), "a23");
    EXPECT_EQ(formula.Behind(), "a");
}

TEST(Backspace, ALineSelectionGoesAndTheCursorStaysInItsAggregate) {
    Edited formula("a@#b@#c");
    // The lines are given last to first, at indices 2 and 1, and the selected text still comes out
    // in formula order.
    formula.selection.SetLineRange(formula.root.get(), formula.root->LineAt(2), formula.root->LineAt(1));
    EXPECT_EQ(formula.selection.GetLexemText(), "b@#c");
    formula.Backspace();
    EXPECT_EQ(formula.Text(), "a");
    EXPECT_EQ(formula.Behind(), "a");
    // Deleting the only line must leave the root with one empty line rather than none, so the
    // cursor still has a line to stand in.
    formula.selection.SetLineRange(formula.root.get(), formula.root->LineAt(0), formula.root->LineAt(0));
    formula.Backspace();
    EXPECT_EQ(formula.root->LineCount(), 1);
    EXPECT_EQ(formula.Text(), "");
}

}  // namespace
}  // namespace formulapad
