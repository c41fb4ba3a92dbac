#include "fixture.h"

namespace ovr::testing {
namespace {

using Rationals = AlgebraTest;

TEST_F(Rationals, RatCanGivesTheNormalForm) {
    struct Case {
        const char* term;
        const char* result;
    } cases[] = {
        {"RAT(4,6)", "2//3 RAT"},       {"RAT(6,3)", "2 INTEGER"},       {"RAT(0,5)", "0 INTEGER"},
        {"RAT((-4),(-6))", "2//3 RAT"},  // the sign goes to the numerator
        {"RAT(3,(-6))", "(-1)//2 RAT"}, {"RAT(5,(-1))", "(-5) INTEGER"}, {"RAT(1//2,3)", "1//6 RAT"},
        {"RAT(x,2)", "x//2 RAT"},       {"RAT(1.5,2)", "1.5//2 RAT"},
    };
    for (const Case& c : cases) {
        Handle<node> t = read(c.term);
        EXPECT_EQ(rat_can(&in_, &t), 1) << c.term;
        EXPECT_EQ(typed(t), c.result) << c.term;
    }
    Handle<node> other = read("1+2");
    EXPECT_EQ(rat_can(&in_, &other), 0);
    EXPECT_EQ(text(other), "1+2");
}

TEST_F(Rationals, SettingsDecideTheForm) {
    in.set_userat(0);
    EXPECT_EQ(value("RAT(1,4)"), "0.25 FLOAT");
    EXPECT_EQ(value("RAT(1.5,3)"), "0.5 FLOAT");
    in.set_userat(1);
    in.set_use_only_order(1);
    EXPECT_EQ(value("RAT(4,6)"), "4//6 RAT");
    EXPECT_EQ(value("RAT(4,1)"), "4 INTEGER");
    EXPECT_EQ(thrown("RAT(5,0)"), kDivisionByZeroCode);
}

TEST_F(Rationals, TestsAndAccessors) {
    EXPECT_EQ(value("israt(2//3)"), "1 INTEGER");
    EXPECT_EQ(value("israt(2)"), "0 INTEGER");
    EXPECT_EQ(value("numer((-2)//3)"), "(-2) INTEGER");
    EXPECT_EQ(value("denum(4//6)"), "3 INTEGER");
    EXPECT_EQ(take_err(), "");
    EXPECT_EQ(apply(numer_can, "numer(5)"), std::make_pair(0, std::string("numer(5) numer")));
    EXPECT_EQ(take_err(), "\nError argument in numer_can");
    EXPECT_EQ(apply(denum_can, "denum(x)"), std::make_pair(0, std::string("denum(x) denum")));
    EXPECT_EQ(take_err(), "\nError argument in denum_can");
}

TEST_F(Rationals, UnreducedFractionsAreReducedBeforeTheArithmetic) {
    // Fractions stay unreduced in order-only mode or when a term is built without evaluation; GMP's
    // arithmetic would give wrong or unreduced results from them.
    struct Case {
        CanFunction fn;
        const char* term;
        const char* result;
    } cases[] = {
        {add_can, "RAT(2,4)+RAT(1,(-2))", "0 INTEGER"},
        {add_can, "RAT(2,4)+RAT(2,4)", "1 INTEGER"},
        {mult_can, "RAT(4,6)*RAT(3,(-2))", "(-1) INTEGER"},
        {sub_can, "RAT((-3),(-9))-1", "(-2)//3 RAT"},
        {div_can, "RAT(20000000000,40000000000)/RAT(30000000000,20000000000)", "1//3 RAT"},
        {add_can, "RAT(20000000000,(-40000000000))+1", "1//2 RAT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apply(c.fn, c.term), std::make_pair(1, std::string(c.result))) << c.term;
}

TEST_F(Rationals, FractionsWithOtherOperandsAreHandedOn) {
    // A fraction of symbols is no number: the arithmetic leaves it to the algebraic forms.
    EXPECT_EQ(apply(add_can, "RAT(x,2)+1"), std::make_pair(0, std::string("x//2+1 plus")));
    EXPECT_EQ(apply(mult_can, "1//2*x"), std::make_pair(0, std::string("1//2*x times")));
    // A radical takes the fraction into its rational part.
    EXPECT_EQ(apply(add_can, "1//2+RAD(0,1,2)"), std::make_pair(1, std::string("1//2+_sqrt(2) RAD")));
}

}  // namespace
}  // namespace ovr::testing
