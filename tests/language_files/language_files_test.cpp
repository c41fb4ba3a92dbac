// Every key a program looks up is in its language file, with a Ukrainian text and the placeholders the
// program fills in. The inventories (inventory/<file>.keys) list each key, its placeholders and where the
// program shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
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
        std::optional<std::string> found = texts.Find(entry.key);
        if (!found) {
            ADD_FAILURE() << "missing: " << entry.key;
            continue;
        }
        const std::string& text = *found;
        EXPECT_TRUE(ukrainian(text)) << entry.key << ": " << text;
        EXPECT_EQ(placeholders_of(text), entry.placeholders) << entry.key << ": " << text;
    }
    // Nothing but the inventory's keys: a key the programs never look up is a misspelt one.
    EXPECT_EQ(texts.Size(), keys.size());
}

INSTANTIATE_TEST_SUITE_P(Programs, LanguageFiles,
                         ::testing::Values("stepdesk", "solver", "graphics", "plandesk", "classdesk"));

// The literal keys the sources under the folders ask for, outside their tests: texts looked up by name and
// keys handed to the helpers that look them up (a dialog's texts, a message, the help's complaints).
std::set<std::string> keys_asked_for(const std::vector<std::string>& folders) {
    static const std::regex call(
        R"re(\b(?:GetLanguageString|TextsOf|ShowCalcMessageOf|tell)\((?:[^;()"]*,\s*)?"([^"]+)"\))re");
    std::set<std::string> keys;
    for (const std::string& folder : folders) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(SOURCE_FOLDER) + "/" + folder)) {
            const std::filesystem::path& file = entry.path();
            if (file.parent_path().filename() == "tests" || !entry.is_regular_file()) continue;
            if (file.extension() != ".cpp" && file.extension() != ".h") continue;
            std::ifstream in(file);
            std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator match(source.begin(), source.end(), call), end; match != end; ++match)
                keys.insert((*match)[1]);
        }
    }
    return keys;
}

// Beyond the command tables: every key the program's own sources and the framework parts it shows text
// through ask for is in its inventory and its file.
TEST(LanguageFiles, EveryKeyTheSourcesAskForIsInTheInventoryAndTheFile) {
    struct Program {
        const char* file;
        std::vector<std::string> folders;
    };
    const Program programs[] = {
        {"solver", {"programs/Calcdesk", "framework/messages", "framework/settings"}},
    };
    for (const Program& program : programs) {
        SCOPED_TRACE(program.file);
        std::set<std::string> inventory;
        for (const InventoryKey& entry : read_inventory(program.file)) inventory.insert(entry.key);
        LanguageStrings texts;
        ASSERT_TRUE(texts.LoadLanguageFile(std::string(LANGUAGE_FOLDER) + "/" + program.file + ".lng"));
        std::set<std::string> asked = keys_asked_for(program.folders);
        EXPECT_TRUE(asked.contains("nameCondition")) << "the scan finds the keys";
        for (const std::string& key : asked) {
            EXPECT_TRUE(inventory.contains(key)) << key;
            EXPECT_TRUE(texts.Find(key)) << key;
        }
    }
}

TEST(LanguageFiles, KeysAreSpeltAsTheProgramsLookThemUp) {
    LanguageStrings calculator;
    ASSERT_TRUE(calculator.LoadLanguageFile(std::string(LANGUAGE_FOLDER) + "/solver.lng"));
    // The c of "Exact" is the Cyrillic letter с in these two keys.
    EXPECT_TRUE(calculator.Find("menuExa\u0441tCalc"));
    EXPECT_TRUE(calculator.Find("menuNotExa\u0441tCalc"));
    EXPECT_FALSE(calculator.Find("menuExactCalc"));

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
