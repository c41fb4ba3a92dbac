#include <gtest/gtest.h>

#include "codepage.h"

namespace ovr {
namespace {

TEST(Codepage, UkrainianLettersSurviveBothWays) {
    // "Привіт, їжак; Ґанок, є, ё" in code page 1251
    const std::string cp1251 = "\xCF\xF0\xE8\xE2\xB3\xF2, \xBF\xE6\xE0\xEA; \xA5\xE0\xED\xEE\xEA, \xBA, \xB8";
    const std::string utf8 = "Привіт, їжак; Ґанок, є, ё";
    EXPECT_EQ(cp1251_to_utf8(cp1251), utf8);
    EXPECT_EQ(utf8_to_cp1251(utf8), cp1251);
}

TEST(Codepage, UnknownOrBrokenUtf8BecomesQuestionMarks) {
    EXPECT_EQ(utf8_to_cp1251("a\xE4\xB8\xAD" "b"), "a?b");    // a CJK letter
    EXPECT_EQ(utf8_to_cp1251("a\xD0"), "a?");                  // cut sequence
    EXPECT_EQ(utf8_to_cp1251("\xF0\x9F\x98\x80"), "?");        // emoji
    EXPECT_EQ(cp1251_to_utf8("x+1"), "x+1");
}

}  // namespace
}  // namespace ovr
