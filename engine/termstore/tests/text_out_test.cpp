// Numbers and durations as the engine writes them into answers and its log.
#include <gtest/gtest.h>

#include <string>

#include "text_out.h"

namespace ovr {
namespace {

TEST(TextOut, DurationsInEveryWidth) {
    struct Case {
        long ms;
        const char* text;
    };
    const Case cases[] = {
        {0, "0:0:0.000"},
        {1, "0:0:0.001"},
        {9999, "0:0:9.999"},
        {61010, "0:1:1.010"},
        {610000, "0:10:10.000"},      // minutes and seconds in two digits each: the widest field
        {3599999, "0:59:59.999"},
        {3600000, "1:0:0.000"},
        {362439123, "100:40:39.123"},
    };
    for (const Case& c : cases) {
        std::string line = "Total time: ";
        put_duration(line, c.ms);
        EXPECT_EQ(line, std::string("Total time: ") + c.text) << c.ms;
    }
}

}  // namespace
}  // namespace ovr
