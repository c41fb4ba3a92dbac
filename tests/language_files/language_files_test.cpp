// Every key a program looks up is in its language file, with a Ukrainian text and the placeholders the
// program fills in. The inventories (inventory/<file>.keys) list each key, its placeholders and where the
// program shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "language_strings.h"
#include "text_encoding.h"
#include "xml_document.h"

namespace framework {
namespace {

struct InventoryKey {
    std::string key;
    std::string placeholders;  // "%s", "%d %s", or "-" for none
};

std::vector<InventoryKey> read_inventory(const std::string& name) {
    std::ifstream in(std::string(INVENTORY_FOLDER) + "/" + name + ".keys");
    std::vector<InventoryKey> keys;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        InventoryKey entry;
        std::getline(fields, entry.key, '\t');
        std::getline(fields, entry.placeholders, '\t');
        keys.push_back(entry);
    }
    return keys;
}

// The printf conversions of a text in order, "%%" aside; "-" when there are none.
std::string placeholders_of(const std::string& text) {
    std::string found;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 2)) {
        if (at + 1 >= text.size()) return "unfinished %";
        if (text[at + 1] == '%') continue;
        if (!found.empty()) found += ' ';
        found += text.substr(at, 2);
    }
    return found.empty() ? "-" : found;
}

// A Cyrillic letter of Ukrainian, and none of the letters Ukrainian does not use.
::testing::AssertionResult ukrainian(const std::string& text) {
    bool cyrillic = false;
    for (std::size_t at = 0; at < text.size();) {
        auto [c, length] = platform::decode_utf8(text, at);
        if (length == 0) return ::testing::AssertionFailure() << "no UTF-8";
        for (char32_t foreign : {U'ы', U'Ы', U'э', U'Э', U'ъ', U'Ъ', U'ё', U'Ё'})
            if (c == foreign) return ::testing::AssertionFailure() << "a letter Ukrainian does not use";
        cyrillic = cyrillic || (c >= 0x400 && c <= 0x4FF);
        at += length;
    }
    return cyrillic ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no Cyrillic letter";
}

class LanguageFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageFiles, EveryInventoryKeyHasAUkrainianTextWithItsPlaceholders) {
    LanguageStrings texts;
    std::string error;
    ASSERT_TRUE(texts.LoadLanguageFile(std::string(LANGUAGE_FOLDER) + "/" + GetParam() + ".lng", &error))
        << error;
    std::vector<InventoryKey> keys = read_inventory(GetParam());
    ASSERT_FALSE(keys.empty());
    for (const InventoryKey& entry : keys) {
        std::string text = texts.GetLanguageString(entry.key);
        EXPECT_NE(text, "") << entry.key;
        EXPECT_TRUE(ukrainian(text)) << entry.key << ": " << text;
        EXPECT_EQ(placeholders_of(text), entry.placeholders) << entry.key << ": " << text;
    }
    // Nothing but the inventory's keys: a key the programs never look up is a misspelt one.
    EXPECT_EQ(texts.Size(), keys.size());
}

INSTANTIATE_TEST_SUITE_P(Programs, LanguageFiles,
                         ::testing::Values("stepdesk", "solver", "graphics", "plandesk", "classdesk"));

TEST(LanguageFiles, KeysAreSpeltAsTheProgramsLookThemUp) {
    LanguageStrings calculator;
    ASSERT_TRUE(calculator.LoadLanguageFile(std::string(LANGUAGE_FOLDER) + "/solver.lng"));
    // The c of "Exact" is the Cyrillic letter с in these two keys.
    EXPECT_NE(calculator.GetLanguageString("menuExa\u0441tCalc"), "");
    EXPECT_NE(calculator.GetLanguageString("menuNotExa\u0441tCalc"), "");
    EXPECT_EQ(calculator.GetLanguageString("menuExactCalc"), "");

    LanguageStrings pupil;
    ASSERT_TRUE(pupil.LoadLanguageFile(std::string(LANGUAGE_FOLDER) + "/classdesk.lng"));
    EXPECT_EQ(pupil.GetLanguageString("Failed to create file: "), "Не вдалося створити файл: ");
    // The about text is renderer markup.
    EXPECT_NE(pupil.GetLanguageString("strabout").find("<b>"), std::string::npos);
}

TEST(UsersDocuments, EachHoldsALastElementUnderItsDocumentElement) {
    for (const char* folder : {"teachers", "pupils"}) {
        std::string error;
        auto document = platform::xml::Document::load_file(
            std::string(CONTENT_FOLDER) + "/users/" + folder + "/users.xml", {}, &error);
        ASSERT_TRUE(document) << folder << ": " << error;
        EXPECT_FALSE(document->root().select_single("last").null()) << folder;
    }
}

}  // namespace
}  // namespace framework
