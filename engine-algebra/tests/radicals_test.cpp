#include "fixture.h"
#include "number_terms.h"

namespace ovr::testing {
namespace {

struct Case {
    const char* term;
    const char* value;
};

// Radicals canonicalise through rad_can, as a rule module binds it to the RAD mark.
class Radicals : public AlgebraTest {
  protected:
    Radicals() { in.mk.RAD->set_can_slot(Handle<node>::from_raw(new CanFnCell(rad_can)), 0); }

    void expect(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(value(c.term), c.value) << c.term;
        EXPECT_EQ(take_err(), "");
    }
};

TEST_F(Radicals, SquareRootsOfNumbers) {
    expect({
        {"sqrt(12)", "2*_sqrt(3) RAD"},
        {"sqrt(16)", "4 INTEGER"},
        {"sqrt(72)", "6*_sqrt(2) RAD"},
        {"sqrt(1//4)", "1//2 RAT"},
        {"sqrt(8//9)", "2//3*_sqrt(2) RAD"},
        {"sqrt(2.25)", "1.5 FLOAT"},
        {"sqrt((-4))", "complex(0,2) COMPLEX"},
        {"sqrt((-12))", "complex(0,2*_sqrt(3)) COMPLEX"},
        {"sqrt((-1)//4)", "complex(0,1//2) COMPLEX"},
        {"sqrt((-2.25))", "complex(0,1.5) COMPLEX"},
        {"sqrt(COMPLEX(3,4))", "complex(2,1) COMPLEX"},
        {"sqrt(COMPLEX(3,(-4)))", "complex(2,(-1)) COMPLEX"},
        {"sqrt(COMPLEX((-3),4))", "complex(1,2) COMPLEX"},
        {"sqrt(RAD(0,1,2))", "_sqrt(_sqrt(2)) RAD"},
    });
}

TEST_F(Radicals, ApproximateAndOrderOnlyModes) {
    EXPECT_EQ(apply(rad_sqrt, "f(0)"), std::pair(1, std::string("0 INTEGER")));
    in.set_userat(0);
    EXPECT_EQ(value("sqrt(2)"), "1.414213562373095 FLOAT");
    EXPECT_EQ(value("RAD(1,1,4)"), "3 INTEGER");
    in.set_userat(1);
    in.set_use_only_order(1);
    EXPECT_EQ(apply(rad_sqrt, "f(12)"), std::pair(1, std::string("f(12) f")));
}

TEST_F(Radicals, ArithmeticKeepsRadicalsExact) {
    expect({
        {"RAD(5,0,7)", "5 INTEGER"},
        {"RAD(5,3,1)", "8 INTEGER"},
        {"RAD(1,2,3)+RAD(4,5,3)", "5+7*_sqrt(3) RAD"},
        {"RAD(0,1,2)+3", "3+_sqrt(2) RAD"},
        {"5-RAD(1,2,3)", "4+(-2)*_sqrt(3) RAD"},
        {"RAD(1,2,3)-RAD(1,2,3)", "0 INTEGER"},
        {"RAD(1,1,2)*RAD(1,(-1),2)", "(-1) INTEGER"},
        {"RAD(0,1,2)*RAD(0,1,6)", "2*_sqrt(3) RAD"},
        {"2*RAD(1,1,2)", "2+2*_sqrt(2) RAD"},
        {"RAD(2,2,3)/2", "1+_sqrt(3) RAD"},
        {"1/RAD(0,1,2)", "1//2*_sqrt(2) RAD"},
        {"RAD(0,1,4)+0.5", "2.5 FLOAT"},
        // A root of an exact number stays exact.
        {"(1/4)^(1/2)", "1//2 RAT"},
        {"4^(1/2)", "2 INTEGER"},
        {"4^(3/2)", "8 INTEGER"},
        {"12^(1/2)", "2*_sqrt(3) RAD"},
        {"2^((-1)/2)", "1//2*_sqrt(2) RAD"},
    });
}

TEST_F(Radicals, SumsOfDifferentRadicandsNestTheSmallerInside) {
    for (const char* term : {"RAD(0,1,2)+RAD(0,1,3)", "RAD(0,1,3)+RAD(0,1,2)"}) {
        Handle<node> sum = eval(term);
        ASSERT_EQ(typed(sum), "_sqrt(2)+_sqrt(3) RAD") << term;
        EXPECT_EQ(text(sum->arg(2)), "3") << term;
        EXPECT_EQ(typed(sum->arg(0)), "_sqrt(2) RAD") << term;
    }
}

TEST_F(Radicals, OperandsAreNotChanged) {
    // A variable's value is shared by every use of the variable: rewriting an operand would change it.
    for (const char* term :
         {"RAD(1,2,3)+RAD(4,5,3)", "RAD(0,1,2)+RAD(0,1,3)", "RAD(0,1,3)+RAD(0,1,2)", "RAD(1,2,3)+3",
          "RAD(1,2,3)*2", "RAD(1,2,3)/2", "5-RAD(1,2,3)", "RAD(1,2,3)-RAD(0,1,2)", "1/RAD(1,2,3)"}) {
        Handle<node> t = read(term);
        Handle<node> a = t->arg(0), b = t->arg(1);
        std::string before = text(a) + " " + text(b);
        in.evaluate(t);
        EXPECT_EQ(text(a) + " " + text(b), before) << term;
    }
}

TEST_F(Radicals, PartsOfAResultAreItsOwn) {
    // Parts of 0 and 1 combine without an operation term; what they give is still a new node, so that
    // rewriting the result in place leaves the operands as they were.
    for (const char* term : {"RAD(0,1,2)*(1//7)", "RAD(0,1,2)+(1//8)", "RAD(0,1,2)/(1//7)", "RAD(1,1,2)-0"}) {
        Handle<node> t = read(term);
        Handle<node> a = t->arg(0), b = t->arg(1);
        std::string before = text(a) + " " + text(b);
        Handle<node> sum = in.evaluate(t);
        ASSERT_TRUE(is_rad(in, sum)) << term;
        for (int i = 0; i < 2; ++i) in.assign(sum->arg(i), in.make_int(5));
        EXPECT_EQ(text(a) + " " + text(b), before) << term;
    }
}

TEST_F(Radicals, OrderOnlyModeCountsThePartsSteps) {
    // With one step permitted the product takes it; the products of its parts wait for theirs.
    in.set_use_only_order(1);
    step_key() = in.copy_value(in.one_node);
    EXPECT_EQ(value("RAD(0,1,2)*3"), "0 3+1 3*_sqrt(2) RAD");
}

TEST_F(Radicals, ZeroDenominatorAfterRationalising) {
    // 2 - 1·√4 is 0: its conjugate leaves 4 - 4 in the denominator.
    EXPECT_EQ(thrown("1/RAD(2,1,4)"), 1);
    EXPECT_EQ(thrown("RAD(0,1,2)/RAD(2,1,4)"), 1);
    EXPECT_EQ(thrown("1/RAD(2,1,3)"), 0);
}

TEST_F(Radicals, UseratIsRestoredWhenTheFloatValueThrows) {
    Handle<node> t = read("RAD(1,2,1/0)+0.5");
    EXPECT_THROW(add_can(&in_, &t), long);
    EXPECT_TRUE(in.userat());
}

TEST_F(Radicals, RadCanRefusesOtherMarks) {
    EXPECT_EQ(apply(rad_can, "f(1)").first, 0);
    EXPECT_EQ(take_err(), "\n rad_can with invalid arguments");
}

}  // namespace
}  // namespace ovr::testing
