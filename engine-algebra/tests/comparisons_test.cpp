#include "fixture.h"

namespace ovr::testing {
namespace {

class Comparisons : public AlgebraTest {
  protected:
    // The answers of a = b, a < b, a <= b, a > b and a >= b, as five digits.
    std::string answers(const std::string& a, const std::string& b) {
        std::string digits;
        for (const char* op : {"=", "<", "<=", ">", ">="}) {
            Handle<node> v = eval(a + op + b);
            digits += in.is_small_int(v) ? std::to_string(in.int_of(v)->value) : "?";
        }
        return digits;
    }
};

TEST_F(Comparisons, NumbersAtomsAndInfinities) {
    struct Case {
        const char* a;
        const char* b;
        const char* eq_ls_le_mr_me;
    } cases[] = {
        {"2", "3", "01100"},
        {"3", "2", "00011"},
        {"(-5)", "(-5)", "10101"},
        // Small integers at the ends of their range, whose difference does not fit one.
        {"2147483647", "(-2147483647)", "00011"},
        {"(-2147483647)", "2147483647", "01100"},
        {"12345678901234567890", "12345678901234567891", "01100"},
        {"1", "1.0", "10101"},
        {"2.5", "1", "00011"},
        {"(-3)", "(-2.5)", "01100"},
        {"1//3", "2//6", "10101"},
        {"1//3", "0.33", "00011"},
        {"1//2", "0.5", "10101"},
        // Floats compare by their exact values, like every other number: 1 = 1.0, so 1.0 cannot also
        // equal 1.00000000000000000001, however the two print.
        {"1.0", "1.00000000000000000001", "01100"},
        {"1", "1.00000000000000000001", "01100"},
        // Exact operands compare exactly, beyond any float precision.
        {"1//3", "33333333333333333333333333333333333333//100000000000000000000000000000000000000", "00011"},
        {"100000000000000000000000000000000000001//100000000000000000000000000000000000000", "1", "00011"},
        {"MinusInfSet", "5", "01100"},
        {"PlusInfSet", "5", "00011"},
        {"5", "PlusInfSet", "01100"},
        {"5", "MinusInfSet", "00011"},
        {"PlusInfSet", "1//2", "00011"},
        {"MinusInfSet", "PlusInfSet", "01100"},
        {"PlusInfSet", "PlusInfSet", "10101"},
        {"alpha", "beta", "01100"},
        {"alpha", "alpha", "10101"},
        {"PlusInfSet", "alpha", "01100"},  // an infinity against an ordinary atom: by name
        // A complex number whose imaginary part is 0 is the real number of its real part.
        {"COMPLEX(2,0.0)", "3", "01100"},
        {"COMPLEX(2,0.0)", "2", "10101"},
        {"COMPLEX(1//2,0.0)", "COMPLEX(0.5,0.0)", "10101"},
        {"MinusInfSet", "COMPLEX(2,0.0)", "01100"},
    };
    for (const Case& c : cases) EXPECT_EQ(answers(c.a, c.b), c.eq_ls_le_mr_me) << c.a << " vs " << c.b;
    EXPECT_EQ(take_err(), "");
}

TEST_F(Comparisons, ComplexNumbersAreEqualOrNotButNeverOrdered) {
    // Ordering them by their moduli would make 1 + i and 1 - i neither equal nor one below the other.
    struct Case {
        const char* a;
        const char* b;
        const char* eq_ls_le_mr_me;
    } cases[] = {
        {"COMPLEX(0,1)", "2", "0????"},
        {"COMPLEX(3,4)", "5", "0????"},
        {"2", "COMPLEX(0,1)", "0????"},
        {"COMPLEX(1,1)", "COMPLEX(1,(-1))", "0????"},
        {"COMPLEX(1//2,1)", "COMPLEX(0.5,1.0)", "1????"},
        {"PlusInfSet", "COMPLEX(0,1)", "0????"},
    };
    for (const Case& c : cases) EXPECT_EQ(answers(c.a, c.b), c.eq_ls_le_mr_me) << c.a << " vs " << c.b;
    take_err();

    struct Function {
        CanFunction fn;
        const char* message;
    } functions[] = {
        {ls_can, "\n ls_can: complex numbers have no order"},
        {le_can, "\n le_can: complex numbers have no order"},
        {mr_can, "\n mr_can: complex numbers have no order"},
        {me_can, "\n me_can: complex numbers have no order"},
    };
    for (const Function& f : functions) {
        EXPECT_EQ(apply(f.fn, "COMPLEX(3,4)<5"), std::make_pair(0, std::string("(complex(3,4))<5 ls")));
        EXPECT_EQ(take_err(), f.message);
    }
}

TEST_F(Comparisons, AsciiOrderZeroReversesOrdinaryAtoms) {
    in.value_of(in.names.ASCII_ORDER) = in.make_int(0);
    EXPECT_EQ(answers("alpha", "beta"), "00011");
    EXPECT_EQ(answers("alpha", "alpha"), "10101");
    EXPECT_EQ(answers("MinusInfSet", "PlusInfSet"), "01100");
    EXPECT_EQ(answers("2", "3"), "01100");
}

TEST_F(Comparisons, OtherOperandsGoToTheAlgebraicForms) {
    // Equality falls back to the structure of the terms; strict orderings are not applicable yet.
    EXPECT_EQ(answers("f(x)", "f(x)"), "1?1?1");
    EXPECT_EQ(answers("2", "\"2\""), "0????");
    EXPECT_EQ(apply(ls_can, "PlusInfSet<f(x)"), std::make_pair(0, std::string("PlusInfSet<f(x) ls")));
    EXPECT_EQ(apply(le_can, "x<=5"), std::make_pair(0, std::string("x<=5 le")));
    EXPECT_EQ(apply(ls_can, "RAD(0,1,2)<3"), std::make_pair(0, std::string("_sqrt(2)<3 ls")));
}

TEST_F(Comparisons, OneArgumentIsComparedWithItself) {
    EXPECT_EQ(apply(eq_can, "f(x)"), std::make_pair(1, std::string("1 INTEGER")));
    EXPECT_EQ(apply(ls_can, "f(x)"), std::make_pair(1, std::string("0 INTEGER")));
    EXPECT_EQ(apply(me_can, "f(2)"), std::make_pair(1, std::string("1 INTEGER")));
}

TEST_F(Comparisons, MissingOperandsAreReported) {
    struct Function {
        CanFunction fn;
        const char* message;
    } functions[] = {
        {eq_can, "\n eq_can with invalid arguments"},     {ls_can, "\n ls_can with non invalid arguments"},
        {le_can, "\n le_can with non invalid arguments"}, {mr_can, "\n mr_can with non invalid arguments"},
        {me_can, "\n me_can with non invalid arguments"},
    };
    for (const Function& f : functions) {
        Handle<node> t = in.make_node(in.find_mark("eq"), {});
        EXPECT_EQ(f.fn(&in_, &t), 0) << f.message;
        EXPECT_EQ(take_err(), f.message);
    }
}

}  // namespace
}  // namespace ovr::testing
