#include "fixture.h"
#include "kernel.h"

namespace ovr::testing {
namespace {

using Arithmetic = AlgebraTest;

struct Case {
    const char* term;
    const char* value;
};

class ArithmeticValues : public AlgebraTest {
  protected:
    void expect(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(value(c.term), c.value) << c.term;
        EXPECT_EQ(take_err(), "");
    }
};

TEST_F(ArithmeticValues, IntegersAndFloats) {
    expect({
        {"5-2", "3 INTEGER"},
        {"2147483647+1", "2147483648 INTEGER"},  // no 32-bit wrap-around
        {"(-2147483648)-1", "(-2147483649) INTEGER"},
        {"65536*65536", "4294967296 INTEGER"},
        {"(-2147483648)*(-2147483648)", "4611686018427387904 INTEGER"},
        {"(-2147483648)*2147483647", "(-4611686016279904256) INTEGER"},
        {"2147483648*2147483648*2", "9223372036854775808 INTEGER"},
        {"(-2147483647)-2147483647+4294967294", "0 INTEGER"},
        {"2.5+0.5", "3 INTEGER"},  // a whole float result becomes an INTEGER
        {"1.5*2", "3 INTEGER"},
        {"1.0/3*3", "1 INTEGER"},  // rounded to the nearest double, not truncated
        {"3+0.5", "3.5 FLOAT"},
        {"7.0/2", "3.5 FLOAT"},
        {"2147483647.5+0.5", "2147483648 FLOAT"},  // beyond the 32-bit range it stays a float
        {"0.1+0.2", "0.3 FLOAT"},
        {"7/1", "7 INTEGER"},
        {"6/3", "2 INTEGER"},
        {"mod((-7),3)", "2 INTEGER"},
        {"mod(7,(-3))", "1 INTEGER"},
        {"mod((-7),(-3))", "2 INTEGER"},
        {"mod(6,(-3))", "0 INTEGER"},
        {"mod((-2147483648),(-1))", "0 INTEGER"},
        {"mod((-2147483648),2147483647)", "2147483646 INTEGER"},
        {"mod(2147483647,(-2147483648))", "2147483647 INTEGER"},
    });
}

TEST_F(ArithmeticValues, ExactFractionsWithUseratOn) {
    expect({
        {"6/4", "3//2 RAT"},
        {"6/(-4)", "(-3)//2 RAT"},
        {"(-2147483648)/(-1)", "2147483648 INTEGER"},
        {"2147483647/(-2147483648)", "(-2147483647)//2147483648 RAT"},
        {"1/2+1/3", "5//6 RAT"},
        {"1/2-1/2", "0 INTEGER"},
        {"1/3*3", "1 INTEGER"},
        {"(1/3)/(2/3)", "1//2 RAT"},
        {"1/2+0.5", "1 FLOAT"},  // a fraction and a float give a float
        {"(2/3)^2", "4//9 RAT"},
    });
}

TEST_F(ArithmeticValues, FloatsWithUseratOff) {
    in.set_userat(0);
    expect({
        {"6/4", "1.5 FLOAT"},
        {"6/3", "2 INTEGER"},
        {"1//4", "0.25 FLOAT"},
        {"2^(-2)", "0.25 FLOAT"},
    });
}

TEST_F(ArithmeticValues, Powers) {
    expect({
        {"(-2)^3", "(-8) INTEGER"},
        {"(-2)^2", "4 INTEGER"},
        {"7^0", "1 INTEGER"},
        {"0^0", "1 INTEGER"},
        {"10^30", "1000000000000000000000000000000 INTEGER"},
        {"(-1)^(-3)", "(-1) INTEGER"},
        // Exact beyond any fixed width, and negative exponents give the exact reciprocal.
        {"2^128", "340282366920938463463374607431768211456 INTEGER"},
        {"2^(-2)", "1//4 RAT"},
        {"(-2)^(-3)", "(-1)//8 RAT"},
        {"(2/3)^(-2)", "9//4 RAT"},
        // Float powers keep the sign and the fraction of the exponent.
        {"2.0^(-2)", "0.25 FLOAT"},
        {"2.0^3", "8 INTEGER"},
        {"4^0.5", "2 INTEGER"},
        {"2.0^0.5", "1.4142135623730951 FLOAT"},
        {"(1/4)^0.5", "0.5 FLOAT"},
        {"4.0^(1//2)", "2 INTEGER"},  // a float base makes the root approximate, not truncated
        {"1^100000000000000000000", "1 INTEGER"},
        {"(-1)^100000000000000000001", "(-1) INTEGER"},
        // Around the width of a machine word.
        {"2^62", "4611686018427387904 INTEGER"},
        {"2^63", "9223372036854775808 INTEGER"},
        {"(-2)^63", "(-9223372036854775808) INTEGER"},
        {"(-2)^64", "18446744073709551616 INTEGER"},
        {"3^40", "12157665459056928801 INTEGER"},
        {"(-1)^64", "1 INTEGER"},
        {"(-1)^65", "(-1) INTEGER"},
        {"0^64", "0 INTEGER"},
        {"2147483647^2", "4611686014132420609 INTEGER"},
        {"4294967296^2", "18446744073709551616 INTEGER"},
        // Fractions: unreduced bases, signs, and powers whose parts leave the machine word.
        {"RAT(4,6)^3", "8//27 RAT"},
        {"RAT(6,3)^2", "4 INTEGER"},
        {"RAT((-1),2)^3", "(-1)//8 RAT"},
        {"RAT(1,(-2))^2", "1//4 RAT"},
        {"(2/3)^0", "1 INTEGER"},
        {"(1/2)^63", "1//9223372036854775808 RAT"},
        {"(3/2)^41", "36472996377170786403//2199023255552 RAT"},
    });
}

TEST_F(Arithmetic, PowersBeyondTheSizeLimitAreRefusedAloud) {
    struct Case {
        const char* term;
        const char* message;
    } cases[] = {
        {"2^65536", "\n pow_can: the exact power would have more than 65536 bits; it is left as it is"},
        {"3^(-41350)", "\n pow_can: the exact power would have more than 65536 bits; it is left as it is"},
        {"(1//3)^100000", "\n pow_can: the exact power would have more than 65536 bits; it is left as it is"},
        {"10.0^100000000000000",
         "\n pow_can: the power lies beyond the range of floats; it is left as it is"},
        {"10.0^1000000000.5", "\n pow_can: the power lies beyond the range of floats; it is left as it is"},
        // Float powers are bounded as exact ones are, either way: refused before any work is done.
        {"1.5^1000000000", "\n pow_can: the power lies beyond the range of floats; it is left as it is"},
        {"1.5^200000000000", "\n pow_can: the power lies beyond the range of floats; it is left as it is"},
        {"10.0^10000000", "\n pow_can: the power lies beyond the range of floats; it is left as it is"},
        {"2.0^65537", "\n pow_can: the power lies beyond the range of floats; it is left as it is"},
        {"0.5^100000", "\n pow_can: the power lies beyond the range of floats; it is left as it is"},
        {"1.5^(-1000000000)", "\n pow_can: the power lies beyond the range of floats; it is left as it is"},
        {"1.0000001^100000000000000000000000",
         "\n pow_can: the power lies beyond the range of floats; it is left as it is"},
        // No real power: left to the complex forms, and no error.
        {"(-8.0)^(1//3)", ""},
    };
    for (const Case& c : cases) {
        Handle<node> t = read(c.term);
        std::string before = text(t);
        EXPECT_EQ(pow_can(&in_, &t), 0) << c.term;
        EXPECT_EQ(text(t), before);
        EXPECT_EQ(take_err(), c.message) << c.term;
    }
}

TEST_F(Arithmetic, AbsoluteValues) {
    // Signs read in place (small INTEGERs, FLOATs, fractions of small INTEGERs) and by comparison.
    const std::pair<const char*, const char*> cases[] = {
        {"f((-3))", "3 INTEGER"},          {"f(0)", "0 INTEGER"},
        {"f((-2.5))", "2.5 FLOAT"},        {"f(2.5)", "2.5 FLOAT"},
        {"f(RAT((-1),3))", "1//3 RAT"},    {"f(RAT(1,(-3)))", "1//3 RAT"},
        {"f(RAT(0,(-3)))", "0//(-3) RAT"}, {"f((-4294967296))", "4294967296 INTEGER"},
    };
    for (const auto& [term, value] : cases)
        EXPECT_EQ(apply(abs_can, term), std::pair(1, std::string(value))) << term;
    EXPECT_EQ(take_err(), "");
}

TEST_F(Arithmetic, FloatsRoundToTheNearestDouble) {
    // Around 2 the doubles lie 2^-51 apart: a float within half of that of 2 is the INTEGER 2, a tie
    // included; one farther off stays a float. The same holds below -2.
    const std::pair<double, const char*> cases[] = {
        {0.25, "2 INTEGER"}, {0.5, "2 INTEGER"}, {0.75, "FLOAT"}, {1.0, "FLOAT"}};
    for (const auto& [ulps, kind] : cases) {
        for (int sign : {1, -1}) {
            mpf_class offset(ulps, 128), x(2 * sign, 128);
            mpf_div_2exp(offset.get_mpf_t(), offset.get_mpf_t(), 51);
            x += sign * offset;
            std::string expected = std::string(kind) == "FLOAT" ? text(in.make_float(x)) + " FLOAT"
                                   : sign > 0                   ? "2 INTEGER"
                                                                : "(-2) INTEGER";
            EXPECT_EQ(typed(float_to_number(in, x)), expected) << ulps << " " << sign;
        }
    }
    // Just below 2 they lie 2^-52 apart: there the nearest double may be whole when the one toward zero
    // is not; a tie goes toward zero.
    const std::pair<double, const char*> below[] = {{0.125, "2 INTEGER"}, {0.25, "FLOAT"}, {0.375, "FLOAT"}};
    for (const auto& [ulps, kind] : below) {
        mpf_class offset(ulps, 128), x(2, 128);
        mpf_div_2exp(offset.get_mpf_t(), offset.get_mpf_t(), 51);
        x -= offset;
        std::string expected = std::string(kind) == "FLOAT" ? text(in.make_float(x)) + " FLOAT" : kind;
        EXPECT_EQ(typed(float_to_number(in, x)), expected) << ulps;
    }
}

TEST_F(Arithmetic, FloatResultsUpToTheSizeLimit) {
    // 2^65535 is the largest power of two in range; its text carries the digits of the precision (128
    // bits: 39) and zeros after them, never digits of the binary value's noise.
    Handle<node> t = read("2.0^65535");
    ASSERT_EQ(pow_can(&in_, &t), 1);
    std::string digits = text(t);
    EXPECT_EQ(digits.size(), 19729u);
    EXPECT_EQ(digits.substr(0, 39), "100176496520342323248953617578012787522");
    EXPECT_EQ(digits.find_first_not_of('0', 39), std::string::npos);
    // A shorter integer part leaves the rest of the carried digits to the fraction.
    std::string power = text(eval("1.5^100"));
    EXPECT_EQ(power, "406561177535215237.39727970756704167101");
    // Products and quotients beyond the range are refused like powers.
    struct Case {
        CanFunction f;
        const char* term;
        const char* message;
    } refused[] = {
        {mult_can, "1.0e9999*1.0e9999",
         "\n mult_can: the float lies beyond 2^65536 either way; it is left as it is"},
        {div_can, "1.0e-9999/1.0e9999",
         "\n div_can: the float lies beyond 2^65536 either way; it is left as it is"},
    };
    for (const Case& c : refused) {
        Handle<node> r = read(c.term);
        std::string before = text(r);
        EXPECT_EQ(c.f(&in_, &r), 0) << c.term;
        EXPECT_EQ(text(r), before);
        EXPECT_EQ(take_err(), c.message) << c.term;
    }
    EXPECT_EQ(text(eval("1.0e9999*10")).size(), 10001u);
}

TEST_F(Arithmetic, ExactPowersUpToTheSizeLimit) {
    // The limit counts the bits of the result, not a rough bound: 3^41343 has 65,528 bits.
    for (auto [term, bits] : {std::pair{"2^65535", 65536}, {"3^41343", 65528}, {"(1//2)^65535", 65536}}) {
        Handle<node> t = read(term);
        ASSERT_EQ(pow_can(&in_, &t), 1) << term;
        Handle<node> part = in.is_int(t) ? t : t->arg(1);
        EXPECT_EQ(mpz_sizeinbase(TermStore::int_to_mpz(part).get_mpz_t(), 2), static_cast<size_t>(bits))
            << term;
    }
    EXPECT_EQ(take_err(), "");
}

TEST_F(Arithmetic, RootsWithoutARealValueAreLeftAlone) {
    // A fractional exponent is never cut to a whole one, and a root without a real value is no float.
    for (bool userat : {true, false}) {
        in.set_userat(userat);
        for (const char* term : {"(-8)^(1//3)", "COMPLEX(0,1)^(1//2)"}) {
            Handle<node> t = read(term);
            std::string before = text(t);
            EXPECT_EQ(pow_can(&in_, &t), 0) << term << " USERAT " << userat;
            EXPECT_EQ(text(t), before) << term << " USERAT " << userat;
        }
    }
    EXPECT_EQ(take_err(), "");
    // With USERAT off the exponent is a float before the power is taken.
    EXPECT_EQ(value("4^(1/2)"), "2 INTEGER");
}

TEST_F(ArithmeticValues, ShortcutsForSymbolicOperands) {
    expect({
        {"0+x", "x ATOM"},
        {"x+0", "x ATOM"},
        {"x-0", "x ATOM"},
        {"0-x", "0-x minus"},  // handed on: no rule for a zero minuend
        {"x*0", "0 INTEGER"},
        {"1*x", "x ATOM"},
        {"0/x", "0 INTEGER"},
        {"x/1", "x ATOM"},
        {"x+1", "x+1 plus"},
    });
}

TEST_F(Arithmetic, DivisionByZeroThrowsCodeOne) {
    for (const char* term : {"6/0", "x/0", "1.5/0.0", "1/0.0", "(1/2)/0", "0^(-1)", "0.0^(-2)", "5//0",
                             "1//0+1", "mod(6,0)", "mod(x,0)", "mod(1//2,0)"})
        EXPECT_EQ(thrown(term), kDivisionByZeroCode) << term;
    // Nothing is rewritten before the throw.
    Handle<node> t = read("6/0");
    EXPECT_THROW(div_can(&in_, &t), long);
    EXPECT_EQ(text(t), "6/0");
}

TEST_F(Arithmetic, MissingOperandsAreReported) {
    struct Function {
        CanFunction fn;
        const char* message;
    } functions[] = {
        {add_can, "\n add_can with invalid arguments"},   {sub_can, "\n sub_can with invalid arguments"},
        {mult_can, "\n mult_can with invalid arguments"}, {div_can, "\n div_can with invalid arguments"},
        {mod_can, "\n mod_can with invalid arguments"},   {pow_can, "\n pow_can with invalid arguments"},
        {abs_can, "\n abs_can with invalid arguments"},
    };
    for (const Function& f : functions) {
        for (Handle<node> t : {in.make_node(in.find_mark("plus"), {}), in.make_int(5)}) {
            EXPECT_EQ(f.fn(&in_, &t), 0) << f.message;
            EXPECT_EQ(take_err(), f.message);
        }
    }
}

TEST_F(ArithmeticValues, GreatestCommonDivisors) {
    expect({
        {"nod(12,18)", "6 INTEGER"},
        {"nod((-12),18)", "6 INTEGER"},
        {"nod(0,0)", "0 INTEGER"},
        {"nod(RAD(4,6,2),10)", "2 INTEGER"},
        {"nod(10,RAD(4,6,2))", "2 INTEGER"},
        {"nod(RAD(3,6,2),10)", "1 INTEGER"},
        {"nod(RAD(0.5,6,2),10)", "1 INTEGER"},
        {"nod(RAD(1//2,6,2),10)", "1//2 RAT"},
        {"nod(x,2)", "nod(x,2) nod"},
    });
}

// A remainder and a common divisor of fractions mean what they mean in school: 7//2 = 3 + 1//2, and
// 1//6 is the largest fraction that goes a whole number of times into both 1//2 and 1//3.
TEST_F(ArithmeticValues, RemaindersAndCommonDivisorsOfFractions) {
    expect({
        {"mod(7//2,3)", "1//2 RAT"},
        {"mod((-7)//2,3)", "5//2 RAT"},
        {"mod(7//2,(-3))", "1//2 RAT"},  // the sign of the divisor does not count, as for integers
        {"mod(7,3//2)", "1 INTEGER"},
        {"mod(1//2,1//3)", "1//6 RAT"},
        {"mod(3//2,1//2)", "0 INTEGER"},
        {"mod(RAT(x,2),3)", "mod(x//2,3) mod"},
        {"nod(1//2,1//3)", "1//6 RAT"},
        {"nod(12//5,18//7)", "6//35 RAT"},
        {"nod(2//3,4)", "2//3 RAT"},
        {"nod((-1)//2,0)", "1//2 RAT"},
        {"nod(RAT(x,2),3)", "nod(x//2,3) nod"},
    });
    in.set_userat(0);
    EXPECT_EQ(typed(apply_op(in, mod_can, read("7//2"), in.make_int(3))), "0.5 FLOAT");
}

TEST_F(ArithmeticValues, AbsoluteValues) {
    expect({
        {"ABS((-3))", "3 INTEGER"},
        {"ABS(3//(-4))", "3//4 RAT"},
        {"ABS((-2.5))", "2.5 FLOAT"},
        {"ABS(0)", "0 INTEGER"},
        {"ABS(7)", "7 INTEGER"},
        {"ABS(x+1)", "ABS(x+1) ABS"},
        {"ABS(ABS((-3)))", "3 INTEGER"},
        {"ABS(ABS(x))", "ABS(x) ABS"},
    });
}

TEST_F(ArithmeticValues, SquareRoots) {
    expect({
        {"sqrt(0)", "0 INTEGER"},
        {"sqrt(2.25)", "1.5 FLOAT"},
        {"sqrt(16)", "4 INTEGER"},
        {"sqrt((-4.0))", "complex(0,2) COMPLEX"},
        {"sqrt(x)", "sqrt(x) sqrt"},
    });
    in.set_userat(0);
    EXPECT_EQ(value("sqrt(2)"), "1.414213562373095 FLOAT");
}

class OrderOnlyMode : public AlgebraTest {
  protected:
    OrderOnlyMode() { in.set_use_only_order(1); }

    // The value of the term when step_key holds the given permission, and step_key afterwards.
    std::string with_key(int key, const char* term) {
        step_key() = in.make_int(key);
        std::string v = text(eval(term));
        return v + " key " + text(step_key());
    }
};

TEST_F(OrderOnlyMode, AtMostOneCountedStepPerPermission) {
    struct StepCase {
        int key;
        const char* term;
        const char* result;
    } cases[] = {
        {0, "5-2", "5-2 key 0"},
        {1, "5-2", "3 key 0"},
        {0, "0-1", "(-1) key 0"},  // 0 and 1 together are free
        {1, "1-1", "0 key 0"},     // 1 with 1 is a step
        {1, "0+1", "0+1 key 1"},   // free, and 0 + x stays for the rule module to show
        {1, "0*7", "0 key 0"},
        {1, "1*7", "1*7 key 0"},
        {0, "2^3", "2^3 key 0"},
        {1, "(2+3)*4", "5*4 key 0"},  // the inner sum takes the step, the product waits
        {0, "3/4", "3//4 key 0"},     // a quotient in lowest terms is free
        {0, "6/4", "6/4 key 0"},      // cancelling is a step
        {1, "6/4", "3//2 key 0"},
        {0, "6/1", "6/1 key 0"},
        {0, "6//4", "6//4 key 0"},  // a fraction is not reduced
        {0, "6//1", "6 key 0"},
        {0, "(1//2)/3", "1//2/3 key 0"},  // dividing a fraction is a step: 1//2 and 3 share 1//2
        {0, "mod(7,3)", "1 key 0"},       // no step test
        {0, "x+5", "x+5 key 0"},
    };
    for (const StepCase& c : cases) EXPECT_EQ(with_key(c.key, c.term), c.result) << c.key << ": " << c.term;
}

TEST_F(OrderOnlyMode, AbsoluteValueWaitsForItsStep) {
    EXPECT_EQ(with_key(0, "ABS((-3))"), "ABS((-3)) key 0");
    EXPECT_EQ(with_key(1, "ABS((-3))"), "3 key 0");
}

}  // namespace
}  // namespace ovr::testing
