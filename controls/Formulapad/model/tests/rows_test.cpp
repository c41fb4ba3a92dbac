/*
 * Checks how a row keeps and edits its elements: the placeholder at its head, deletion and
 * insertion at an iterator, flat positions and the split into lines. Formulas are built from
 * lexeme text, changed or laid out, then compared through their text, their boxes or the calls
 * recorded by a drawing surface. Position 0 of a line is the placeholder, so the first visible
 * element is at position 1.
 */
#include <gtest/gtest.h>

#include "characters.h"
#include "formula_fixture.h"

namespace formulapad {
namespace {

int DottedBoxes(const FixedMetricSurface& dc) {
    int count = 0;
    for (const auto& call : dc.Calls()) count += call.what == "dotted";
    return count;
}

TEST(Placeholder, AnEmptyRowIsAsWideAsHashAndDrawsItsBoxOnlyInEditorMode) {
    for (EditorMode mode : {EditorMode::editor, EditorMode::viewer}) {
        Formula formula("", mode);
        FixedMetricSurface dc;
        formula.Line().LayoutWithFont(dc, 0, 50);
        EXPECT_EQ(formula.Line().GetBox().width, dc.Font().width);
        formula.Line().DrawWithFont(dc);
        EXPECT_EQ(DottedBoxes(dc), mode == EditorMode::editor ? 1 : 0);
    }
}

TEST(Placeholder, AfterAddItHasNoWidthAndIsNotDrawn) {
    Formula formula("");
    formula.Line().Add(new CSymbolLexemEx('1'));
    FixedMetricSurface dc;
    formula.Line().LayoutWithFont(dc, 0, 50);
    EXPECT_EQ(formula.Line().Elements().front()->GetBox().width, 0);
    // The placeholder stays at the front with width 0, so the row is one character wide and not
    // two.
    EXPECT_EQ(formula.Line().GetBox().width, dc.Font().width);
    formula.Line().DrawWithFont(dc);
    EXPECT_EQ(DottedBoxes(dc), 0);
}

TEST(Placeholder, ComesBackWhenTheLastElementIsDeleted) {
    Formula formula("a");
    int status = -1;
    formula.Line().DeleteAt(std::next(formula.Line().Begin()), true, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(formula.Line().IsPlaceholderOnly());
    // The placeholder itself is never deleted from an argument row.
    auto head = formula.Line().Begin();
    EXPECT_EQ(formula.Line().DeleteAt(head, true, status), head);
    EXPECT_EQ(formula.Line().Elements().size(), 1u);
}

// A number is one element but takes one flat position per digit. Here 123 starts at 2 and fills 2
// to 4, so the plus sign is at 5, 45 fills 6 and 7, and b is at 8. The end iterator stands on no
// element and gives -1.
TEST(Row, FlatIndexCountsTheDigitsOfEarlierNumbersOneByOne) {
    Formula formula("a123+45b");  // placeholder, a, 123, +, 45, b
    CLineRow& line = formula.Line();
    struct Case {
        int node;
        int flat;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 5}, {4, 6}, {5, 8}};
    for (const auto& c : cases) EXPECT_EQ(line.FlatIndex(std::next(line.Begin(), c.node)), c.flat) << c.node;
    EXPECT_EQ(line.FlatIndex(line.End()), -1);
}

// Length alone does not decide: a single power needs brackets while a single letter does not, and
// an interval at the end lifts the need even from a sum.
TEST(Row, NeedsBrackets) {
    struct Case {
        const char* text;
        bool needs;
    } cases[] = {
        {"a+b", true},
        {"a", false},
        {"@index_up$x$2#", true},
        {"a+b+c+@interval$0$1$1$2#", false},
        {"@interval$0$1$1$2#", false},
    };
    for (const auto& c : cases) {
        Formula formula(c.text);
        // Ask a plain row holding the elements without the placeholder.
        CRow row;
        std::vector<CLexem*> moved;
        formula.Line().ExtractAll(moved);
        for (CLexem* element : moved) row.Add(element);
        EXPECT_EQ(row.NeedsBrackets(), c.needs) << c.text;
    }
}

TEST(Row, HighlightReachesEveryElementAndDrawsInTheSelectionColour) {
    Formula formula("@hor_frac$1$x#");
    formula.root->SetHighlight(true);
    FixedMetricSurface dc;
    formula.root->LayoutWithFont(dc, 0, 40);
    formula.root->DrawWithFont(dc);
    ASSERT_FALSE(dc.Calls().empty());
    for (const auto& call : dc.Calls()) EXPECT_EQ(call.colour, formula.context.Settings().selection_colour) << call.text;
    EXPECT_EQ(formula.context.Tools().Depth(), 0);
}

// The same mark splits the root into two lines but vanishes inside a numerator, where a and b run
// together as ab.
TEST(Row, AppendListBreaksLinesOnlyInAggregates) {
    Formula two("a@#b");
    EXPECT_EQ(two.root->LineCount(), 2);
    EXPECT_EQ(two.Text(), "a@#b");
    Formula fraction("@hor_frac$a@#b$c#");
    EXPECT_EQ(fraction.root->LineCount(), 1);
    EXPECT_EQ(fraction.Text(), "@hor_frac$ab$c#");
}

}  // namespace
}  // namespace formulapad

namespace formulapad {
namespace {

TEST(Lines, DeletingAtThePlaceholderOfALineReportsStatus4) {
    Formula formula("ab");
    int status = 0;
    auto head = formula.Line().Begin();
    EXPECT_EQ(formula.Line().DeleteAt(head, true, status), head);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(formula.Text(), "ab");
}

TEST(Lines, DeleteLineAndKeepFirstLine) {
    Formula formula("a@#b@#c");
    ASSERT_EQ(formula.root->LineCount(), 3);
    auto lines = formula.root->Parts();
    // Returns the line after the deleted one, which keeps its address, so the pointer taken before
    // the call still compares equal.
    EXPECT_EQ(formula.root->DeleteLine(static_cast<CLineRow*>(lines[1]), true), lines[2]);
    EXPECT_EQ(formula.Text(), "a@#c");
    formula.root->KeepFirstLine();
    EXPECT_EQ(formula.root->LineCount(), 1);
    // KeepFirstLine also empties the line it keeps.
    EXPECT_TRUE(formula.Line().IsPlaceholderOnly());
    // The last remaining line is refused: the result is null and the count stays 1.
    EXPECT_EQ(formula.root->DeleteLine(&formula.Line(), true), nullptr);
    EXPECT_EQ(formula.root->LineCount(), 1);
}

}  // namespace
}  // namespace formulapad

namespace formulapad {
namespace {

LexList Read(const char* text) {
    std::string source = text;
    LexList list;
    CLexTranslator().CreateLexList(source, list);
    return list;
}

// After element 1 and before element 2 are the same place, and inserting before the placeholder
// still puts the text at the start. A list with a line mark leaves the rest of the row on its
// line: b joins a and d, and c opens a new line.
TEST(Row, InsertList) {
    struct Case {
        const char* row;
        int node;  // element position, 0 the placeholder
        bool after;
        const char* inserted;
        const char* expected;
    } cases[] = {
        {"ad", 1, true, "bc", "abcd"},
        {"ad", 2, false, "bc", "abcd"},
        {"ad", 0, false, "bc", "bcad"},
        {"ad", 1, true, "b@#c", "ab d@#c"},
    };
    for (const auto& c : cases) {
        Formula formula(c.row);
        LexList list = Read(c.inserted);
        formula.Line().InsertList(std::next(formula.Line().Begin(), c.node), list, c.after);
        std::string expected = c.expected;
        std::erase(expected, ' ');
        EXPECT_EQ(formula.Text(), expected) << c.row << " + " << c.inserted;
    }
    // A numerator holds no separate lines, so the mark in the list is dropped.
    CFracTemplate fraction;
    LexList list = Read("x@#y");
    fraction.Numerator().InsertList(fraction.Numerator().Begin(), list, true);
    EXPECT_EQ(fraction.Numerator().GetLexemText(), "xy");
}

}  // namespace
}  // namespace formulapad
