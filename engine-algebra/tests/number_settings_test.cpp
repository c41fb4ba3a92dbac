#include "fixture.h"

namespace ovr::testing {
namespace {

using NumberSettings = AlgebraTest;

TEST_F(NumberSettings, FlagsLiveInSystemNames) {
    EXPECT_TRUE(in.userat());
    EXPECT_FALSE(in.use_only_order());
    in.set_userat(0);
    EXPECT_FALSE(in.userat());
    EXPECT_EQ(text(in.value_of(in.names.USERAT)), "0");
    in.set_use_only_order(1);
    EXPECT_TRUE(in.use_only_order());
    // A setter keeps the low byte of its flag.
    in.set_userat(256);
    EXPECT_FALSE(in.userat());
    in.set_use_only_order(257);
    EXPECT_TRUE(in.use_only_order());
    // Order-only mode is on for exactly the INTEGER 1; exact rationals for any INTEGER but 0.
    in.value_of(in.names.USEONLYORDER) = in.make_int(2);
    EXPECT_FALSE(in.use_only_order());
    in.value_of(in.names.USERAT) = in.mpz_to_node(mpz_class("4294967296"));
    EXPECT_TRUE(in.userat());
    in.value_of(in.names.USERAT) = in.make_string("1");
    EXPECT_FALSE(in.userat());
}

}  // namespace
}  // namespace ovr::testing
