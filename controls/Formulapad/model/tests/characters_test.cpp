/*
 * Checks the single characters a formula is made of: how a sign is classified, ranked, spaced and
 * drawn, and how brackets, atoms and operators are looked up by code or name. Tables of cases
 * drive the sign tests. Those that depend on neighbours or layout read a whole formula first,
 * while the others build the lexeme alone.
 */
#include <gtest/gtest.h>

#include "characters.h"
#include "formula_fixture.h"

namespace formulapad {
namespace {

TEST(Signs, IsLeadingSign) {
    struct Case {
        const char* text;
        int sign;  // element index of the "-"
        bool leading;
    } cases[] = {
        {"-a", 0, true},      {"x=-a", 2, true}, {"(-a", 1, true}, {"a+-b", 2, true},
        {"a*-b", 2, false},   {"a/-b", 2, false}, {"a-b", 1, false}, {"a  -b", 3, false},
        {"x= -a", 3, true},   {")-a", 1, false},  {"1;-2", 2, true},
    };
    for (const auto& c : cases) {
        Formula formula(c.text);
        // Spaces count as elements, so in "a  -b" the sign has index 3. They are skipped when the
        // sign looks back: "x= -a" is leading because of the "=", "a  -b" is not because of the a.
        auto* sign = dynamic_cast<CSymbolLexem*>(formula.At(c.sign));
        ASSERT_NE(sign, nullptr) << c.text;
        EXPECT_EQ(sign->IsLeadingSign(), c.leading) << c.text;
    }
}

TEST(Signs, InverseAndCommutativity) {
    struct Case {
        char sign;
        const char* inverse;
        bool commutative;
    } cases[] = {{'*', "/", true}, {'+', "-", true}, {'-', "+", false}, {'/', "*", false},
                 {':', "*", false}, {'%', "", true}, {'=', "", true}};
    for (const auto& c : cases) {
        CSymbolLexem sign(c.sign);
        EXPECT_EQ(sign.InverseSign(), c.inverse) << c.sign;
        EXPECT_EQ(sign.IsCommutative(), c.commutative) << c.sign;
    }
}

TEST(Signs, PrioritiesAndGlyphs) {
    struct Case {
        char sign;
        int priority;
        unsigned char glyph;
    } cases[] = {{'%', 54, '%'}, {'/', 55, 0x2E}, {':', 55, ':'}, {'*', 56, 0xB7},
                 {'+', 57, '+'}, {'-', 57, '-'}, {'<', 58, '<'}, {'?', 58, '?'}};
    for (const auto& c : cases) {
        CSymbolLexem sign(c.sign);
        EXPECT_EQ(sign.Priority(), c.priority) << c.sign;
        // The glyph is a code in the symbol font and may differ from the typed character: '*' is
        // drawn with 0xB7, the middle dot.
        EXPECT_EQ(sign.Glyph(), c.glyph) << c.sign;
    }
    EXPECT_EQ(CSpecOperatorLexem(0xC7).Priority(), 2);
    EXPECT_EQ(CSpecOperatorLexem(0xCF).Priority(), 4);
    EXPECT_EQ(CSpecOperatorLexem(0xB9).Priority(), 58);
    EXPECT_EQ(CSpecOperatorLexem(0xDB).Priority(), 57);
}

TEST(Signs, LayoutMakesTheSpacingRoundTheSign) {
    struct Case {
        const char* text;
        int left, width;
    } cases[] = {{"+", 2, 2 * 10 - 4}, {"-", 2, 16}, {"=", 2, 24}, {"*", 0, 5}, {":", 0, 10}};
    for (const auto& c : cases) {
        Formula formula(c.text);
        FixedMetricSurface dc;
        // Layout starts at x = 0, so the box's left is the space kept before the sign. With
        // characters 10 wide, "+" starts at 2 and takes 16, while "*" gets half a character, 5.
        formula.At(0)->LayoutWithFont(dc, 0, 30);
        EXPECT_EQ(formula.At(0)->GetBox().left, c.left) << c.text;
        EXPECT_EQ(formula.At(0)->GetBox().width, c.width) << c.text;
    }
}

TEST(Signs, MultiplicationIsAMiddleDotInTheFormulaFaceInTheOperatorColour) {
    Formula formula("*");
    FixedMetricSurface dc;
    formula.At(0)->LayoutWithFont(dc, 0, 30);
    formula.At(0)->DrawWithFont(dc);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].text, "·");
    EXPECT_EQ(dc.Calls()[0].font.face, "Times New Roman");
    EXPECT_EQ(dc.Calls()[0].colour, Rgb(150, 0, 0));
    // The operator colour must be taken back after drawing, or whatever is drawn next would
    // inherit it.
    EXPECT_EQ(dc.TextColour(), 0u);
}

TEST(Characters, BracketsAtomsAndOperatorsByName) {
    CBracketLexem other('x');
    EXPECT_EQ(other.Char(), '?');
    EXPECT_EQ(other.Shape(), 0);
    EXPECT_EQ(other.Side(), 0);
    EXPECT_EQ(CSpecAtomLexem::GlyphOf("nothing"), 0x3F);
    EXPECT_EQ(CSpecAtomLexem::GlyphOf("inf"), 0xA5);
    EXPECT_EQ(CSpecAtomLexem::NameOf(0x41), "Unknown");
    EXPECT_EQ(CSpecOperatorLexem::NameOf(0xA5), "inf");
    EXPECT_EQ(CSpecOperatorLexem::NameOf(0x5F), "???");
    EXPECT_EQ(CSpecOperatorLexem::FromName("!="), nullptr);
    EXPECT_EQ(CSpecOperatorLexem::FromName("blng")->Glyph(), 0xCE);
}

}  // namespace
}  // namespace formulapad
