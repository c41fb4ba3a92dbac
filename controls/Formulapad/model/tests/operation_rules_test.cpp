/*
 * Checks what dropping one part of a formula on another means, how the formula is rewritten, and
 * when brackets are needed or superfluous. Source and target are vertices of the formula's tree;
 * the rules first classify the pair and then apply the move to the formula itself. Moves that
 * combine operands or lines are left to the host, so they are recognised but change nothing here.
 * Results are compared as lexeme text, in which a remaining round bracket is written as a
 * template.
 */
#include "operation_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "transformed_formula.h"

namespace formulapad {
namespace {

// Names a vertex by its label and a count from zero among equal labels: {"+", 1} in "x+2=5+y" is
// the plus to the right of the equals sign.
struct Part {
    const char* label;
    int occurrence;
};

struct MoveCase {
    const char* text;
    Part source, target;
    MoveKind kind;
    // The formula after the drop; the host's kinds and kind 0 leave it as it was.
    const char* after;
};

TEST(OperationRules, DropsAreClassifiedAndTheEditorsOwnMovesCarriedOut) {
    // A term that crosses the relation changes its sign: in "x+2=5+y" the 2 dropped on the second
    // plus gives "x=5-2+y", and the y of "x=5-y" joins the left side as "+y". When the only term
    // of a side leaves, 0 stays behind, as in "0=-x+5". Substitution puts the right side of one
    // line in place of the variable in another and leaves the defining line as it was.
    const MoveCase cases[] = {
        {"a+b+c", {"c", 0}, {"+", 0}, kMoveWithinOperation, "a+c+b"},
        {"x+2=5+y", {"2", 0}, {"+", 1}, kMoveAcrossToSign, "x=5-2+y"},
        {"x+2=5", {"2", 0}, {"=", 0}, kMoveAcrossRelation, "x=-2+5"},
        {"x=5-y", {"y", 0}, {"=", 0}, kMoveAcrossRelation, "x+y=5"},
        {"x=5", {"x", 0}, {"=", 0}, kMoveAcrossRelation, "0=-x+5"},
        // A zero right side gives way to the term, with no sign left dangling after it.
        {"x+2=0", {"2", 0}, {"=", 0}, kMoveAcrossRelation, "x=-2"},
        {"@system$y=2*x$x+y=3#", {"y", 0}, {"y", 1}, kMoveSubstitute, "@system$y=2*x$x+2*x=3#"},
        {"@system$y=x+1$2*y=3#", {"y", 0}, {"y", 1}, kMoveSubstitute, "@system$y=x+1$2*(x+1)=3#"},
        {"@system$y=x+1$x-y=3#", {"y", 0}, {"y", 1}, kMoveSubstitute, "@system$y=x+1$x-(x+1)=3#"},
        // A value taking the place of a factor written without a sign goes in brackets unless it makes
        // the product: 2y with y = 3 is not 23.
        {"@system$y=3$2y=1#", {"y", 0}, {"y", 1}, kMoveSubstitute, "@system$y=3$2(3)=1#"},
        {"@system$y=x$2y=1#", {"y", 0}, {"y", 1}, kMoveSubstitute, "@system$y=x$2x=1#"},
        {"@system$y=x+1$2y=3#", {"y", 0}, {"y", 1}, kMoveSubstitute, "@system$y=x+1$2(x+1)=3#"},
        {"2*3", {"3", 0}, {"2", 0}, kMoveCombineOperands, "2*3"},
        {"@system$x=1$y=2#", {"=", 1}, {"=", 0}, kMoveCombineLines, "@system$x=1$y=2#"},
        {"x+1", {"x", 0}, {"x", 0}, kMoveNone, "x+1"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.text);
        TransformedFormula formula(c.text);
        ASSERT_NE(formula.core.Tree()->Root(), nullptr);
        const CTreeVertex* source = formula.Find(c.source.label, c.source.occurrence);
        const CTreeVertex* target = formula.Find(c.target.label, c.target.occurrence);
        ASSERT_TRUE(source && target);
        COperationRules rules(formula.core);
        // Classifying comes before applying, since applying rewrites the formula the vertices were
        // found in.
        EXPECT_EQ(rules.Classify(source, target), c.kind);
        bool applied = false;
        MoveKind kind = kMoveNone;
        bool local = rules.Apply(source, target, applied, kind);
        EXPECT_EQ(kind, c.kind);
        bool host = c.kind == kMoveCombineOperands || c.kind == kMoveCombineLines;
        // A false return hands the move to the host. A pair that is no move still returns true,
        // but with nothing applied.
        EXPECT_EQ(local, !host);
        EXPECT_EQ(applied, !host && c.kind != kMoveNone);
        EXPECT_EQ(formula.Text(), c.after);
        if (applied) {
            // A rewritten formula must still parse into a tree, or the next move would have no
            // vertices to work on.
            EXPECT_TRUE(formula.core.RebuildTree()) << formula.Text();
        }
    }
}

TEST(OperationRules, NothingOrAnAbsentPartIsNoMove) {
    TransformedFormula formula("x+1");
    COperationRules rules(formula.core);
    const CTreeVertex* x = formula.Find("x", 0);
    EXPECT_EQ(rules.Classify(nullptr, x), kMoveNone);
    EXPECT_EQ(rules.Classify(x, nullptr), kMoveNone);
}

TEST(OperationRules, ResultsInPlaceOfAPartAreBracketedWhenTheOperationBindsTighter) {
    struct Case {
        const char* text;
        Part part;
        const char* result;
        bool brackets;
    };
    // A sum under a product needs brackets, since 2*x+1 is not 2*(x+1), while a product there does
    // not. After a minus even x-1 needs them: 5-x-1 is not 5-(x-1). A single element such as a
    // letter or a fraction goes in bare.
    const Case cases[] = {
        {"2*a", {"a", 0}, "x+1", true},        {"2+a", {"a", 0}, "x+1", false},
        {"2*a", {"a", 0}, "3*x", false},       {"5-a", {"a", 0}, "x+1", true},
        {"5-a", {"a", 0}, "x-1", true},        {"2*a", {"a", 0}, "x", false},
        {"2*a", {"a", 0}, "@hor_frac", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " <- " + c.result);
        TransformedFormula formula(c.text);
        const CTreeVertex* part = formula.Find(c.part.label, c.part.occurrence);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(COperationRules(formula.core).ResultNeedsBrackets(part, c.result, false), c.brackets);
    }
}

TEST(OperationRules, SuperfluousRoundBracketsAreRemoved) {
    struct Case {
        const char* text;
        const char* after;
    };
    // Brackets stay where dropping them would change the value, as in "2*(x+1)" and "a-(b+c)". Of
    // the doubled pair in "((a+b))*c" one goes and one stays. The br_persist_rr brackets are kept
    // even around a single 5, where round ones would go.
    const Case cases[] = {
        {"2*(5)", "2*5"},
        {"a+(b+c)", "a+b+c"},
        {"(x+1)", "x+1"},
        {"x=(a+b)", "x=a+b"},
        {"2*(x+1)", "2*@br_row_round$x+1#"},
        {"a-(b+c)", "a-@br_row_round$b+c#"},
        {"3(x+1)", "3@br_row_round$x+1#"},
        // Factors written without a sign lose brackets only where the product stays one.
        {"3(x)", "3x"},
        {"2(3)", "2@br_row_round$3#"},
        {"(a)(b)", "@br_row_round$a#b"},
        {"(a)@sqrroot$2#", "a@sqrroot$2#"},
        {"((a+b))*c", "@br_row_round$a+b#*c"},
        {"2*@br_persist_rr$5#", "2*@br_persist_rr$5#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TransformedFormula formula(c.text);
        ASSERT_NE(formula.core.Tree()->Root(), nullptr);
        COperationRules(formula.core).EliminateBrackets(formula.core.Tree()->Root());
        EXPECT_EQ(formula.Text(), c.after);
    }
}

TEST(OperationRules, BracketRemovalWithoutATreeDoesNothing) {
    TransformedFormula formula("2*(5)");
    COperationRules(formula.core).EliminateBrackets(nullptr);
    // The bracket reads back as a template although nothing was removed, because that is how round
    // brackets typed as signs are written out.
    EXPECT_EQ(formula.Text(), "2*@br_row_round$5#");
}

}  // namespace
}  // namespace formulapad
