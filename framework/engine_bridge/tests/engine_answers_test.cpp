/*
 * Checks the functions that read an engine answer, a list of key ={ value } items, from raw text
 * up to exact numbers. The cases first look values up by key, then strip outer parentheses, then
 * read number notations into fractions, and last go through the getters that combine these steps
 * on one answer. The tests share no state; each builds its own literal answers and tables, and a
 * failing row prints its input.
 */
#include "engine_answers.h"

#include <gtest/gtest.h>

namespace {

// A key has to match from its first to its last character: in "xname ={ 5 },name ={ A }" the tail
// of xname must not answer for name, nor may name2 or cnf_ker1 answer for the shorter key. An
// absent key and an unclosed value both give an empty text.
TEST(EngineAnswers, ValuesAreFoundByTheirWholeKey) {
    const struct {
        const char* answer;
        const char* key;
        const char* value;
    } cases[] = {
        {"name ={ P },x1 ={ 1 }", "name", "P"},
        {"name ={ P },x1 ={ 1 }", "x1", "1"},
        {"name ={ P },x1 ={ 1 }", "y1", ""},
        {"left ={ (-1/2) }", "left", "-1/2"},
        {"count ={ (3) }", "count", "(3)"},
        {"name ={ A", "name", ""},
        {"", "name", ""},
        {"xname ={ 5 },name ={ A }", "name", "A"},
        {"name2 ={ B },name ={ A }", "name", "A"},
        {"cnf_ker1 ={ y=x },cnf_ker ={ y=2 }", "cnf_ker", "y=2"},
        {" name ={ A } , x1 ={ 2 }", "x1", "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAnswerValue(c.answer, c.key), c.value) << c.answer << " / " << c.key;

    // Index 0 stands for the key without a number and index 2 for the key ending in 2, so index 1
    // of the editor text finds no cnf_math1 and gives an empty text.
    const char* answer = "name ={ A },name2 ={ B },cnf_ker2 ={ y=x },cnf_math ={ y=2x }";
    EXPECT_EQ(GetAnswerName(answer), "A");
    EXPECT_EQ(GetAnswerIndexedName(answer, 0), "A");
    EXPECT_EQ(GetAnswerIndexedName(answer, 2), "B");
    EXPECT_EQ(GetAnswerEngineText(answer, 2), "y=x");
    EXPECT_EQ(GetAnswerEditorText(answer, 0), "y=2x");
    EXPECT_EQ(GetAnswerEditorText(answer, 1), "");
}

// Only the first and last characters count, not whether they pair up, so "(1)+(2)" becomes
// "1)+(2". Three characters or fewer stay as they are, which is why "(3)" keeps its parentheses
// and "(-1)" does not.
TEST(EngineAnswers, StripOuterParenthesesLeavesShortTexts) {
    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {{"(3)", "(3)"}, {"(-1)", "-1"}, {"(1)+(2)", "1)+(2"}, {"()", "()"}, {"(ab", "(ab"}};
    for (const auto& c : cases) {
        std::string text = c.text;
        StripOuterParentheses(text);
        EXPECT_EQ(text, c.stripped) << c.text;
    }
}

// Expected fractions must be in lowest terms, since mpq_class neither reduces its constructor
// arguments nor compares unreduced values correctly. A sign before a decimal covers the whole
// number: "mns(1) , 25" is -(1 + 25/100) = -5/4, not -3/4.
TEST(EngineAnswers, NumbersAreReadExactlyAsTheEnginePrintsThem) {
    const struct {
        const char* text;
        long numerator;
        long denominator;
    } cases[] = {
        {"simple_frac(1,2)", 1, 2},
        {"mns(simple_frac(1,2))", -1, 2},
        {"0 , 33333", 33333, 100000},
        {"mns(1) , 25", -5, 4},
        {"mns(0) , 5", -1, 2},
        {"(3)", 3, 1},
        {"-1/2", -1, 2},
        {"4/6", 2, 3},
        {" 7 ", 7, 1},
        {"simple_frac(mns(3),4)", -3, 4},
        {"((2))", 2, 1},
        {"-(2 , 5)", -5, 2},
        {"simple_frac(5,6)", 5, 6},
        {"12 , 0", 12, 1},
        {"08", 8, 1},  // decimal, not octal
        {"1 , 09", 109, 100},
    };
    for (const auto& c : cases) {
        std::optional<mpq_class> number = ReadEngineNumber(c.text);
        ASSERT_TRUE(number) << c.text;
        EXPECT_EQ(*number, mpq_class(c.numerator, c.denominator)) << c.text;
    }
    for (const char* no_number : {"", "x", "1/0", "simple_frac(1,0)", "(3", "3)", "1 , ", "1 2", "mns(1",
                                  "simple_frac(1 , 5,2)", "1,5,2", "--", "0x10"})
        EXPECT_FALSE(ReadEngineNumber(no_number)) << no_number;
    // The parentheses balance and enclose a valid 1, yet the text must be refused: two levels are
    // accepted above, ten thousand are not.
    EXPECT_FALSE(ReadEngineNumber(std::string(10000, '(') + "1" + std::string(10000, ')')));
    EXPECT_FALSE(ReadEngineNumber(std::string(10000, '-') + "1"));
}

TEST(EngineAnswers, DoublesAndIntsComeFromTheExactNumber) {
    const char* answer =
        "x1 ={ simple_frac(1,2) },y1 ={ mns(1) , 25 },count ={ (3) },left ={ (-1/2) },"
        "name ={ A },big ={ 99999999999 }";
    EXPECT_DOUBLE_EQ(GetAnswerDouble(answer, "x1"), 0.5);
    EXPECT_DOUBLE_EQ(GetAnswerDouble(answer, "y1"), -1.25);
    EXPECT_DOUBLE_EQ(GetAnswerDouble(answer, "count"), 3.0);
    EXPECT_DOUBLE_EQ(GetAnswerDouble(answer, "left"), -0.5);
    // A value that is no number and a missing key both read as 0.0; only GetAnswerNumber, below,
    // tells them apart from a real zero by returning nullopt.
    EXPECT_DOUBLE_EQ(GetAnswerDouble(answer, "name"), 0.0);
    EXPECT_DOUBLE_EQ(GetAnswerDouble(answer, "missing"), 0.0);
    EXPECT_EQ(GetAnswerInt(answer, "count"), 3);
    EXPECT_EQ(GetAnswerInt(answer, "x1"), 0);
    // 99999999999 does not fit a 32-bit int, whose maximum is 2147483647, and the expected result
    // is 0 rather than a wrapped value.
    EXPECT_EQ(GetAnswerInt(answer, "big"), 0);
    EXPECT_EQ(GetAnswerNumber(answer, "y1"), mpq_class(-5, 4));
    EXPECT_EQ(GetAnswerNumber(answer, "name"), std::nullopt);
}

}  // namespace
