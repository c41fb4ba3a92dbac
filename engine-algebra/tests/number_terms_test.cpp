/*
 * Checks how fractions and complex numbers are built from terms and taken apart, and how each
 * helper answers operands it cannot use. Refusals differ: make_rat and the accessors give a NIL
 * node, set_complex an empty handle, each with a message, while a zero denominator throws.
 */
#include "number_terms.h"

#include "fixture.h"

namespace ovr::testing {
namespace {

using NumberTerms = AlgebraTest;

// The sign ends up in the numerator and common factors go: 3 over -6 becomes (-1)//2. A
// denominator reduced to 1 gives an INTEGER, as 6 over 3 gives 2.
TEST_F(NumberTerms, MakeRatGivesTheNormalForm) {
    struct Case {
        int n, d;
        const char* result;
    } cases[] = {
        {4, 6, "2//3 RAT"},  {-4, -6, "2//3 RAT"}, {3, -6, "(-1)//2 RAT"},
        {6, 3, "2 INTEGER"}, {0, 5, "0 INTEGER"},  {7, 1, "7 INTEGER"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed(make_rat(in, in.make_int(c.n), in.make_int(c.d))), c.result) << c.n << "//" << c.d;
}

TEST_F(NumberTerms, MakeRatOfOtherTerms) {
    Handle<node> five = in.make_int(5);
    Handle<node> r = make_rat(in, five, read("x"));
    EXPECT_EQ(typed(r), "5 INTEGER");
    // With a symbolic denominator the numerator comes back alone, as a new node and without a
    // message.
    EXPECT_NE(r, five);
    EXPECT_EQ(take_err(), "");

    EXPECT_TRUE(in.is_nil(make_rat(in, read("x"), five)));
    EXPECT_EQ(take_err(), "make_rat:: invalid arguments");
    EXPECT_THROW(make_rat(in, five, in.make_int(0)), long);
}

TEST_F(NumberTerms, FractionAccessors) {
    Handle<node> q = read("2//3");
    EXPECT_EQ(text(get_numer(in, q)), "2");
    EXPECT_EQ(text(get_denom(in, q)), "3");
    // An INTEGER is not read as a fraction over 1; callers must tell the two apart first.
    EXPECT_TRUE(in.is_nil(get_numer(in, in.make_int(2))));
    EXPECT_EQ(take_err(), "get_numer:: invalid arguments");
    EXPECT_TRUE(in.is_nil(get_denom(in, in.make_int(2))));
    EXPECT_EQ(take_err(), "get_denom:: invalid arguments");
}

TEST_F(NumberTerms, SetComplex) {
    Handle<node> x = read("x");
    EXPECT_EQ(set_complex(in, x, in.make_int(0)), x);  // a zero imaginary part leaves the real part alone
    EXPECT_EQ(text(set_complex(in, read("1//2"), read("2.5"))), "complex(1//2,2.5)");
    EXPECT_TRUE(set_complex(in, in.make_int(1), in.make_string("x")).empty());
    EXPECT_EQ(take_err(), "set_complex:: invalid arguments");
}

}  // namespace
}  // namespace ovr::testing
