#include "fixture.h"

namespace ovr::testing {
namespace {

using ComplexNumbers = AlgebraTest;

TEST_F(ComplexNumbers, ArithmeticThroughTheNumericForms) {
    struct Case {
        const char* term;
        const char* value;
    } cases[] = {
        {"COMPLEX(2,3)+COMPLEX(1,(-3))", "3 INTEGER"},  // a zero imaginary part leaves the real number
        {"COMPLEX(1,2)-COMPLEX(1,2)", "0 INTEGER"},
        {"COMPLEX(1,2)*COMPLEX(3,4)", "complex((-5),10) COMPLEX"},
        {"COMPLEX(1,2)/COMPLEX(3,4)", "complex(11//25,2//25) COMPLEX"},
        {"2-COMPLEX(1,1)", "complex(1,(-1)) COMPLEX"},
        {"COMPLEX(4,6)/2", "complex(2,3) COMPLEX"},
        {"COMPLEX(4,6)+2", "complex(6,6) COMPLEX"},
        {"COMPLEX(1,1)*COMPLEX(1,(-1))", "2 INTEGER"},
        {"COMPLEX(0.5,1)*2", "complex(1,2) COMPLEX"},
        {"COMPLEX(1,2)/1//2", "complex(2,4) COMPLEX"},
    };
    for (const Case& c : cases) EXPECT_EQ(value(c.term), c.value) << c.term;
    in.set_userat(0);
    EXPECT_EQ(value("COMPLEX(1,2)/COMPLEX(3,4)"), "complex(0.44,0.08) COMPLEX");
}

TEST_F(ComplexNumbers, DivisionByZero) {
    EXPECT_EQ(thrown("COMPLEX(1,1)/COMPLEX(0,0)"), kDivisionByZeroCode);
    EXPECT_EQ(thrown("COMPLEX(1,1)/0"), kDivisionByZeroCode);
}

TEST_F(ComplexNumbers, WhatCannotBeComputedIsNotHandled) {
    // There is no complex power: the term stays and the answer says so.
    EXPECT_EQ(apply(pow_can, "COMPLEX(1,2)^2"), std::make_pair(0, std::string("(complex(1,2))^2 power")));
    EXPECT_EQ(apply(pow_can, "COMPLEX(1,2)^2.0"), std::make_pair(0, std::string("(complex(1,2))^2 power")));
    EXPECT_EQ(apply(add_can, "COMPLEX(1,2)+x"), std::make_pair(0, std::string("(complex(1,2))+x plus")));
    // The product uses up the permitted step, so its inner steps wait: the term stays, and that is no error.
    in.set_use_only_order(1);
    step_key() = in.make_int(1);
    EXPECT_EQ(apply(mult_can, "COMPLEX(1,2)*COMPLEX(3,4)").first, 0);
    EXPECT_EQ(take_err(), "");
}

}  // namespace
}  // namespace ovr::testing
