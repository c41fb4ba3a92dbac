/*
 * Checks a selection built up from several tree vertices, which holds either whole relations of a
 * system or union, or operands of one operation. Vertices are found in the formula's tree, added
 * one by one, and then read back as lexeme text and as engine text or replaced together. The first
 * vertex added settles which of the two kinds the selection holds.
 */
#include "multi_selection.h"

#include <gtest/gtest.h>

#include "transformed_formula.h"

namespace formulapad {
namespace {

TEST(MultiSelection, LinesOfASystemOrUnionGiveTheAggregatesEngineText) {
    struct Case {
        const char* text;
        const char* relation;
        const char* data;
        const char* lexeme_text;
    };
    const Case cases[] = {
        {"@system$x=1$y=2#", "=", "System(x=!1 &! y=!2)", "x=1@#y=2"},
        {"@union$x<1$x>2#", ">", "Union(x<!1 |! x>!2)", "x<1@#x>2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TransformedFormula formula(c.text);
        CRowMultySel selection(formula.core);
        // The union has one "<" and one ">", so occurrence 0 of each is taken; the system has two
        // "=", so occurrences 0 and 1 are.
        const CTreeVertex* first = formula.Find(c.relation == std::string(">") ? "<" : "=", 0);
        const CTreeVertex* second = formula.Find(c.relation, c.relation == std::string(">") ? 0 : 1);
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(selection.Add(first));
        EXPECT_TRUE(selection.Add(second));
        EXPECT_FALSE(selection.OperandMode());
        EXPECT_EQ(selection.Count(), 2);
        // The aggregate is two levels above a relation, not its direct parent.
        EXPECT_EQ(selection.FirstOperandOrAggregate(), first->Parent()->Parent());
        EXPECT_EQ(selection.GetSelectionOvlanText(), c.data);
        EXPECT_EQ(selection.GetLexemText(), c.lexeme_text);
    }
}

TEST(MultiSelection, APartIsAddedOnceAndNeverAboveTheFirst) {
    TransformedFormula formula("@system$x=1$y=2#");
    CRowMultySel lines(formula.core);
    const CTreeVertex* equation = formula.Find("=", 0);
    EXPECT_TRUE(lines.Add(equation));
    EXPECT_FALSE(lines.Add(equation));
    EXPECT_EQ(lines.Count(), 1);

    TransformedFormula sum("a+b*c");
    CRowMultySel operands(sum.core);
    EXPECT_TRUE(operands.Add(sum.Find("b", 0)));
    EXPECT_TRUE(operands.OperandMode());
    // "a" stands before "b", the first part added, so it is refused and the count stays 1.
    EXPECT_FALSE(operands.Add(sum.Find("a", 0)));
    EXPECT_EQ(operands.Count(), 1);
}

TEST(MultiSelection, OperandsAreJoinedByTheirSignAndReplacedTogether) {
    TransformedFormula formula("a+b+c");
    CRowMultySel selection(formula.core);
    EXPECT_TRUE(selection.Add(formula.Find("a", 0)));
    EXPECT_TRUE(selection.Add(formula.Find("b", 0)));
    EXPECT_EQ(selection.GetLexemText(), "a+b");
    // Engine text brackets each operand, even a single letter, and marks the joining sign with
    // "!".
    EXPECT_EQ(selection.GetSelectionOvlanText(), "(a)+!(b)");
    LexList result;
    std::string text = "d";
    CLexTranslator().CreateLexList(text, result);
    // Both operands and the sign between them give way to "d", leaving "+c" untouched, and the
    // selection ends up empty.
    selection.Replace(result);
    EXPECT_EQ(formula.Text(), "d+c");
    EXPECT_EQ(selection.Count(), 0);
}

}  // namespace
}  // namespace formulapad
