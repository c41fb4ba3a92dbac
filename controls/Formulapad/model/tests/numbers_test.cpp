/*
 * Checks how number elements split into integer digits, fraction digits and period, how they
 * accept and lose characters, and how an index number is drawn. Numbers come either from a parsed
 * formula or from a constructor. Numbers in a row and numerators of a mixed fraction differ when
 * emptied: the first leaves the row, the second stays with a placeholder.
 */
#include <gtest/gtest.h>

#include "characters.h"
#include "formula_fixture.h"

namespace formulapad {
namespace {

TEST(Numbers, FirstNonDigitAndIntegerDigits) {
    struct Case {
        const char* text;
        bool integer;
        const char* integer_digits;
    } cases[] = {{"12,5", false, "12"}, {"125", true, "125"}};
    for (const auto& c : cases) {
        Formula formula(c.text);
        auto* number = dynamic_cast<CNumberLexem*>(formula.At(0));
        ASSERT_NE(number, nullptr) << c.text;
        EXPECT_EQ(number->IsInteger(), c.integer) << c.text;
        EXPECT_EQ(number->IntegerDigitsText(number->FirstNonDigit()), c.integer_digits) << c.text;
    }
    // With no digit before the comma the integer part reads "0", not an empty text.
    CNumberLexem number(",5");
    EXPECT_EQ(number.IntegerDigitsText(number.FirstNonDigit()), "0");
}

TEST(Numbers, FractionDigitsAndPeriod) {
    struct Case {
        const char* text;
        const char* fraction;
        const char* period;
    } cases[] = {{"12,5", "5", ""}, {"0,1(6)", "1", "6"}, {"12,(34)", "", "34"}, {"7", "", ""}};
    // The period is kept apart from the fraction digits: "0,1(6)" gives "1" and "6", and "12,(34)"
    // gives no fraction digits at all.
    for (const auto& c : cases) {
        Formula formula(c.text);
        auto* number = dynamic_cast<CNumberLexem*>(formula.At(0));
        ASSERT_NE(number, nullptr) << c.text;
        EXPECT_EQ(number->FractionDigitsText(number->FirstNonDigit()), c.fraction) << c.text;
        EXPECT_EQ(number->PeriodText(), c.period) << c.text;
    }
}

TEST(Numbers, ALetterTypedIntoAMixedFractionNumeratorIsDropped) {
    Formula formula("@simple_frac$3$4#");
    auto* fraction = dynamic_cast<CMixedFracTemplate*>(formula.At(0));
    ASSERT_NE(fraction, nullptr);
    CRealNumLexem& numerator = fraction->Numerator();
    auto tail = std::prev(numerator.End());
    // The refused letter leaves the numerator as it was, so the same tail position serves for the
    // digit, and 3 becomes 37.
    EXPECT_FALSE(numerator.InsertAfter(tail, new CLetterLexem('x')));
    EXPECT_TRUE(numerator.InsertAfter(tail, new CSymbolLexemEx('7')));
    EXPECT_EQ(formula.Text(), "@simple_frac$37$4#");
}

TEST(Numbers, DeletingTheLastDigitOfARowNumberRemovesIt) {
    Formula formula("a5");
    auto* number = dynamic_cast<CNumberLexem*>(formula.At(1));
    ASSERT_NE(number, nullptr);
    int status = 0;
    number->DeleteAt(number->Begin(), true, status);
    // Status 2 goes with the number itself leaving the row, so from here on the test reads the
    // formula and no longer the number.
    EXPECT_EQ(status, 2);
    EXPECT_EQ(formula.Count(), 1);
    EXPECT_EQ(formula.Text(), "a");
}

TEST(Numbers, AMixedFractionNumeratorKeepsItsPlaceholder) {
    Formula formula("@simple_frac$3$4#");
    auto& numerator = static_cast<CMixedFracTemplate*>(formula.At(0))->Numerator();
    // Starting from -1 shows that the call itself sets the status to 0.
    int status = -1;
    // The first element is the placeholder, so the digit 3 is the one after it.
    numerator.DeleteAt(std::next(numerator.Begin()), true, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(numerator.IsPlaceholderOnly());
    // Deleting the placeholder does nothing: the same position comes back and one element remains.
    EXPECT_EQ(numerator.DeleteAt(numerator.Begin(), true, status), numerator.Begin());
    EXPECT_EQ(numerator.Elements().size(), 1u);
}

TEST(Numbers, ALowerIndexNumberAtFont20DrawsAt17InTheConstantColour) {
    Formula formula("@index_dn$a$5#");
    FixedMetricSurface dc;
    formula.root->LayoutWithFont(dc, 0, 40);
    formula.root->DrawWithFont(dc);
    const FixedMetricSurface::Call* digit = nullptr;
    // The calls cover the base letter as well, so the digit is picked out by its text.
    for (const auto& call : dc.Calls()) {
        if (call.text == "5") digit = &call;
    }
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->font.height, 17);
    EXPECT_EQ(digit->colour, Rgb(0, 0, 150));
}

}  // namespace
}  // namespace formulapad
