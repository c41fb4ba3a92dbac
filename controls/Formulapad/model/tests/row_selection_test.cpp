/*
 * Checks the selection of a range of elements in one row or of whole lines: how it is set,
 * widened, read as text, replaced and deleted. It can be set from nodes, from two cursor paths or
 * from a tree vertex, and the ends may come in either order. Replacing parses the new text first,
 * and a text that cannot be read leaves both formula and selection alone. A successful replacement
 * clears the selection, so a new one has to be set before the next.
 */
#include "row_selection.h"

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine_text_writer.h"

namespace formulapad {
namespace {

// A core whose first line's elements are reached by index (the placeholder is not counted).
struct Selected : EditedCore {
    using EditedCore::EditedCore;
    CRowSelection& selection() { return *core.Selection(); }
    CLineRow& Line(int index = 0) { return *core.Root().LineAt(index); }
    // The extra step passes over the placeholder at the start of the row, so Node(0) is the first
    // real element.
    CRow::Node Node(int n) { return std::next(Line().Begin(), n + 1); }
    void SelectRow(int from, int to) { selection().SetRange(&Line(), Node(from), Node(to)); }
    void SelectLines(int from, int to) { selection().SetLineRange(&core.Root(), &Line(from), &Line(to)); }
};

TEST(RowSelection, ARangeRunsInListOrderAndWidensToTakeInANode) {
    Selected s("a+b*c-d");
    // The ends are given backwards, and the range still runs from node 2 to node 4.
    s.SelectRow(4, 2);
    EXPECT_EQ(s.selection().GetLexemText(), "b*c");
    struct Case {
        int node;
        const char* text;
    };
    // Each case goes on from the range the one before left: node 3 is already inside and changes
    // nothing, node 6 moves the end, and node 0 moves the start until all seven elements are in.
    for (const Case& c : {Case{3, "b*c"}, Case{6, "b*c-d"}, Case{0, "a+b*c-d"}}) {
        s.selection().ExtendTo(s.Node(c.node));
        EXPECT_EQ(s.selection().GetLexemText(), c.text);
    }
    EXPECT_EQ(s.selection().Count(), 7);
}

TEST(RowSelection, ReplacingARangeByShorterOrLongerLists) {
    struct Case {
        const char* replacement;
        const char* text;
    };
    const Case cases[] = {
        {"x", "c*x*d"},
        {"p-q-r", "c*p-q-r*d"},
        {"", "c**d"},
        {"@hor_frac$1$2#", "c*@hor_frac$1$2#*d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        Selected s("c*a+b*d");
        s.SelectRow(2, 4);
        ASSERT_EQ(s.selection().Count(), 3);
        // The replaced range is "a+b". An empty text simply removes it, leaving both neighbouring
        // signs side by side as "c**d".
        EXPECT_TRUE(s.selection().ReplaceByLexemText(c.replacement));
        EXPECT_EQ(s.Text(), c.text);
        EXPECT_FALSE(s.selection().HasSelection());
        EXPECT_TRUE(s.core.Changed());
        // Neither the new elements nor the remaining ones may keep the highlight once the
        // selection is gone.
        for (const CLexem* element : s.Line().Elements()) EXPECT_FALSE(element->Highlighted());
    }
}

TEST(RowSelection, ATextThatDoesNotReadLeavesSelectionAndFormula) {
    Selected s("a+b");
    s.SelectRow(0, 1);
    // The fraction lacks its denominator and end mark, and the next text opens a hundred brackets
    // without closing one. Both are refused, and "a+" is still selected for the replacement that
    // works.
    EXPECT_FALSE(s.selection().ReplaceByLexemText("@hor_frac$1"));
    EXPECT_FALSE(s.selection().ReplaceByOvlanText(std::string(100, '(')));
    EXPECT_EQ(s.Text(), "a+b");
    EXPECT_EQ(s.selection().GetLexemText(), "a+");
    EXPECT_TRUE(s.selection().ReplaceByOvlanText("simple_frac(5,6)"));
    EXPECT_EQ(s.Text(), "@simple_frac$5$6#b");
}

TEST(RowSelection, LinesReadAsLexemeTextButNotAsEngineText) {
    Selected s("a@#b+1@#c");
    s.SelectLines(1, 0);
    EXPECT_EQ(s.selection().GetLexemText(), "a@#b+1");
    // A selection of lines has no engine text and gives an empty one, though its lexeme text is
    // complete.
    EXPECT_EQ(s.selection().GetOvlanText(), "");
    s.SelectLines(1, 1);
    EXPECT_EQ(s.selection().GetLexemText(), "b+1");
    Selected row("a+b");
    row.SelectRow(0, 2);
    auto& line = row.Line();
    // The expected range starts after the placeholder, matching what nodes 0 to 2 select.
    EXPECT_EQ(row.selection().GetOvlanText(),
              EngineTextWriter::WriteRange(std::next(line.Begin()), line.End()));
}

TEST(RowSelection, ReplacingLinesKeepsDocumentOrder) {
    struct Case {
        const char* replacement;
        const char* text;
    };
    // Lines a, b, c, d with b and c selected.
    const Case cases[] = {
        {"x", "a@#x@#d"},
        {"x@#y", "a@#x@#y@#d"},
        {"x@#y@#", "a@#x@#y@#d"},
        {"x@#y@#z", "a@#x@#y@#z@#d"},
        {"x@#y@#z@#w", "a@#x@#y@#z@#w@#d"},
        {"", "a@#@#d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        Selected s("a@#b@#c@#d");
        s.SelectLines(1, 2);
        // The number of new lines need not match the two replaced. A line break at the very end
        // adds no line, so "x@#y@#" gives the same as "x@#y", while an empty text leaves one empty
        // line between a and d.
        EXPECT_TRUE(s.selection().ReplaceByLexemText(c.replacement));
        EXPECT_EQ(s.Text(), c.text);
        EXPECT_FALSE(s.selection().HasSelection());
    }
}

TEST(RowSelection, DeletingMarksTheCoreChanged) {
    Selected s("a@#b@#c");
    // The layout leaves the core unchanged, so the flag seen at the end comes from the deletion.
    s.core.Layout(s.dc);
    ASSERT_FALSE(s.core.Changed());
    s.SelectLines(0, 1);
    s.selection().DeleteSelected();
    // Deleting takes the lines away altogether, unlike replacing them by an empty text, which
    // leaves an empty line.
    EXPECT_EQ(s.Text(), "c");
    EXPECT_TRUE(s.core.Changed());
}

TEST(RowSelection, TheMouseSelectsAtTheDeepestRowBothPathsShare) {
    // 1+ fraction of "ab" over "c".
    Selected s("1+@hor_frac$ab$c#");
    // Each path starts from Home and is returned as an object of its own, so it stays valid while
    // the cursor moves on for the next.
    auto path_at = [&](std::initializer_list<int> keys) {
        s.Keys(CFormulaEditorCore::kHome);
        for (int key : keys) s.Keys(key);
        return CCursorPath(*s.core.Cursor());
    };
    const int right = CFormulaEditorCore::kRight;
    // Three steps pass the 1 and the plus and enter the numerator; two more pass a and b, which
    // makes "b" the top element of the next path.
    CCursorPath start_of_numerator = path_at({right, right, right});
    CCursorPath in_numerator = path_at({right, right, right, right, right});
    CCursorPath in_denominator = path_at({right, right, right, CFormulaEditorCore::kDown});
    ASSERT_EQ(in_numerator.TopElement()->GetLexemText(), "b");
    ASSERT_EQ(in_denominator.TopElement()->GetLexemText(), "c");

    EXPECT_TRUE(s.selection().SelectBetween(in_numerator, start_of_numerator));
    EXPECT_EQ(s.selection().GetLexemText(), "ab");
    // Numerator and denominator share no row below the outer line, so the whole fraction is
    // selected instead of parts of both.
    EXPECT_TRUE(s.selection().SelectBetween(in_numerator, in_denominator));
    EXPECT_EQ(s.selection().GetLexemText(), "@hor_frac$ab$c#");
    // An empty path cannot be placed; the call fails and also drops the selection made before it.
    EXPECT_FALSE(s.selection().SelectBetween(CCursorPath(), in_numerator));
    EXPECT_FALSE(s.selection().HasSelection());
}

TEST(RowSelection, TwoLinesOfTheMouseSelectLines) {
    Selected s("a@#b");
    s.Keys(CFormulaEditorCore::kHome);
    CCursorPath first(*s.core.Cursor());
    s.Keys(CFormulaEditorCore::kEnd);
    EXPECT_TRUE(s.selection().SelectBetween(*s.core.Cursor(), first));
    EXPECT_EQ(s.selection().GetLexemText(), "a@#b");
}

TEST(RowSelection, AVertexSelectsTheElementsBelowIt) {
    Selected s("x=a+b*c");
    // The transformer has to be on before the tree is asked for its vertices.
    ASSERT_TRUE(s.core.UseTransformer());
    const CTreeVertex* relation = s.core.Tree()->FirstSignVertex();
    ASSERT_NE(relation, nullptr);
    s.selection().SelectVertex(relation);
    EXPECT_EQ(s.selection().GetLexemText(), "x=a+b*c");
    EXPECT_EQ(s.selection().Vertex(), relation);
    // A vertex of one operand selects that operand alone.
    const CTreeVertex* leaf = relation;
    while (leaf->ChildCount() > 0) leaf = leaf->Child(0);
    // Going down through the first children of the relation ends at its left side, so the operand
    // is "x".
    s.selection().SelectVertex(leaf);
    EXPECT_EQ(s.selection().GetLexemText(), "x");
}

}  // namespace
}  // namespace formulapad
