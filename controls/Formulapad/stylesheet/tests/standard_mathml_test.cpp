/*
 * Checks the conversion with the real style sheet, comparing the resulting XML text exactly. The
 * fixture loads the sheet anew for each test, and its Convert helper turns a failed conversion
 * into a test failure and an empty string. Input comes from handwritten dialect snippets, from the
 * formula writer and from a file in a legacy code page.
 */
#include "standard_mathml.h"

#include <gtest/gtest.h>

#include <fstream>

#include "lex_reader.h"
#include "mathml_writer.h"
#include "temp_folder.h"
#include "templates.h"

namespace formulapad {
namespace {

// The start tag is left open, so that a test can add attributes before it closes the tag.
const std::string kMath = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"";

class StandardMathMLTest : public ::testing::Test {
protected:
    StandardMathMLTest() {
        std::string error;
        auto loaded = StandardMathML::Load(EDITOR_MATHML_XSL, &error);
        // A fatal assertion cannot be used in a constructor, so the failure is only recorded and
        // the member stays empty.
        EXPECT_TRUE(loaded) << error;
        if (loaded) stylesheet_.emplace(std::move(*loaded));
    }

    std::string Convert(const std::string& text) {
        std::string error;
        auto converted = stylesheet_->Convert(text, &error);
        EXPECT_TRUE(converted) << error;
        return converted.value_or("");
    }

    // Optional because StandardMathML has no default constructor and is there only after a
    // successful Load.
    std::optional<StandardMathML> stylesheet_;
};

// The pairs also fix the choices that depend on the input: a root with one child becomes msqrt,
// while one with a degree stays mroot. Fences without attributes get round brackets, and an
// interval gets a semicolon between its ends.
TEST_F(StandardMathMLTest, TurnsTheDialectIntoStandardElements) {
    const struct {
        const char* dialect;
        const char* standard;
    } cases[] = {
        {"<mtsf><mtnum><mn>1</mn></mtnum><mtden><mn>2</mn></mtden></mtsf>",
         "<mfrac><mrow><mn>1</mn></mrow><mrow><mn>2</mn></mrow></mfrac>"},
        {"<mtmf><mtint><mn>3</mn></mtint><mtnum><mn>1</mn></mtnum><mtden><mn>2</mn></mtden></mtmf>",
         "<mrow><mn>3</mn><mfrac><mrow><mn>1</mn></mrow><mrow><mn>2</mn></mrow></mfrac></mrow>"},
        {"<mroot><mn>2</mn></mroot>", "<msqrt><mn>2</mn></msqrt>"},
        {"<mroot><mn>8</mn><mn>3</mn></mroot>", "<mroot><mn>8</mn><mn>3</mn></mroot>"},
        {"<msq><mi>a</mi><mi>n</mi></msq>",
         "<msub><mi>a</mi><mrow><mo>(</mo><mi>n</mi><mo>)</mo></mrow></msub>"},
        {"<interval open=\"[\" close=\")\"><mn>0</mn><char type=\"saInf\"/></interval>",
         "<mrow><mo>[</mo><mn>0</mn><mo separator=\"true\">;</mo><mi>\u221E</mi><mo>)</mo></mrow>"},
        {"<mfenced open=\"|\" close=\"|\"><mi>x</mi></mfenced>",
         "<mrow><mo>|</mo><mi>x</mi><mo>|</mo></mrow>"},
        {"<mfenced><mi>x</mi></mfenced>", "<mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow>"},
        {"<mo><char type=\"LessEqual\"/></mo><mo><char type=\"smartLH\"/></mo><mo><char "
         "type=\"PlusMinus\"/></mo>",
         "<mo>\u2264</mo><mo>\u2208</mo><mo>\u00B1</mo>"},
        {"<char type=\"true\"/><char type=\"saPi\"/><char type=\"NotE\"/>",
         "<mi mathvariant=\"normal\">True</mi><mi>\u03C0</mi><mo>\u2260</mo>"},
        {"<mrow><mo>{</mo><mtable><mtr><mtd><mi>x</mi></mtd></mtr></mtable></mrow>",
         "<mrow><mo>{</mo><mtable><mtr><mtd><mi>x</mi></mtd></mtr></mtable></mrow>"},
    };
    for (const auto& c : cases) {
        // The input has no namespace while the expected output has one, so every case also checks
        // that the elements are moved into the MathML namespace.
        EXPECT_EQ(Convert("<math>" + std::string(c.dialect) + "</math>"),
                  kMath + ">" + c.standard + "</math>")
            << c.dialect;
    }
}

// The formula goes through the reader and the writer first, so the test covers the document the
// editor really produces. Here the parts of the fraction are single mn elements without a row
// around them.
TEST_F(StandardMathMLTest, KeepsTheAttributesOfTheEditorsDocument) {
    auto root = CLexTranslator().ReadFormula("@hor_frac$1$2#+@sqrroot$x#");
    EXPECT_EQ(Convert(MathMLWriter::WriteDocument(*root)),
              kMath +
                  " display=\"block\"><mrow><mfrac><mn>1</mn><mn>2</mn></mfrac><mo>+</mo><msqrt><mi>x</mi>"
                  "</msqrt></mrow></math>");
}

TEST_F(StandardMathMLTest, ReadsAStoredFileInItsCodePage) {
    platform::testing::TempFolder folder;
    auto file = folder.path() / "formula.xml";
    // The bytes are meant in windows-1251: B7 is the middle dot U+00B7 and F5 the Cyrillic letter
    // U+0445. Read as Latin-1, the second would come out as U+00F5, so the letter shows that the
    // declaration was obeyed.
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                           "<math><mn>2</mn><mo>\xB7</mo><mi>x</mi><mtext>\xF5</mtext></math>";
    std::string error;
    auto document = platform::xml::Document::load_file(file, {}, &error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(stylesheet_->Convert(*document, &error),
              kMath + "><mn>2</mn><mo>\u00B7</mo><mi>x</mi><mtext>\u0445</mtext></math>");
}

TEST_F(StandardMathMLTest, RefusesWhatIsNoDocument) {
    std::string error;
    // The math element is never closed, so parsing already fails and the style sheet is not
    // reached.
    EXPECT_FALSE(stylesheet_->Convert("<math><mi>x</mi>", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(StandardMathML::Load("/nonexistent/editor_mathml.xsl", &error));
}

}  // namespace
}  // namespace formulapad
