// The texts between the workspace and the rule module: request syntax from typed values, plain values from
// answers.
#include "text_functions.h"

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) EXPECT_EQ(normalize(c.in), c.out) << c.in;
}

TEST(TextFunctions, CleanResultGivesPlainValues) {
    const Case cases[] = {
        {"(1/2,(-3))", "1/2,-3"}, {"-1*a", "-a"},       {"-12*a", "-12*a"},   {"(-1)/!2", "-1/2"},
        {"1!!2", "1!2"},          {"((1,2),(3,4))", "1,2,3,4"}, {"", ""},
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
