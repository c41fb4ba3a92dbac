// Language files read into a table: which elements count, how values are unescaped, and what a failure keeps.
#include "language_strings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace framework {
namespace {

// Every test gets a new fixture, hence an empty table_ and its own folder. Tests that need
// separate tables per case create local ones instead.
class LanguageFile : public ::testing::Test {
  protected:
    // The counter gives each file its own name, so one test can hold several at once. Binary mode
    // keeps the bytes as given, and the temporary stream closes at the end of its statement, so
    // the file is complete before its path is returned.
    std::filesystem::path write(const std::string& text) {
        std::filesystem::path file = folder_.path() / ("f" + std::to_string(++files_) + ".lng");
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    platform::testing::TempFolder folder_;
    int files_ = 0;
    LanguageStrings table_;
};

TEST_F(LanguageFile, ItemsAndTheirValues) {
    // Values pass through two decoders. In the first case the XML reader turns x&amp;lt;y\nz into
    // x&lt;y\nz, and the unescaping then makes the less-than sign and the line feed. nullopt means
    // the key must be absent, which differs from the empty value that is found as an empty text.
    struct Case {
        const char* what;
        const char* items;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"an escaped less-than and a line break", "<item key='k' val='x&amp;lt;y\\nz'/>", "k", "x<y\nz"},
        {"the entity itself", "<item key='k' val='a&lt;b'/>", "k", "a<b"},
        {"the later item wins", "<item key='k' val='first'/><item key='k' val='second'/>", "k", "second"},
        {"nested deep", "<group><sub><item key='k' val='deep'/></sub></group>", "k", "deep"},
        {"a capital Item is ignored", "<Item key='k' val='no'/>", "k", std::nullopt},
        {"keys compare with case", "<item key='messageTitle' val='t'/>", "MessageTitle", std::nullopt},
        {"text content is ignored", "<item key='k' val='v'>text</item>", "k", "v"},
        {"an empty value", "<item key='k' val=''/>", "k", ""},
        {"Ukrainian", "<item key='k' val='Ґанок і їжак'/>", "k", "Ґанок і їжак"},
        {"a backslash before another letter stays", "<item key='k' val='a\\tb'/>", "k", "a\\tb"},
    };
    for (const Case& c : cases) {
        // All but one of the cases store under the key k, so a shared table would let an earlier
        // item hide a missing one.
        LanguageStrings table;
        std::string error;
        ASSERT_TRUE(table.LoadLanguageFile(
            write(std::string("<?xml version='1.0' encoding='utf-8'?><lang>") + c.items + "</lang>"), &error))
            << c.what << ": " << error;
        EXPECT_EQ(table.Find(c.key), c.expected) << c.what;
        // A key the file lacks shows as itself rather than as nothing.
        EXPECT_EQ(table.GetLanguageString(c.key), c.expected.value_or(c.key)) << c.what;
    }
}

TEST_F(LanguageFile, AMissingAttributeFailsAndKeepsTheEarlierItems) {
    // The broken item sits between two good ones: a must survive, and c must be absent because
    // reading stops at the failure.
    for (const char* broken : {"<item key='b'/>", "<item val='b'/>"}) {
        LanguageStrings table;
        std::string error;
        EXPECT_FALSE(table.LoadLanguageFile(
            write(std::string("<lang><item key='a' val='1'/>") + broken + "<item key='c' val='3'/></lang>"),
            &error))
            << broken;
        EXPECT_EQ(table.GetLanguageString("a"), "1") << broken;
        EXPECT_EQ(table.Find("c"), std::nullopt) << broken;
    }
    // The message names the file and the line of the broken item.
    std::filesystem::path file = write("<lang>\n<item key='a' val='1'/>\n<item key='b'/>\n</lang>");
    std::string error;
    EXPECT_FALSE(table_.LoadLanguageFile(file, &error));
    EXPECT_EQ(error, file.string() + ": line 3: attribute \"val\" is missing");
    file = write("<lang>\n<item key='a' val='1'>\n</lang>");
    EXPECT_FALSE(table_.LoadLanguageFile(file, &error));
    EXPECT_TRUE(error.starts_with(file.string() + ": line 3: ")) << error;
}

TEST_F(LanguageFile, UnreadableFilesFailWithoutTouchingTheTable) {
    table_.Store("kept", "yes");
    // None of the three files contains an item: one does not exist, one is empty and one has
    // mismatched tags. The size check afterwards proves that nothing was added beside the entry
    // stored by hand.
    for (const std::filesystem::path& file : {folder_.path() / "missing.lng", write(""), write("<a><b></a>")})
        EXPECT_FALSE(table_.LoadLanguageFile(file)) << file;
    EXPECT_EQ(table_.GetLanguageString("kept"), "yes");
    EXPECT_EQ(table_.Size(), 1u);

    // A file cut short fails after the items it held.
    EXPECT_FALSE(table_.LoadLanguageFile(write("<lang><item key='a' val='1'/>")));
    EXPECT_EQ(table_.GetLanguageString("a"), "1");
}

// Loading never clears the table: a comes from the first file only, b is overwritten by the
// second, and c is new.
TEST_F(LanguageFile, ASecondLoadAddsAndReplaces) {
    ASSERT_TRUE(table_.LoadLanguageFile(write("<l><item key='a' val='1'/><item key='b' val='2'/></l>")));
    ASSERT_TRUE(table_.LoadLanguageFile(write("<l><item key='b' val='two'/><item key='c' val='3'/></l>")));
    EXPECT_EQ(table_.GetLanguageString("a"), "1");
    EXPECT_EQ(table_.GetLanguageString("b"), "two");
    EXPECT_EQ(table_.GetLanguageString("c"), "3");
}

// The three bytes are letters only under the declared encoding; the lookup must return them as
// UTF-8, like the literal they are compared with.
TEST_F(LanguageFile, ACodePageFileIsReadAsItDeclares) {
    // "Так" in code page 1251.
    ASSERT_TRUE(table_.LoadLanguageFile(
        write("<?xml version='1.0' encoding='windows-1251'?><l><item key='yes' val='\xD2\xE0\xEA'/></l>")));
    EXPECT_EQ(table_.GetLanguageString("yes"), "Так");
}

// Only the first placeholder is filled, and a text without one drops the argument. The last case
// checks that a "%s" inside the argument is left alone instead of being filled in turn.
TEST(FormatLanguageText, TheFirstPlaceholderTakesTheArgument) {
    EXPECT_EQ(FormatLanguageText("Не вдалося завантажити %s", "/u/users.xml"),
              "Не вдалося завантажити /u/users.xml");
    EXPECT_EQ(FormatLanguageText("%s і %s", "a"), "a і %s");
    EXPECT_EQ(FormatLanguageText("без місця", "a"), "без місця");
    EXPECT_EQ(FormatLanguageText("%s", "100%s"), "100%s");
}

}  // namespace
}  // namespace framework
