/*
 * The tests read one term from a string, the console and a file, and compare both the term and the
 * exact messages. Calling take_err also clears the error stream, so each check sees only what was
 * written since the last one. Where shape is used with operators or g, kArithmetic has to be read
 * first to declare those marks.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fixture.h"

namespace ovr::testing {
namespace {

using Entries = ReaderTest;

TEST_F(Entries, StringTermKeepsEveryCodePage1251Letter) {
    // і ї є ґ ё in a word and in a string reach the term unchanged.
    const std::string word = "\xB3\xBF\xBA\xB4\xB8", text = "\"\xA5\xAA\xAF\xB2\xA8\"";
    EXPECT_EQ(term_text(ts, term(word + " " + text)), word + " " + text);
    EXPECT_EQ(take_err(), "");

    EXPECT_TRUE(read_string_term(ts, Handle<StringCell>()).empty());
    EXPECT_EQ(take_err(), "Error - input string is NULL\n");
}

TEST_F(Entries, ConsoleInputIsUtf8AndReadUpToTheLineThatEndsTheTerm) {
    source(kArithmetic);
    // The first line ends after "+", so the read needs a second one, where ";" ends the term. The
    // rest of that line, "next", is already taken from the stream, which leaves "later" for
    // getline.
    std::istringstream typed("\xD1\x97\xD0\xB6\xD0\xB0\xD0\xBA +\n 1; next\nlater\n");  // "їжак +" in UTF-8
    ts.set_in_stream(&typed);
    EXPECT_EQ(shape(read_console_term(ts)), "plus(\xBF\xE6\xE0\xEA,1)");
    std::string rest;
    std::getline(typed, rest);
    EXPECT_EQ(rest, "later");

    std::istringstream wrong(")x\n");
    ts.set_in_stream(&wrong);
    EXPECT_EQ(shape(read_console_term(ts)), "x");
    EXPECT_EQ(take_err(), "^\nError(line 1, col 1) - unexpected ')', ignored\n");
}

TEST_F(Entries, FileTerm) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "reader_file_term.txt";
    std::ofstream(path) << "g(a)\n)";
    source(kArithmetic);
    EXPECT_EQ(shape(read_file_term(ts, TermStore::make_text(path.string()))), "g(a)");
    EXPECT_EQ(take_err(), "Error(" + path.string() + " line 2, col 1) - unexpected ')', ignored\n");
    std::filesystem::remove(path);

    EXPECT_TRUE(read_file_term(ts, TermStore::make_text(path.string())).empty());
    EXPECT_EQ(take_err(), "Error - can't open file '" + path.string() + "'\nNo such file or directory\n");

    // A folder opens as a file would, and would read as an empty one.
    const std::string folder = ::testing::TempDir();
    EXPECT_TRUE(read_file_term(ts, TermStore::make_text(folder)).empty());
    EXPECT_FALSE(read_source(ts, kFileSource, TermStore::make_text(folder)));
    EXPECT_EQ(take_err(), "Error - can't open file '" + folder + "'\nIs a directory\n" +
                              "Error - can't open file '" + folder + "'\nIs a directory\n");
}

}  // namespace
}  // namespace ovr::testing
