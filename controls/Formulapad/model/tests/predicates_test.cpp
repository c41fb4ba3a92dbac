/*
 * Checks how elements are classified, by predicates and by their kind, subkind and family numbers,
 * and how index and fraction templates and rows behave when changed. Most cases parse a short text
 * and look at its first element, so a table row describes one element. The later tests set
 * template parts directly, or take elements out of a row and put them back.
 */
#include <gtest/gtest.h>

#include "characters.h"
#include "formula_fixture.h"
#include "lexem_predicates.h"

namespace formulapad {
namespace {

// The groups overlap without containing each other. Infinity is number-like yet no operand, and a
// letter with a lower index is still a name, while one with an upper index is just an operand.
// Round brackets make an operand; figure brackets and intervals do not.
TEST(Predicates, OnTheFirstElementOfAText) {
    // Columns: set operation, membership, subscript only, name, infinity, number-like, Latin letter, operand.
    struct Case {
        const char* text;
        bool set_op, member, subscript, name, infinity, number_like, latin, operand;
    } cases[] = {
        {"x", false, false, false, true, false, false, true, true},
        {"5", false, false, false, false, false, true, false, true},
        {"+", false, false, false, false, false, false, false, false},
        {"@spec$intsct#", true, false, false, false, false, false, false, false},
        {"@spec$nblng#", false, true, false, false, false, false, false, false},
        {"@spec_atom$inf#", false, false, false, false, true, true, false, false},
        {"@index_dn$a$1#", false, false, true, true, false, false, false, true},
        {"@index_up$a$1#", false, false, false, false, false, false, false, true},
        {"@hor_frac$1$2#", false, false, false, false, false, true, false, true},
        {"@sqrtcan$2#", false, false, false, false, false, true, false, true},
        {"@interval$0$0$1$2#", false, false, false, false, false, false, false, false},
        {"@br_row_figur$1#", false, false, false, false, false, false, false, false},
        {"@br_row_round$1#", false, false, false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        Formula formula(c.text);
        const CLexem& e = *formula.At(0);
        EXPECT_EQ(IsSetOperation(e), c.set_op) << c.text;
        EXPECT_EQ(IsMembership(e), c.member) << c.text;
        EXPECT_EQ(IsSubscriptOnly(e), c.subscript) << c.text;
        EXPECT_EQ(IsNameElement(e), c.name) << c.text;
        EXPECT_EQ(IsInfinity(e), c.infinity) << c.text;
        EXPECT_EQ(IsNumberLike(e), c.number_like) << c.text;
        EXPECT_EQ(IsLatinLetter(e), c.latin) << c.text;
        EXPECT_EQ(IsOperand(e), c.operand) << c.text;
    }
}

TEST(Predicates, BlankAggregatePreviousAndPrototypes) {
    // The blank is an element of its own, so the system stands at index 2, not 1.
    Formula formula("a @system$x$y#");
    EXPECT_TRUE(IsBlank(*formula.At(1)));
    EXPECT_FALSE(IsBlank(*formula.At(0)));
    EXPECT_TRUE(IsAggregate(*formula.At(2)));
    // The root counts as an aggregate too, though no system or union was typed for it.
    EXPECT_TRUE(IsAggregate(*formula.root));
    EXPECT_EQ(PreviousElement(*formula.At(1)), formula.At(0));
    // The front of the element list is the row's placeholder, which has nothing before it; the
    // letter a comes after it.
    EXPECT_EQ(PreviousElement(*formula.Line().Elements().front()), nullptr);
    // Prototypes are fetched by number: 57 is the plus, 58 the equals sign and 2 the intersection.
    // A number without a prototype, such as 59, gives null, so the result has to be checked before
    // use.
    const CLexem* plus = formula.Line().GetOperatorPrototype(57);
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->GetLexemText(), "+");
    EXPECT_TRUE(IsPrototypeSign(*plus));
    EXPECT_EQ(formula.Line().GetOperatorPrototype(58)->GetLexemText(), "=");
    EXPECT_EQ(formula.Line().GetOperatorPrototype(2)->GetLexemText(), "@spec$intsct#");
    EXPECT_EQ(formula.Line().GetOperatorPrototype(59), nullptr);
    // A sign counts as a prototype by where it comes from; an element of the formula's own line
    // does not.
    EXPECT_FALSE(IsPrototypeSign(*formula.At(0)));
}

// The element classes with their kind, subkind (template code) and family.
TEST(ElementClasses, KindSubkindAndFamily) {
    struct Case {
        const char* text;
        int kind, subkind, family;  // family -1: not a template
    } cases[] = {
        {"a", 3, 5, -1},  {",", 3, 5, -1},  {"+", 3, 6, -1},  {"(", 3, 4, -1},  {"7", 1, 3, -1},
        {"0,(3)", 1, 3, -1}, {"@spec_atom$pi#", 3, 26, -1}, {"@spec$deg#", 4, 6, -1},
        {"@bool$0#", 5, 28, 0}, {"@func$1$x#", 5, 2, 6}, {"@hor_frac$1$2#", 5, 7, 1}, {"@diag_frac$1$2#", 5, 8, 1},
        {"@index_up$x$2#", 5, 10, 2}, {"@index_updn$x$2$3#", 5, 12, 2}, {"@progmem$a$n#", 5, 13, 2},
        {"@system$a#", 5, 15, 3}, {"@union$a#", 5, 16, 3}, {"@mixed_frac$1$2$3#", 5, 17, 0},
        {"@br_persist_rr$a#", 5, 19, 4}, {"@br_row_abs$a#", 5, 21, 4}, {"@br_row_figur$a#", 5, 22, 4},
        {"@br_row_square$a#", 5, 23, 4}, {"@sqrroot$a#", 5, 24, 0}, {"@interval$0$1$1$2#", 5, 27, 5},
    };
    for (const auto& c : cases) {
        Formula formula(c.text);
        const CLexem& e = *formula.At(0);
        EXPECT_EQ(e.Kind(), c.kind) << c.text;
        EXPECT_EQ(e.Subkind(), c.subkind) << c.text;
        auto* t = dynamic_cast<const CTemplate*>(&e);
        // The cast gives null for an element that is no template, which the table writes as family
        // -1.
        EXPECT_EQ(t ? t->Family() : -1, c.family) << c.text;
    }
}

// The code follows the parts that are switched on. Both indexes give kIndexUpDn, taking the upper
// away gives kIndexDn, and with neither left the code is kIndexNone, which has no valid name. A
// mixed fraction answers 0 when asked for a lower index, and its code depends on the integer part
// instead.
TEST(IndexTemplate, IndexesSetTheCode) {
    CIndexTemplate index;
    index.SetUpperIndex(true);
    index.SetLowerIndex(true);
    EXPECT_EQ(index.Code(), kIndexUpDn);
    index.SetUpperIndex(false);
    EXPECT_EQ(index.Code(), kIndexDn);
    index.SetLowerIndex(false);
    EXPECT_EQ(index.Code(), kIndexNone);
    EXPECT_EQ(GetTemplateName(index.Code()), kInvalidTemplateName);
    CMixedFracTemplate mixed;
    EXPECT_EQ(mixed.SetLowerIndex(true), 0);
    mixed.SetIntegerPart(true);
    EXPECT_EQ(mixed.Code(), kMixedFrac);
    mixed.SetIntegerPart(false);
    EXPECT_EQ(mixed.Code(), kSimpleFrac);
}

TEST(Row, Extractions) {
    Formula formula("abcd");
    CLineRow& line = formula.Line();
    // The placeholder comes first, so three steps from the beginning reach "c", not "d".
    auto c = std::next(line.Begin(), 3);
    std::vector<CLexem*> before, after, copied;
    // With both ends at End the whole row is copied, without the placeholder: four elements, and
    // the row keeps its own.
    line.CopyRange(copied, line.End(), line.End(), true);
    EXPECT_EQ(copied.size(), 4u);
    line.ExtractBefore(c, before, false);
    // Only "c" and "d" are left by now. Extracting from the very beginning takes them but leaves
    // the placeholder, so the row stays usable.
    line.ExtractFrom(line.Begin(), after, true);
    EXPECT_EQ(before.size(), 2u);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0]->GetLexemText(), "c");
    EXPECT_TRUE(line.IsPlaceholderOnly());
    // The elements go back in the order they stood, the earlier part first; the other way round
    // the text would read "cdab".
    for (auto* e : before) line.Add(e);
    for (auto* e : after) line.Add(e);
    EXPECT_EQ(formula.Text(), "abcd");
}

TEST(Row, IsNumberLikeAt) {
    Formula signed_number("-5+x");
    // The leading minus does not decide: "-5+x" is number-like although a letter follows later,
    // and "-x" is not.
    EXPECT_TRUE(signed_number.Line().IsNumberLikeAt(signed_number.Line().End(), signed_number.Line().End()));
    Formula letter("-x");
    EXPECT_FALSE(letter.Line().IsNumberLikeAt(letter.Line().End(), letter.Line().End()));
}

}  // namespace
}  // namespace formulapad
