/*
 * Checks how the formula's root and a system template take in, give up and delete their lines.
 * Formulas are read from lexeme text, where "@#" separates the root's lines and "$" opens a line
 * of a system, and the text written back shows the result. Lines travel as raw pointers, so
 * ownership follows the calls: what a container gives up belongs to the test until another
 * container takes it in or the test frees it.
 */
#include <gtest/gtest.h>

#include "characters.h"
#include "formula_fixture.h"

namespace formulapad {
namespace {

CSystemTemplate& SystemAt(Formula& formula, int n) { return dynamic_cast<CSystemTemplate&>(*formula.At(n)); }

TEST(AggregateLines, InsertLineBeforeOrAfterAndFindLine) {
    Formula formula("a@#b");
    CFormulaRoot& root = *formula.root;
    CLineRow* a = root.LineAt(0);
    CLineRow* b = root.LineAt(1);
    CLineRow* before_a = root.InsertLine(a, false);
    // The flag picks the side of a: false put a line before it, true puts one after it. The order
    // becomes before_a, a, after_a, b, so b moves from index 1 to 3.
    CLineRow* after_a = root.InsertLine(a, true);
    before_a->InsertChars("x", before_a->Begin());
    after_a->InsertChars("y", after_a->Begin());
    EXPECT_EQ(formula.Text(), "x@#a@#y@#b");
    EXPECT_EQ(root.FindLine(before_a), 0);
    EXPECT_EQ(root.FindLine(b), 3);
    EXPECT_EQ(root.FindLine(nullptr), -1);
    EXPECT_EQ(root.LineAt(4), nullptr);
    // A line that is not there puts the new one at the tail or the head.
    CLineRow* tail = root.InsertLine(nullptr, true);
    CLineRow* head = root.InsertLine(nullptr, false);
    EXPECT_EQ(tail, root.LastLine());
    EXPECT_EQ(head, root.FirstLine());
    EXPECT_EQ(root.LineCount(), 6);
    EXPECT_EQ(before_a->Container(), &root);
}

TEST(AggregateLines, RemoveLineHandsTheLineToTheCaller) {
    Formula formula("a@#b@#c");
    CLineRow* b = formula.root->LineAt(1);
    ASSERT_TRUE(formula.root->RemoveLine(b));
    std::unique_ptr<CLineRow> owned(b);
    EXPECT_EQ(formula.Text(), "a@#c");
    EXPECT_EQ(owned->GetLexemText(), "b");
    // The second call must find nothing, as b has left the root. The unique_ptr still keeps the
    // line alive, so the pointer passed in is valid.
    EXPECT_FALSE(formula.root->RemoveLine(b));
}

TEST(AggregateLines, RemovingTheOnlyLineTakesASystemOutOfItsRowButEmptiesTheRoot) {
    Formula formula("1+@system$x#+2");
    CSystemTemplate& system = SystemAt(formula, 2);
    ASSERT_EQ(system.LineCount(), 1);
    // The system leaves the row with its line still inside, so the test takes over the system, not
    // the line, and its LineCount stays 1.
    ASSERT_TRUE(system.RemoveLine(system.FirstLine()));
    std::unique_ptr<CSystemTemplate> owned(&system);
    EXPECT_EQ(formula.Text(), "1++2");
    EXPECT_EQ(owned->LineCount(), 1);

    Formula single("a+b");
    // The root has no row to leave. It answers false, since nothing passes to the caller, and
    // keeps its line emptied to the placeholder.
    EXPECT_FALSE(single.root->RemoveLine(&single.Line()));
    EXPECT_EQ(single.root->LineCount(), 1);
    EXPECT_TRUE(single.Line().IsPlaceholderOnly());
}

TEST(AggregateLines, TakeLinesAndInsertLinesMoveLinesBetweenAggregates) {
    Formula formula("a@#b+@system$x$y#");
    auto& second = *formula.root->LineAt(1);
    auto* nested = dynamic_cast<CSystemTemplate*>(second.Elements().back());
    ASSERT_NE(nested, nullptr);
    LineList lines = nested->TakeLines();
    EXPECT_EQ(nested->LineCount(), 0);
    ASSERT_EQ(lines.size(), 2u);
    formula.root->InsertLines(lines, formula.root->FirstLine());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(formula.root->LineAt(1)->Container(), formula.root.get());
    second.RemoveElement(nested);
    delete nested;
    EXPECT_EQ(formula.Text(), "a@#x@#y@#b+");
    LineList head = formula.root->TakeLines();
    formula.root->AddLine(new CLineRow);
    // A null position means the head here, so the fresh empty line ends up last and the text
    // closes with "@#".
    formula.root->InsertLines(head, nullptr);
    EXPECT_EQ(formula.Text(), "a@#x@#y@#b+@#");
}

TEST(AggregateLines, DeleteLinesRemovesTheLinesOfTheSelectedElements) {
    Formula formula("a@#bc@#d@#e");
    // A line begins with its placeholder, so element n stands n + 1 steps from Begin().
    auto element_of = [&](int line, int n) { return *std::next(formula.root->LineAt(line)->Begin(), n + 1); };
    // Two elements of one line: the line goes once, and its second element is never read after it.
    std::deque<const CLexem*> selection{element_of(1, 0), element_of(1, 1), element_of(3, 0),
                                        element_of(0, 0)};
    // With false the first line survives although its element is selected: "bc" and "e" go, and
    // one entry stays in the selection.
    CLineRow* left = formula.root->DeleteLines(selection, false);
    EXPECT_EQ(formula.Text(), "a@#d");
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(left, formula.root->FirstLine());

    std::deque<const CLexem*> all{element_of(1, 0), element_of(0, 0)};
    EXPECT_EQ(formula.root->DeleteLines(all, true), nullptr);
    EXPECT_EQ(formula.root->LineCount(), 1);
    EXPECT_TRUE(formula.Line().IsPlaceholderOnly());
}

TEST(AggregateLines, AnEmptyLineDeletedAtNoNodeTakesItselfOut) {
    int status = 0;
    Formula lines("a@#@#b");
    CLineRow* empty = lines.root->LineAt(1);
    EXPECT_EQ(empty->DeleteAt(empty->End(), true, status), CRow::Node{});
    EXPECT_EQ(status, 3);
    EXPECT_EQ(lines.Text(), "a@#b");

    // The only line of a system takes the system with it.
    Formula system("1+@system$#");
    CLineRow* only = SystemAt(system, 2).FirstLine();
    status = 0;
    only->DeleteAt(only->End(), true, status);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(system.Text(), "1+");

    // The root keeps its only line.
    Formula empty_root("");
    status = 0;
    // Status 3 comes back here too, though the root still has its line, so the status does not
    // tell whether the line count changed.
    empty_root.Line().DeleteAt(empty_root.Line().End(), true, status);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(empty_root.root->LineCount(), 1);
}

TEST(AggregateLines, AppendToLastLineStartsLinesWithoutAnElement) {
    CSystemTemplate system(true, true);
    FormulaContext context;
    system.SetContext(&context, nullptr);
    CLineRow* first = system.AppendToLastLine(new CLetterLexem('x'));
    EXPECT_EQ(system.LineCount(), 1);
    CLineRow* second = system.AppendToLastLine(nullptr);
    EXPECT_NE(first, second);
    system.AppendToLastLine(new CLetterLexem('y'));
    // With false the element goes to the front of the last line, so z lands before y.
    system.AppendToLastLine(new CLetterLexem('z'), false);
    EXPECT_EQ(system.GetLexemText(), "@system$x$zy#");
}

}  // namespace
}  // namespace formulapad
