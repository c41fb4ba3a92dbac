#include "fixture.h"

namespace ovr::testing {
namespace {

using RootsDivisors = AlgebraTest;

struct Case {
    CanFunction fn;
    const char* term;
    const char* result;
};

TEST_F(RootsDivisors, KnownAnswers) {
    const Case cases[] = {
        {get_whole_part_can, "f(72)", "6 INTEGER"},
        {get_sqrt_part_can, "f(72)", "2 INTEGER"},
        {get_whole_part_can, "f(49)", "7 INTEGER"},
        {get_sqrt_part_can, "f(49)", "1 INTEGER"},
        {get_whole_part_can, "f(30)", "1 INTEGER"},
        {get_sqrt_part_can, "f(30)", "30 INTEGER"},
        {get_whole_part_can, "f(1)", "1 INTEGER"},
        // 7·7·11·11·13 needs the candidates past 5, and 2^62 a GMP integer.
        {get_whole_part_can, "f(77077)", "77 INTEGER"},
        {get_sqrt_part_can, "f(81796)", "1 INTEGER"},
        {get_whole_part_can, "f(4611686018427387904)", "2147483648 INTEGER"},
        // What is left past the cube root: a cube, a large square, a square of a prime above 2^19
        // times 2, a product of two such primes, and the largest value split in machine words.
        {get_sqrt_part_can, "f(8)", "2 INTEGER"},
        {get_whole_part_can, "f(2147395600)", "46340 INTEGER"},
        {get_whole_part_can, "f(2000012000018)", "1000003 INTEGER"},
        {get_sqrt_part_can, "f(2000012000018)", "2 INTEGER"},
        {get_whole_part_can, "f(1000036000099)", "1 INTEGER"},
        {get_sqrt_part_can, "f(4611686018427387903)", "4611686018427387903 INTEGER"},
        {get_whole_part_can, "f(8//9)", "2//3 RAT"},
        {get_sqrt_part_can, "f(8//9)", "2 INTEGER"},
        {sqrt_float_can, "f(2)", "1.414213562373095 FLOAT"},
        {sqrt_float_can, "f(4)", "2 FLOAT"},
        {sqrt_float_can, "f(1//4)", "0.5 FLOAT"},
        {get_float_can, "f(3)", "3 FLOAT"},
        {get_float_can, "f(1//4)", "0.25 FLOAT"},
        {get_least_multy, "f(91)", "7 INTEGER"},
        {get_least_multy, "f(97)", "97 INTEGER"},
        {get_least_multy, "f(0)", "2 INTEGER"},
        {get_least_multy, "f((-15))", "3 INTEGER"},
        {get_least_multy, "f(4)", "2 INTEGER"},
        // A prime beyond 31 bits: its own least divisor, found without trying the primes below it.
        {get_least_multy, "f(2305843009213693951)", "2305843009213693951 INTEGER"},
    };
    for (const Case& c : cases) EXPECT_EQ(apply(c.fn, c.term), std::pair(0, std::string(c.result))) << c.term;
    EXPECT_EQ(take_err(), "");
}

TEST_F(RootsDivisors, ValuesWithoutAnAnswerLeaveTheTerm) {
    // None of these has a square split, a real root or a prime divisor; none may loop or abort.
    const Case cases[] = {
        {get_whole_part_can, "f(0)", ""},    {get_sqrt_part_can, "f(0)", ""},
        {get_whole_part_can, "f((-8))", ""}, {get_sqrt_part_can, "f((-8)//9)", ""},
        {sqrt_float_can, "f((-4))", ""},     {sqrt_float_can, "f((-1)//4)", ""},
        {get_float_can, "f(RAT(1,0))", ""},  {get_least_multy, "f(1)", ""},
        {get_least_multy, "f((-1))", ""},    {get_least_multy, "f(x)", ""},
    };
    for (const Case& c : cases) {
        Handle<node> t = read(c.term);
        std::string before = typed(t);
        EXPECT_EQ(c.fn(&in_, &t), 0) << c.term;
        EXPECT_EQ(typed(t), before) << c.term;
    }
    EXPECT_EQ(take_err(), "");
}

}  // namespace
}  // namespace ovr::testing
