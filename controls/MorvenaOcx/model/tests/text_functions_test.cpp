// The texts between the workspace and the rule module: request syntax from typed values, plain values from
// answers.
#include "text_functions.h"

#include <gtest/gtest.h>

#include <random>

namespace morvena {
namespace {

struct Case {
    const char* in;
    const char* out;
};

TEST(TextFunctions, NormalizeWritesRequestSyntax) {
    const Case cases[] = {
        {"1/2", "1/!2"},
        {"-1/2", "(-1)/!2"},
        {"((1,-2),(3,4))", "((1,(-2)),(3,4))"},
        {"--3", "3"},
        {"-a", "((-1)*!a)"},
        {"1+2*3", "1+!2*!3"},
        {"1/!2", "1/!2"},  // already in request syntax
        {"-1*(4)/(2)", "(-1)*!(4)/!(2)"},
        {"(1, -2)", "(1, (-2))"},
        {"", ""},
        {"-", "-"},
        {"(1/0)-!(0)", "(1/!0)((-1)*!!(0))"},  // a "-!" ends, whatever the engine then makes of it
    };
    for (const Case& c : cases) EXPECT_EQ(normalize(c.in), c.out) << c.in;
}

// Typed values reach normalize unchecked: whatever their characters, it ends, and only adds to the text.
TEST(TextFunctions, NormalizeEndsOnAnyText) {
    std::mt19937 rng(20261217);
    const std::string alphabet = "-!+*/(),0123a ";
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        for (int k = std::uniform_int_distribution<int>(0, 12)(rng); k > 0; --k)
            text += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        std::string out = normalize(text);
        EXPECT_LE(out.size(), 6 * text.size() + 2) << text;
    }
}

TEST(TextFunctions, CleanResultGivesPlainValues) {
    const Case cases[] = {
        {"(1/2,(-3))", "1/2,-3"},
        {"-1*a", "-a"},
        {"-12*a", "-12*a"},
        {"(-1)/!2", "-1/2"},
        {"1!!2", "1!2"},
        {"((1,2),(3,4))", "1,2,3,4"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(clean_result(c.in), c.out) << c.in;
}

TEST(TextFunctions, StripBracketsRemovesPairsOnly) {
    const Case cases[] = {
        {"((a)(b))", "ab"}, {"(a", "a"}, {")a(", ")a"}, {"a)b(c)", "a)bc"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(strip_brackets(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace morvena
