/*
 * Checks how a number of seconds is printed and how elapsed time is counted from a stamp.
 * time_start hands over a BINARY term whose string begins with the bytes of a time_t, and
 * time_stop takes that term and hands over the seconds since then. One test rewrites those bytes
 * to fix the distance in advance.
 */
#include <ctime>

#include "fixture.h"

namespace ovr::testing {
namespace {

using Timing = ExtTest;

TEST_F(Timing, PrnTimeWritesHoursAndMinutesOnlyWhenNeeded) {
    struct Case {
        int32_t seconds;
        const char* printed;
    } cases[] = {
        {3725, "1h 2min 5s "}, {125, "2min 5s "},    {5, "5s "}, {3605, "1h 0min 5s "}, {0, "0s "},
        {3600, "1h 0min 0s "}, {-125, "-2min -5s "},
    };
    // Once there are hours, the minutes are written even when 0, as for 3605. A negative count
    // carries its sign into each part: -125 is -2 minutes and -5 seconds.
    for (const Case& c : cases) {
        EXPECT_EQ(call(prn_time, {integer(c.seconds)}), 1);
        EXPECT_EQ(take_out(), c.printed) << c.seconds;
    }
    // The count exceeds 32 bits: 27777777777 hours leave 2800 seconds, which are 46 minutes and 40
    // seconds.
    EXPECT_EQ(call(prn_time, {read("100000000000000")}), 1);
    EXPECT_EQ(take_out(), "27777777777h 46min 40s ");

    EXPECT_EQ(call(prn_time), 0);
    EXPECT_EQ(call(prn_time, {str("5")}), 0);
    EXPECT_EQ(take_err(), "prn_time::insufficient argumentsprn_time:: argument must be integer");
}

TEST_F(Timing, TimeStopHandsOverTheSecondsSinceTheStamp) {
    ASSERT_EQ(call(time_start), 1);
    Handle<node> stamp = in.result;
    ASSERT_EQ(stamp->mark(), in.mk.BINARY);
    // The stamp is moved an hour back, so the count does not depend on how fast the test runs.
    std::time_t earlier = 0;
    std::memcpy(&earlier, in.string_of(stamp)->c_str(), sizeof earlier);
    earlier -= 3600;
    std::memcpy(in.string_of(stamp)->data(), &earlier, sizeof earlier);
    ASSERT_EQ(call(time_stop, {stamp}), 1);
    mpz_class elapsed = TermStore::int_to_mpz(in.result);
    EXPECT_GE(elapsed, 3600);
    EXPECT_LT(elapsed, 3700);
}

TEST_F(Timing, TimeStopTakesOnlyAStamp) {
    Handle<StringCell> short_cell(new StringCell("ab"));
    Handle<node> short_binary = in.new_node(in.mk.BINARY, 1);
    short_binary->arg(0) = short_cell.as<node>();
    short_binary->set_shape(0, 3);
    // The string is refused for its mark and the short binary although its mark is right: two
    // characters cannot hold a time_t.
    for (const Handle<node>& t : {integer(5), str("12345678"), short_binary}) {
        EXPECT_EQ(call(time_stop, {t}), 0) << text(t);
        EXPECT_EQ(take_err(), "time_stop:: argument must be binary");
    }
    EXPECT_EQ(call(time_stop), 0);
    EXPECT_EQ(take_err(), "time_stop::insufficient arguments");
}

}  // namespace
}  // namespace ovr::testing
