/*
 * Checks how engine requests are put together and which texts may enter them. Raw text first
 * passes EngineName::From or EngineTerm::From, and only the checked types go to the Format
 * functions, whose output is compared character by character. The two helpers do that first step
 * for the shape test, while the refusal test calls From directly.
 */
#include "engine_requests.h"

#include <gtest/gtest.h>

namespace {

// Returns a value, so it can't use ASSERT, which needs a void function. A refused text is recorded
// as a failure and replaced by "invalid" so the test can go on; value_or evaluates that fallback
// on every call, so "invalid" must itself stay an acceptable name.
EngineName name(std::string_view text) {
    std::optional<EngineName> checked = EngineName::From(text);
    EXPECT_TRUE(checked) << text;
    return checked.value_or(*EngineName::From("invalid"));
}

EngineTerm term(std::string_view text) {
    std::optional<EngineTerm> checked = EngineTerm::From(text);
    EXPECT_TRUE(checked) << text;
    return checked.value_or(*EngineTerm::From("invalid"));
}

TEST(EngineRequests, EveryShapeJoinsItsArgumentsAndTheAxisGroup) {
    const AxisNames none;
    const AxisNames xy(name("x"), name("y"));
    // Most shapes end in the axis group, which is "(,)" without axes. The list request appends the
    // axes without parentheses, and the union and intersection requests carry none.
    const struct {
        std::string built;
        const char* expected;
    } cases[] = {
        {FormatExprRequest(term("x^2"), none), "(x^2),(,)"},
        {FormatExprRequest(term("x^2"), xy), "(x^2),(x,y)"},
        {FormatPairRequest(term("1"), term("f(2,3)"), xy), "(1,f(2,3)),(x,y)"},
        {FormatTripleRequest(term("1"), term("2"), term("-3"), xy), "(1,2,-3),(x,y)"},
        {FormatLineRequest(name("A"), name("B"), name("l"), term("y=2*!x"), term("y=x"), xy),
         "(l(A,B),y=2*!x,y=x),(x,y)"},
        {FormatPointRequest(name("P"), name("a"), name("b"), term("y=x"), term("y=-x"), xy),
         "(P(a,b),y=x,y=-x),(x,y)"},
        {FormatListRequest(term("2"), name("y"), xy), "y,2,x,y"},
        {FormatUnionRequest(name("U"), term("(1;2)"), term("[3;4]")), "U((1;2)|![3;4])"},
        {FormatIntersectionRequest(name("I"), term("(1;2]"), term("[0;5)")), "I((1;2]&![0;5))"},
        {FormatExprRequest(term("\xD1\x97+1"), AxisNames(name("\xD1\x96"), name("y_2"))),
         "(\xD1\x97+1),(\xD1\x96,y_2)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

// A user's text that would add an item, close a bracket or end the request never becomes an argument.
TEST(EngineRequests, TextsThatWouldChangeARequestsStructureAreRefused) {
    // Commas and semicolons are refused only outside brackets: "x,y" fails while "f(x,y)" passes.
    // Bracket kinds may be mixed, as the half-open interval "(1;2]" needs, and a bracket inside
    // quotes does not count.
    for (std::string_view refused :
         {"", "x,y", "x),(y", "a;b", "(x", "x)", "x]", "\"x", "x\ny", "'", "\"a\\\"\""})
        EXPECT_FALSE(EngineTerm::From(refused)) << refused;
    for (std::string_view accepted : {"f(x,y)", "{1;2}", "(1;2]", "x^2-1", "-x", "RealNum(\"0\",\"5\")*!x",
                                      "PeriodNum(\"0\",\"1\",\"(6)\")", "\")\""})
        EXPECT_TRUE(EngineTerm::From(accepted)) << accepted;
    // Names are stricter than terms: no brackets, spaces or operators, and an underscore or digit
    // is accepted only after the start.
    for (std::string_view refused : {"", "1a", "a b", "a(b)", "x,y", "_a", "a-b", "\xE2\x88\x9E"})
        EXPECT_FALSE(EngineName::From(refused)) << refused;
    for (std::string_view accepted : {"A", "name2", "x_1", "\xD0\x90\xD0\x91", "\xD2\x91"})
        EXPECT_TRUE(EngineName::From(accepted)) << accepted;
}

}  // namespace
