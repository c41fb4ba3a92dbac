/*
 * Converts formulas to MathML documents and back, comparing whole texts character by character.
 * The writer tests go from lexeme text through a Formula to a document, and the reader tests from
 * a document to lexeme text. Further tests pin down which documents are refused, with code and
 * message, and the exact limits on length and depth. The last test joins both directions: random
 * formulas are written, read and written again, and the two documents must be equal.
 */
#include <gtest/gtest.h>

#include <random>

#include "formula_fixture.h"
#include "fp_exception.h"
#include "mathml_reader.h"
#include "mathml_writer.h"
#include "messages.h"

namespace formulapad {
namespace {

// Every expected document starts with this exact text, so a change in the order of the attributes
// fails all writer tests.
const std::string kHead = "<math display=\"block\" xmlns=\"http://www.w3.org/1998/Math/MathML\">";

// The temporary Formula lives until the end of the full expression, so its root and context exist
// while the document is written. The structure pass is not run; what is written is the formula
// just as it was read.
std::string Document(const std::string& text) { return MathMLWriter::WriteDocument(*Formula(text).root); }

// Serves both directions: lexeme text to the body of a document for the writer, a document to
// lexeme text for the reader.
struct TextCase {
    const char* input;
    const char* expected;
};

TEST(MathMLWriter, WritesTheDocumentOfAFormula) {
    EXPECT_EQ(Document("x+1"), kHead + "<mrow>\n<mi>x</mi><mo>+</mo><mn>1</mn>\n</mrow></math>");
    EXPECT_EQ(
        Document("x@#y"),
        kHead +
            "<mrow><mtable><mtr><mtd><mi>x</mi></mtd></mtr><mtr><mtd><mi>y</mi></mtd></mtr></mtable></mrow>"
            "</math>");
    // An empty formula still has its one line, which is written as an empty row inside the outer
    // one.
    EXPECT_EQ(Document(""), kHead + "<mrow><mrow/></mrow></math>");
}

TEST(MathMLWriter, WritesEveryElement) {
    // Order changes between the two notations: "@index_updn$x$2$1#" names the upper index first,
    // msubsup the lower. A base of several elements, as in "@index_up$a+b$2#", is wrapped in round
    // brackets, which the reader takes off again. The line breaks inside mrow are part of the
    // expected text.
    const TextCase cases[] = {
        {"@hor_frac$1$2#", "<mrow><mfrac><mn>1</mn><mn>2</mn></mfrac></mrow>"},
        {"@simple_frac$1$2#", "<mrow><mtsf><mtnum><mn>1</mn></mtnum><mtden><mn>2</mn></mtden></mtsf></mrow>"},
        {"@mixed_frac$3$1$2#",
         "<mrow><mtmf><mtint><mn>3</mn></mtint><mtnum><mn>1</mn></mtnum><mtden><mn>2</mn></mtden></mtmf></"
         "mrow>"},
        {"@index_up$x$2#", "<mrow>\n<msup><mi>x</mi><mn>2</mn></msup>\n</mrow>"},
        {"@index_up$a+b$2#",
         "<mrow>\n<msup><mfenced open='(' close=')'><mrow>\n<mi>a</mi><mo>+</mo><mi>b</mi>\n</mrow></mfenced>"
         "<mn>2</mn></msup>\n</mrow>"},
        {"@index_dn$x$1#", "<mrow>\n<msub><mi>x</mi><mn>1</mn></msub>\n</mrow>"},
        {"@index_updn$x$2$1#", "<mrow>\n<msubsup><mi>x</mi><mn>1</mn><mn>2</mn></msubsup>\n</mrow>"},
        {"@index$x$$#", "<mrow>\n<mi>x</mi>\n</mrow>"},
        {"@index_dn$x$1@spec$>=#2#",
         "<mrow>\n<msub><mi>x</mi><mrow>\n<mn>1</mn><mo><char type=\"MoreEqual\"/></mo><mn>2</mn>\n</mrow></msub>\n</mrow>"},
        {"@progmem$a$n#", "<mrow>\n<msq><mi>a</mi><mi>n</mi></msq>\n</mrow>"},
        {"@func$0$x#",
         "<mrow><mi>sin</mi><mrow><mfenced open=\"(\" close=\")\"><mi>x</mi></mfenced></mrow></mrow>"},
        {"@sqrroot$2#", "<mrow><mroot><mn>2</mn></mroot></mrow>"},
        {"@br_row_round$a#@br_row_square$b#",
         "<mrow>\n<mfenced open=\"(\" close=\")\"><mi>a</mi></mfenced><mfenced open=\"[\" "
         "close=\"]\"><mi>b</mi>"
         "</mfenced>\n</mrow>"},
        {"@br_row_abs$a#", "<mrow><mfenced open=\"|\" close=\"|\"><mi>a</mi></mfenced></mrow>"},
        {"@br_row_figur$1;2#",
         "<mrow><mfenced open=\"{\" "
         "close=\"}\"><mrow>\n<mn>1</mn><mi>;</mi><mn>2</mn>\n</mrow></mfenced></mrow>"},
        {"@interval$1$0$a$b#",
         "<mrow><interval open=\"[\" close=\")\"><mi>a</mi><mi>b</mi></interval></mrow>"},
        {"@hor_frac$x@interval$0$0$a$b#$2#",
         "<mrow><mfrac><mrow><mi>x</mi><interval open=\"(\" "
         "close=\")\"><mi>a</mi><mi>b</mi></interval></mrow>"
         "<mn>2</mn></mfrac></mrow>"},
        {"@system$x$y#",
         "<mrow><mrow><mo>{</mo><mtable><mtr><mtd><mi>x</mi>\n</mtd></mtr><mtr><mtd><mi>y</mi>\n</mtd></"
         "mtr></mtable>"
         "</mrow></mrow>"},
        {"@union$x$y#",
         "<mrow><mrow><mo>[</mo><mtable><mtr><mtd><mi>x</mi>\n</mtd></mtr><mtr><mtd><mi>y</mi>\n</mtd></"
         "mtr></mtable>"
         "</mrow></mrow>"},
        {"2*x<y", "<mrow>\n<mn>2</mn><mo>\u00B7</mo><mi>x</mi><mo>&lt;</mo><mi>y</mi>\n</mrow>"},
        {"a&b>c", "<mrow>\n<mi>a</mi><mi>&amp;</mi><mi>b</mi><mo>&gt;</mo><mi>c</mi>\n</mrow>"},
        {"a b", "<mrow>\n<mi>a</mi><mi xml:space=\"preserve\"> </mi><mi>b</mi>\n</mrow>"},
        {"0,1(6)", "<mrow><mn>0,1(6)</mn></mrow>"},
        {"x@spec$<=#1", "<mrow>\n<mi>x</mi><mo><char type=\"LessEqual\"/></mo><mn>1</mn>\n</mrow>"},
        {"@spec$+-#", "<mrow><mo><char type=\"PlusMinus\"/></mo></mrow>"},
        {"@spec_atom$inf#", "<mrow><char type=\"saInf\"/></mrow>"},
        {"@bool$1#", "<mrow><char type=\"true\"/></mrow>"},
    };
    // The head and the closing tag are added here, so a row of the table holds only what lies
    // between them.
    for (const auto& c : cases) EXPECT_EQ(Document(c.input), kHead + c.expected + "</math>") << c.input;
}

TEST(MathMLReader, ReadsDocumentsIntoLexemeText) {
    // White space between elements is dropped, but a space marked with xml:space is a character of
    // the formula. Brackets without an open attribute are round. A formula instruction wins over
    // the markup: the case with "x+1" ignores the "y" in its math element. Interval ends become
    // numbers, so "[" and ")" give 1 and 0, "{" and "|" give 3 and 4. A function name takes a
    // following mrow with brackets as its argument and otherwise gets an empty one, leaving "x"
    // outside in "@func$2$#x".
    const TextCase cases[] = {
        {"<math><mrow>\n<mi>x</mi> <mo>+</mo>\n<mn>1</mn>\n</mrow></math>", "x+1"},
        {"<math><mrow><mtable><mtr><mtd><mi>x</mi></mtd></mtr><mtr><mtd><mi>y</mi></mtd></mtr></mtable></"
         "mrow></math>",
         "x@#y"},
        {"<math><mfrac><mn>1</mn><mn>2</mn></mfrac></math>", "@hor_frac$1$2#"},
        {"<math><mtsf><mtnum><mn>1</mn></mtnum><mtden><mn>2</mn></mtden></mtsf></math>", "@simple_frac$1$2#"},
        {"<math><mtmf><mtint>3</mtint><mtnum>1</mtnum><mtden>2</mtden></mtmf></math>", "@mixed_frac$3$1$2#"},
        {"<math><msup><mi>x</mi><mn>2</mn></msup></math>", "@index_up$x$2#"},
        {"<math><msup><mfenced open='(' "
         "close=')'><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow></mfenced><mn>2</mn>"
         "</msup></math>",
         "@index_up$a+b$2#"},
        {"<math><msubsup><mi>x</mi><mn>1</mn><mn>2</mn></msubsup></math>", "@index_updn$x$2$1#"},
        {"<math><msub><mi>x</mi><mn>1</mn></msub><msq><mi>a</mi><mi>n</mi></msq></math>",
         "@index_dn$x$1#@progmem$a$n#"},
        {"<math><mroot><mn>2</mn></mroot></math>", "@sqrroot$2#"},
        {"<math><mfenced open=\"(\" close=\")\"><mi>a</mi></mfenced><mfenced><mi>b</mi></mfenced></math>",
         "@br_persist_rr$a#@br_persist_rr$b#"},
        {"<math><mfenced open=\"[\"><mi>a</mi></mfenced><mfenced open=\"{\"><mi>b</mi></mfenced>"
         "<mfenced open=\"|\"><mi>c</mi></mfenced></math>",
         "@br_row_square$a#@br_row_figur$b#@br_row_abs$c#"},
        {"<math><mi>sin</mi><mrow><mfenced open=\"(\" close=\")\"><mi>x</mi></mfenced></mrow></math>",
         "@func$0$x#"},
        // A bracket inside a function's argument stays a bracket; a function without its argument is closed.
        {"<math><mi>cos</mi><mrow><mfenced><mi>x</mi><mfenced "
         "open=\"[\"><mi>y</mi></mfenced></mfenced></mrow></math>",
         "@func$1$x@br_row_square$y##"},
        {"<math><mrow><mi>tg</mi></mrow><mi>x</mi></math>", "@func$2$#x"},
        {"<math><mi>ctg</mi><mrow/><mi>x</mi></math>", "@func$3$#x"},
        {"<math><mi>sin</mi></math>", "@func$0$#"},
        {"<math><mrow><mo>{</mo><mtable><mtr><mtd><mi>x</mi></mtd></mtr><mtr><mtd><mi>y</mi></mtd></mtr></"
         "mtable>"
         "</mrow></math>",
         "@system$x$y#"},
        {"<math><mrow><mo>[</mo><mtable><mtr><mtd>1</mtd></mtr><mtr><mtd>2</mtd></mtr></mtable></mrow></"
         "math>",
         "@union$1$2#"},
        {"<math><interval open=\"[\" close=\")\"><mi>a</mi><mi>b</mi></interval>"
         "<interval open=\"{\" close=\"|\"><mn>1</mn><mn>2</mn></interval></math>",
         "@interval$1$0$a$b#@interval$3$4$1$2#"},
        {"<math><mn>2</mn><mo>\u00B7</mo><mi>x</mi><mo>&lt;=</mo><mo>&gt;=</mo><mo>&lt;</mo></math>",
         "2*x@spec$<=#@spec$>=#<"},
        {"<math><mo><char type=\"NotE\"/></mo><char type=\"false\"/><char type=\"saPi\"/>"
         "<mo><char type=\"PlusMinus\"/></mo><char type=\"less\"/></math>",
         "@spec$nequ#@bool$0#@spec_atom$pi#@spec$+-#<"},
        {"<?formula x+1?><math><mi>y</mi></math>", "x+1"},
        {"<math><mi xml:space=\"preserve\"> </mi><mi>x</mi></math>", " x"},
    };
    for (const auto& c : cases) EXPECT_EQ(MathMLReader::ToLexemText(c.input), c.expected) << c.input;
}

// Message 1019 covers documents refused as a whole: broken markup, a document type declaration,
// too great a depth. Message 1020 covers readable markup with content that has no translation,
// such as an unknown char type, an interval without both ends or a mark character that would
// change the lexeme text.
TEST(MathMLReader, RefusesDocumentsItCannotTranslate) {
    struct Case {
        std::string input;
        // The code is 0 where a fraction, a mixed fraction or a double index has too few parts,
        // and 2 in all other rows.
        int code, message;
    } cases[] = {
        {"<math><mi>x</mi>", 2, 1019},
        {"not a document", 2, 1019},
        {"<!DOCTYPE math [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><math><mi>&e;</mi></math>", 2, 1019},
        {"<!DOCTYPE math SYSTEM \"http://example.org/mathml.dtd\"><math/>", 2, 1019},
        {"<math>" + std::string(MathMLReader::kMaxDepth + 1, 'x') + "</math>", 2, 1019},
        {"<math><char type=\"smartUnknown\"/></math>", 2, 1020},
        {"<math><mo><char/></mo></math>", 2, 1020},
        {"<math><interval open=\"[\"><mi>a</mi><mi>b</mi></interval></math>", 2, 1020},
        {"<math><interval open=\"[\" close=\"]\"><mi>a</mi></interval></math>", 2, 1020},
        {"<math><mfrac><mi>#</mi><mn>1</mn></mfrac></math>", 2, 1020},
        {"<math><mi>@hor_frac$1$2#</mi></math>", 2, 1020},
        {"<math><mfrac><mn>1</mn></mfrac></math>", 0, 1020},
        {"<math><mtmf><mn>1</mn><mn>1</mn></mtmf></math>", 0, 1020},
        {"<math><msubsup><mi>x</mi><mn>1</mn></msubsup></math>", 0, 1020},
        {"<math><interval close=\"]\"><mi>a</mi><mi>b</mi></interval></math>", 2, 1020},
        {"<math><interval open=\"[\" close=\"]\"><mi>a</mi><mi>b</mi><mi>c</mi></interval></math>", 2, 1020},
    };
    // One row element more than kMaxDepth, so the limit is passed before the inner text is
    // reached.
    std::string deep;
    for (int i = 0; i <= MathMLReader::kMaxDepth; ++i) deep += "<mrow>";
    deep += "<mi>x</mi>";
    for (int i = 0; i <= MathMLReader::kMaxDepth; ++i) deep += "</mrow>";
    // Index 4 is the row with the run of "x", whose flat input only holds the place for this one.
    // A row added above it would shift the index and overwrite another case.
    cases[4].input = "<math>" + deep + "</math>";
    for (const auto& c : cases) {
        try {
            std::string text = MathMLReader::ToLexemText(c.input);
            // Only the first 60 characters are shown, because the deep document runs to thousands
            // of tags or more as the limit grows.
            ADD_FAILURE() << c.input.substr(0, 60) << " was read as " << text;
        } catch (const CFPException& e) {
            EXPECT_EQ(e.Code(), c.code) << c.input.substr(0, 60);
            EXPECT_EQ(e.Text(), MessageText(c.message)) << c.input.substr(0, 60);
        }
    }
}

// The bounds on outside documents hold exactly: the longest and the deepest document read, one byte or one
// level more does not.
TEST(MathMLReader, ReadsDocumentsUpToItsBoundsAndNoFurther) {
    // Answers whether the input was refused and also checks the reason, so a refusal for something
    // other than the bounds fails the test.
    auto refused = [](const std::string& input) {
        try {
            MathMLReader::ToLexemText(input);
            return false;
        } catch (const CFPException& e) {
            EXPECT_EQ(e.Code(), 2);
            EXPECT_EQ(e.Text(), MessageText(1019));
            return true;
        }
    };
    const std::string open = "<math><mn>", close = "</mn></math>";
    // The tags take 10 and 12 bytes, so the number is kMaxText - 22 digits long and the whole
    // document has exactly kMaxText bytes.
    std::string longest =
        open + std::string(MathMLReader::kMaxText - open.size() - close.size(), '7') + close;
    // A document of another length would make the two checks below say nothing about the limit, so
    // the test stops here.
    ASSERT_EQ(longest.size(), MathMLReader::kMaxText);
    EXPECT_FALSE(refused(longest));
    // The same document with one more digit, kMaxText + 1 bytes.
    EXPECT_TRUE(refused(open + "7" + longest.substr(open.size())));

    // The text of "x" lies two levels below the innermost row, the document element at level 0.
    auto nested = [](int rows) {
        std::string text = "<math>";
        for (int i = 0; i < rows; ++i) text += "<mrow>";
        text += "<mi>x</mi>";
        for (int i = 0; i < rows; ++i) text += "</mrow>";
        return text + "</math>";
    };
    // With n rows the rows are levels 1 to n, the mi element n + 1 and its text n + 2. For n =
    // kMaxDepth - 2 the text lies at kMaxDepth, which is still read; one row more puts it at
    // kMaxDepth + 1.
    EXPECT_EQ(MathMLReader::ToLexemText(nested(MathMLReader::kMaxDepth - 2)), "x");
    EXPECT_TRUE(refused(nested(MathMLReader::kMaxDepth - 1)));
}

// Formulas of every template family, a few levels deep, as lexeme text.
class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : random_(seed) {}

    // One to three operands with an operator between neighbours. A row is never empty, so the
    // arguments made from rows always have content, unlike those of TextGenerator.
    std::string Row(int depth) {
        std::string text;
        // The count is drawn once, in the initializer, and holds for the whole loop.
        for (int i = 0, n = 1 + Pick(3); i < n; ++i) {
            if (i > 0) text += OneOf({"+", "-", "*", ":", "=", "<", ">", "/"});
            text += Operand(depth);
        }
        return text;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // The list must not be empty. Answering a std::string, not a pointer, lets the callers join
    // the result to a literal with "+".
    std::string OneOf(std::initializer_list<const char*> choices) {
        return *(choices.begin() + Pick(int(choices.size())));
    }
    // From 1 to 120, so there is no zero and no leading zero.
    std::string Digits() { return std::to_string(1 + Pick(120)); }

    std::string Operand(int depth) {
        // At depth 3 only the plain operands remain, which ends the recursion between Row and
        // Operand.
        if (depth >= 3 || Pick(3) == 0) {
            return OneOf({"x", "a", "2", "15", "3,25", "0,1(6)", "12,(3)", "@spec_atom$inf#",
                          "@spec_atom$pi#", "@bool$1#", "-b", "2x", "@spec$<=#", "@spec$+-#",
                          "@spec$unite#"});
        }
        // Drawn before the choice, even for templates that use one of them or neither, so each
        // operand that is not plain costs two whole rows of draws.
        std::string a = Row(depth + 1);
        std::string b = Row(depth + 1);
        switch (Pick(12)) {
            case 0: return "@hor_frac$" + a + "$" + b + "#";
            case 1: return "@index_up$" + a + "$" + b + "#";
            // The base is a single letter here, while an upper index may stand on a whole row,
            // whose base the writer puts in brackets.
            case 2: return "@index_dn$" + OneOf({"x", "a"}) + "$" + Digits() + "#";
            case 3: return "@index_updn$x$" + b + "$" + Digits() + "#";
            case 4: return "@progmem$a$" + b + "#";
            case 5: return "@" + OneOf({"system", "union"}) + "$" + a + "$" + b + "#";
            case 6: return "@mixed_frac$" + (Pick(2) ? Digits() : "") + "$" + Digits() + "$" + Digits() + "#";
            // Round brackets appear only as "br_persist_rr", the name under which the reader gives
            // round brackets back.
            case 7: return "@" + OneOf({"br_persist_rr", "br_row_abs", "br_row_square"}) + "$" + a + "#";
            case 8: return "@sqrroot$" + a + "#";
            case 9: return "@func$" + std::to_string(Pick(8)) + "$" + a + "#";
            case 10:
                return "@interval$" + std::to_string(Pick(2)) + "$" + std::to_string(Pick(2)) + "$" + a +
                       "$" + b + "#";
            default: return "@br_row_figur$" + Digits() + ";" + Digits() + "#";
        }
    }

    std::mt19937 random_;
};

// The two texts from a little before their first difference.
std::string Difference(const std::string& a, const std::string& b) {
    // Ends at the first difference, or at the end of the shorter text when one begins with the
    // other.
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // The test keeps the unsigned subtraction from wrapping round. A difference at 100 shows
    // characters 20 to 179, one at 50 starts from 0. The start never passes the end of either
    // text, so substr cannot throw.
    size_t from = at > 80 ? at - 80 : 0;
    return "\n  " + a.substr(from, 160) + "\nvs\n  " + b.substr(from, 160);
}

// Documents are compared, not lexeme texts, because different lexeme texts may stand for the same
// document.
TEST(MathMLProperties, WritingWhatWasReadIsStable) {
    // The fixed seed makes every run try the same 500 formulas.
    FormulaGenerator generate(20261217);
    for (int i = 0; i < 500; ++i) {
        std::string text = generate.Row(0);
        std::string first = Document(text);
        std::string again;
        try {
            again = MathMLWriter::WriteDocument(*MathMLReader::ReadFormula(first));
        } catch (const CFPException& e) {
            ADD_FAILURE() << "\"" << text << "\" writes\n" << first << "\nwhich is refused: " << e.Text();
            // Without this the empty second document would be reported as a difference as well.
            continue;
        }
        // Comparing inside EXPECT_TRUE keeps both whole documents out of the report; Difference
        // shows only the part around the first mismatch.
        EXPECT_TRUE(again == first) << "\"" << text
                                    << "\" reads back differently:" << Difference(first, again);
    }
}

}  // namespace
}  // namespace formulapad
