/*
 * Checks that encode_module_text turns a text into one word without blanks, line ends, parentheses
 * or commas, and that decode_module_text restores it under either value of its flag, which decides
 * whether the older word escapes are also read.
 */
#include "module_text.h"

#include <gtest/gtest.h>

namespace ovr {
namespace {

TEST(ModuleText, EveryTextSurvivesAndNoWordBreaksTheRecord) {
    std::string every_byte;
    // Zero is left out because an escaped zero byte ends the decoded text, as the next test shows.
    for (int c = 1; c < 256; ++c) every_byte += static_cast<char>(c);
    for (std::string text : {std::string(), std::string("plain"), std::string("a b\t(c),d\r\n"), every_byte,
                             std::string("endl1 space1 lapki1 lapki2"), std::string("spacendl1 lapkispace1"),
                             std::string("100% %41 %zz %"), std::string("null")}) {
        std::string word = encode_module_text(text);
        EXPECT_EQ(word.find_first_of(" \t\r\n(),"), std::string::npos) << word;
        EXPECT_EQ(decode_module_text(word, true), text) << word;
        EXPECT_EQ(decode_module_text(word, false), text) << word;
    }
}

TEST(ModuleText, OlderModulesWroteFourWordsInStringRecords) {
    // In spacendl1 the escape endl1 starts at the fifth letter, so spac and a line end remain.
    const std::pair<const char*, const char*> cases[] = {
        {"aspace1bendl1", "a b\n"},
        {"flapki1xlapki2", "f(x)"},
        {"spacendl1", "spac\n"},
        {"endl", "endl"},
        {"50%", "50%"},  // a percent sign that starts no escape stays
    };
    for (const auto& [word, text] : cases) EXPECT_EQ(decode_module_text(word, true), text) << word;
    // Other fields never had them.
    EXPECT_EQ(decode_module_text("aspace1b", false), "aspace1b");
    // An escaped zero byte ends the text.
    EXPECT_EQ(decode_module_text("ab%00cd", false), "ab");
}

}  // namespace
}  // namespace ovr
