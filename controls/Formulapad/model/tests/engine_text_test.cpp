/*
 * Checks the translation between the editor's lexeme text, such as `@sqrroot$3#`, and the engine's
 * text, such as `_sqrt(3)`, in both directions. Tables of text pairs are run through
 * EngineTextWriter alone, through EngineTextReader alone, or through the reader and then the
 * writer. One test makes the round trip on an edited core, with GetOvlanText and SetOvlanText.
 * Text is compared exactly, so spaces, brackets and the `!` after an operator all count.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine_text_reader.h"
#include "engine_text_writer.h"
#include "formula_fixture.h"
#include "fp_exception.h"
#include "messages.h"

namespace formulapad {
namespace {

// The notation held by the two fields depends on the table: lexeme text to engine text for the
// writer, engine text to lexeme text for the reader, and engine text on both sides where an answer
// is read and written again.
struct TextCase {
    const char* input;
    const char* expected;
};

TEST(EngineTextWriter, WritesEveryElementInTheEngineDialect) {
    // The engine text has no subtraction: `a-b` becomes a sum whose second term has the factor -1,
    // `a+!(-1)*!b`, while an integer takes the sign itself, so `x-1` gives `x+!(-1)`. Neighbours
    // matter too: `2@hor_frac$1$2#` is a mixed number, `(2#!(1//2))`, but `2@hor_frac$x$y#` is a
    // product, `2*!(x/!y)`. Spaces around words such as ` PlusInfSet ` are part of the expected
    // text.
    const TextCase cases[] = {
        // Signs: a minus becomes "+!" and a negated operand, by the kind of the operand.
        {"x-1=0", "x+!(-1)=!0"},
        {"a-b", "a+!(-1)*!b"},
        {"-a", "(-1)*!a"},
        {"a*-b", "a*!(-1)*!b"},
        {"a=-b", "a=!(-1)*!b"},
        {"a+-b", "a+!-b"},
        {"a- b", "a+!(-1)*!b"},
        {"a-", "a-"},
        {"-0,5", "RealNum(\"-0\",\"5\")"},
        {"-0,1(6)", "PeriodNum(\"-0\",\"1\",\"(6)\")"},
        {"-@simple_frac$1$2#", "(-1)//2"},
        {"-@hor_frac$1$2#", "(-1)//2"},
        {"-@mixed_frac$2$1$2#", "((-2)#!(1//2))"},
        {"-2@hor_frac$1$2#", "(-1)*(2#!(1//2))"},
        {"-@hor_frac$a$2#", "(-1)*!(a/!2)"},
        {"+@spec_atom$inf#", " PlusInfSet "},
        {"-@spec_atom$inf#", " MinusInfSet "},
        {"@br_row_abs$-7#", "_abs((-7))"},
        // Numbers, fractions and mixed numbers.
        {"0,1(6)", "PeriodNum(\"0\",\"1\",\"(6)\")"},
        {"12,(3)", "PeriodNum(\"12\",\"\",\"(3)\")"},
        {"3,25", "RealNum(\"3\",\"25\")"},
        {"2@hor_frac$1$2#", "(2#!(1//2))"},
        {"2@simple_frac$1$2#", "(2#!(1//2))"},
        {"@mixed_frac$2$1$2#", "2#!1//2"},
        {"@hor_frac$12$5#", "12//5"},
        {"@hor_frac$a+1$2#", "((a+!1)/!2)"},
        {"@diag_frac$x$y#", "(x/!y)"},
        // Products written without a sign get one; a letter before a bracket names a point.
        {"2x", "2*!x"},
        {"3(x+1)", "3*!(x+!1)"},
        {"(x+1)(x-1)", "(x+!1)*!(x+!(-1))"},
        {"2@sqrroot$3#", "2*!_sqrt(3)"},
        {"2@br_row_round$x+1#", "2*!(x+!1)"},
        {"2@hor_frac$x$y#", "2*!(x/!y)"},
        {"A(1;2)", "A(1,2)"},
        {"x2", "x2"},
        // Operators, powers, indexes and templates.
        {"x:2", "x/!2"},
        {"x%", "x%!"},
        {"x<y>z?", "x<!y>!z?!"},
        {"@index_up$2$10#", "(2)^!10"},
        {"@index_up$x$2#", "x^!2"},
        {"@index_up$x$n+1#", "x^!(n+!1)"},
        {"@index_up$a+b$2#", "(a+!b)^!2"},
        {"@index_dn$x$1#", "x1"},
        {"@index_updn$x$2$1#", "x1^!2"},
        {"@progmem$a$n#", "i_name(a,n)"},
        {"@sqrroot$a+b#", "_sqrt((a+!b))"},
        {"@sqrtcan$5#", "_sqrt(5)"},
        {"@br_row_square$a#", "(a)"},
        {"@br_row_figur$1;2;3#", "_range((1,2,3))"},
        {"@interval$1$0$-3$5#", "Interval(1,0,(-3),5)"},
        {"@system$x=1$y=2#", "System((x=!1) &! (y=!2))"},
        {"@union$x<1$x>2#", "Union((x<!1) |! (x>!2))"},
        {"a@#b", "a,b"},
        {"@func$0$x#+1", "sin(x)+!1"},
        {"@func$7$x#", "arcctg(x)"},
        {"@func$9$x#", " (NotImplemented) "},
        {"@bool$1#@bool$0#", "TrueFalse"},
        {"@spec_atom$alpha#+@spec_atom$pi#", "alpha+!pi"},
        {"@spec_atom$real#@spec_atom$eset#", " Sets(NumLine)  Sets(EmptySet) "},
        {"x@spec$<=#1@spec$>=#2@spec$nequ#3", "x<=!1>=!2 <>! 3"},
        {"@spec$perp#@spec$deg#@spec$corn#@spec$+-#", " perp  deg  corn +-"},
        {"A@spec$blng#B@spec$unite#C@spec$intsct#D", "A || B |! C &! D"},
        {"@spec$dbarrow#@spec$rlarrow#@spec$lrarrow#@spec$nblng#", " dbarrow  rlarrow  lrarrow  ||! "},
    };
    for (const auto& c : cases) {
        // Each row gets its own Formula, which has to stay alive while Write works on its root.
        Formula formula(c.input);
        EXPECT_EQ(EngineTextWriter::Write(*formula.root), c.expected) << c.input;
    }
}

// The formula as the editor holds it once its structure pass has run (brackets and mixed numbers made
// templates), as transformer mode holds it.
std::string Held(EditedCore& edited) {
    // The switch has to come before the text is read, and it changes the caller's core: whatever
    // the caller asks of that core afterwards is answered in transformer mode.
    edited.core.UseTransformer();
    return edited.Text();
}

// Side by side operands are an application to the engine: every product written without a sign gets "*!",
// inside templates too, and its engine text reads back as the formula typed. Neighbours that are no product
// stay as they are.
TEST(EngineText, ProductsWrittenWithoutASignReadBackAsTyped) {
    struct Case {
        const char* typed;
        const char* engine;
        const char* read_back;  // null: the formula as held
    };
    // A row names its read-back text when the engine text can't tell two typed forms apart. Both
    // `2x` and `2*x` are written `2*!x`, which reads back as `2x`, so the second can't return as
    // typed. `a*b` does keep its sign, because `ab` without one would be a single name.
    const Case cases[] = {
        {"2x", "2*!x", nullptr},
        {"2@index_up$x$2#", "2*!x^!2", nullptr},
        {"@index_up$a$2#b", "a^!2*!b", nullptr},
        {"x@sqrroot$2#", "x*!_sqrt(2)", nullptr},
        {"@hor_frac$1$2#x", "1//2*!x", nullptr},
        {"@sqrroot$2#@sqrroot$3#", "_sqrt(2)*!_sqrt(3)", nullptr},
        {"2@index_dn$x$1#", "2*!x1", nullptr},
        {"@hor_frac$1$2#@sqrroot$2#", "1//2*!_sqrt(2)", nullptr},
        {"(1+2)@index_up$2$2#", "(1+!2)*!(2)^!2", nullptr},
        {"@index_up$2$2#@sqrroot$3#", "(2)^!2*!_sqrt(3)", nullptr},
        {"3(x+1)", "3*!(x+!1)", nullptr},
        {"2@br_row_abs$x#y", "2*!_abs(x)*!y", nullptr},
        {"@index_up$x$2y#", "x^!(2*!y)", nullptr},
        {"@sqrroot$2x#y", "_sqrt((2*!x))*!y", nullptr},
        {"x@func$0$x#", "x*!sin(x)", nullptr},
        // No product: a mixed number, a name with digits, letters of one name, a function.
        {"2@simple_frac$1$3#", "2#!1//3", nullptr},
        {"x2", "x2", "@index_dn$x$2#"},
        {"ab", "ab", nullptr},
        {"@func$0$x#", "sin(x)", nullptr},
        // An explicit sign is the same product to the engine.
        {"2*x", "2*!x", "2x"},
        {"a*b", "a*!b", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EditedCore typed(c.typed);
        // Taken before the engine text is requested, so that text comes from the core in
        // transformer mode; the string is kept as the default answer for the read-back below.
        std::string held = Held(typed);
        EXPECT_EQ(typed.core.GetOvlanText(), c.engine);
        // A second, empty core reads the text, so nothing left from typing can make the comparison
        // succeed. It is given the table's engine text and not the first core's output, which
        // tests reading separately from writing.
        EditedCore read;
        // A refused text ends the whole test here, since the formula held afterwards would say
        // nothing about reading.
        ASSERT_TRUE(read.core.SetOvlanText(c.engine));
        EXPECT_EQ(Held(read), c.read_back ? c.read_back : held);
    }
}

// A minus that opens the range is the sign of its operand, `(-1)`, with no operator before it,
// even if the full row has a term to its left. The same minus inside a range that starts at `x` is
// joined to that term as `+!(-1)`.
TEST(EngineTextWriter, ARangeOfARowStartsItsOwnSignRule) {
    Formula formula("x-1+y");
    const auto& items = formula.Line().Elements();
    auto minus = std::next(items.begin(), 2);
    EXPECT_EQ(EngineTextWriter::WriteRange(minus, items.end()), "(-1)+!y");
    EXPECT_EQ(EngineTextWriter::WriteRange(items.begin(), std::next(minus, 2)), "x+!(-1)");
    // Equal iterators make an empty range, which gives empty text and not a stray sign.
    EXPECT_EQ(EngineTextWriter::WriteRange(minus, minus), "");
}

TEST(EngineTextReader, RewritesPrintedAnswersIntoLexemeText) {
    // Spacing decides some readings: `A(1,2)` has two coordinates, while the spaced comma in `A(0
    // , 5)` is a decimal one. `*!` is dropped only where the product still reads the same: `2*!3`
    // keeps its sign or it would become 23, and `2*!1//2` keeps it or it would become a mixed
    // number. Incomplete or unknown forms, such as `x^!` and `sqrroot(2`, come through unchanged.
    const TextCase cases[] = {
        {"simple_frac(5,6)", "@simple_frac$5$6#"},
        {"mns(mixed_frac(2,1,3))", "-@mixed_frac$2$1$3#"},
        {"2 * sqrroot(3)", "2*@sqrroot$3#"},
        {"1 - sqrroot(2)", "1-@sqrroot$2#"},
        {"mns(188) , 91624", "-188,91624"},
        {"0 , 0 0 1", "0,001"},
        {"mns(0) , 5", "-0,5"},
        {"mns(simple_frac(1,2)) - sqrroot(3)", "-@simple_frac$1$2#-@sqrroot$3#"},
        {"2*mns(3)", "2*(-3)"},
        {"2 * mns(3)", "2*-3"},
        {"mns(x + 1)", "-(x+1)"},
        {"mns", "-"},
        {"IntNum(\"-123\")", "(-123)"},
        {"IntNum(\"4\") nln IntNum(\"5\")", "4@#5"},
        {"spec_equ(eqls,x,1)", "x@spec$<=#1"},
        {"spec_equ(unificSets,A,spec_equ(crossSets,B,C))", "A@spec$unite#B@spec$intsct#C"},
        {"spec_equ(other,x,1)", "spec_equ(other,x,1)"},
        {"_range(1,2,3)", "@br_row_figur$1;2;3#"},
        {"_range(mns(1),x12)", "@br_row_figur$-1;@index_dn$x$12##"},
        {"x12", "@index_dn$x$12#"},
        {"ppnt(A,1 |! 2)", "A(1;2)"},
        // What the editor writes itself: powers, roots, fractions of integers, mixed numbers, functions, and
        // "*!" dropped where it stands between the factors of a product written without a sign.
        {"(x^!2)^!3", "@index_up$@index_up$x$2#$3#"},
        {"x^!y^!2", "@index_up$x$@index_up$y$2##"},
        {"x^!(n+!1)", "@index_up$x$n+1#"},
        {"x1^!2", "@index_updn$x$2$1#"},
        {"x1^!y^!2", "@index_updn$x$@index_up$y$2#$1#"},
        {"(x^!2)^!(y^!3)+!_sqrt(x^!2)", "@index_up$@index_up$x$2#$@index_up$y$3##+@sqrroot$@index_up$x$2##"},
        {"x^!", "x^!"},
        {"_sqrt((a+!b))", "@sqrroot$a+b#"},
        {"_abs(x)", "@br_row_abs$x#"},
        {"12//5+!x1//2", "@hor_frac$12$5#+@index_dn$x$1#//2"},
        {"2#!1//3", "@mixed_frac$2$1$3#"},
        {"(2#!(1//3))", "@mixed_frac$2$1$3#"},
        {"arcsin(x)+!tg(x)", "@func$4$x#+@func$2$x#"},
        {"2*!x*!_sqrt(2)", "2x@sqrroot$2#"},
        {"(-1)*!x", "(-1)*x"},
        {"2*!3", "2*3"},
        {"x1*!(y)", "@index_dn$x$1#*(y)"},
        {"2*!1//2", "2*@hor_frac$1$2#"},
        {"A(1,2)", "A(1;2)"},
        {"A(0 , 5)", "A(0,5)"},
        {"index_up(x,2)", "@index_up$x$2#"},
        {"i_name(a,n)", "@progmem$a$n#"},
        {"_bool(1)", "@bool$1#"},
        {"spec_atom(inf)", "@spec_atom$inf#"},
        {"interval(1,0,a,b)", "@interval$1$0$a$b#"},
        {"system(x,y)", "@system$x$y#"},
        {"br_row_abs(mns(7))", "@br_row_abs$-7#"},
        {"a+!b*!c", "a+b*c"},
        {"x=!1", "x=!1"},
        {"!x", "!x"},
        {"x || y", "x$y"},
        {"shp", "#"},
        {"plus_inf minus_inf", "+@spec_atom$inf#-@spec_atom$inf#"},
        {"Intr_No Intr_All", "@spec_atom$eset#@spec_atom$inf#"},
        {"3 more 2 less 4", "3>2<4"},
        {"x mrk_comma y", "x,y"},
        {"\"12\",\"-3\",\"(45)\",\"\"", "12,-3,(45),0"},
        {"\";\"", ";"},
        {"sqrroot(2", "sqrroot(2"},
    };
    for (const auto& c : cases) EXPECT_EQ(EngineTextReader::ToLexemText(c.input), c.expected) << c.input;
}

TEST(EngineTextReader, RefusesBadPointsAndOversizedAnswers) {
    struct Case {
        // A std::string, because the last two inputs are built at run time from the reader's own
        // limits, each one past what is allowed; they follow if a limit is changed.
        std::string input;
        int code, message;
    } cases[] = {
        {"@pointer$A$1#", 5, 1010},
        {"@point$A$1", 5, 1010},
        {"ppnt(A)", 3, 1014},
        {std::string(EngineTextReader::kMaxDepth + 1, '(') + "1", 3, 1035},
        {std::string(EngineTextReader::kMaxText + 1, '1'), 3, 1011},
    };
    for (const auto& c : cases) {
        try {
            EngineTextReader::ToLexemText(c.input);
            // Reached only when the reader throws nothing. The failure isn't fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << c.input.substr(0, 40) << " was read";
        } catch (const CFPException& e) {
            // The input is cut to 40 characters because the oversized rows would otherwise flood
            // the log.
            EXPECT_EQ(e.Code(), c.code) << c.input.substr(0, 40);
            // The expected text is looked up by message number, so rewording a message doesn't
            // break the test.
            EXPECT_EQ(e.Text(), MessageText(c.message)) << c.input.substr(0, 40);
        }
    }
    // The other side of the depth limit: exactly kMaxDepth nested brackets are still read, while
    // the table above shows one more being refused.
    std::string deep =
        std::string(EngineTextReader::kMaxDepth, '(') + "1" + std::string(EngineTextReader::kMaxDepth, ')');
    EXPECT_NO_THROW(EngineTextReader::ToLexemText(deep));
}

// What the calculator's module prints reads back as a formula, written again in the engine dialect.
TEST(EngineTextReader, AnswersReadAsFormulasTheWriterWritesBack) {
    // Input is in the printed form and output in the writer's form, so the two differ even though
    // the formula is the same. `1 - sqrroot(2)` is read as `1-@sqrroot$2#`, then written as
    // `1+!(-1)*!_sqrt(2)`. In the last row `nln` becomes a line break, which the writer puts out
    // as a comma.
    const TextCase cases[] = {
        {"simple_frac(5,6)", "5//6"},
        {"mns(mixed_frac(2,1,3))", "((-2)#!(1//3))"},
        {"2 * sqrroot(3)", "2*!_sqrt(3)"},
        {"1 - sqrroot(2)", "1+!(-1)*!_sqrt(2)"},
        {"mns(188) , 91624", "RealNum(\"-188\",\"91624\")"},
        {"0 , 0 0 1", "RealNum(\"0\",\"001\")"},
        {"mns(0) , 5", "RealNum(\"-0\",\"5\")"},
        {"IntNum(\"-4\") nln x12", "((-4)),x12"},
    };
    for (const auto& c : cases) {
        // Goes further than ToLexemText: the result is a formula root that the writer accepts, so
        // a row holds only if reading and writing agree.
        auto root = EngineTextReader::ReadFormula(c.input);
        EXPECT_EQ(EngineTextWriter::Write(*root), c.expected) << c.input;
    }
}

}  // namespace
}  // namespace formulapad
