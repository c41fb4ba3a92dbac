/*
 * Writes logs into a temporary folder and reads the files back to check the banner, the conditions
 * under which a write is accepted and the place of the debug log. A log goes through opening,
 * writing and closing, and the file is read only after Close, or after the log is destroyed, so
 * that its lines are complete. The last test changes environment variables of the whole process
 * and puts them back itself.
 */
#include "log_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "temp_folder.h"

namespace formulapad {
namespace {

class LogFileTest : public ::testing::Test {
protected:
    std::vector<std::string> Lines(const std::filesystem::path& file) const {
        // A file that cannot be opened gives an empty list, not an error.
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Must stay above folder_: members are initialised in the order of declaration, and folder_
    // refers to the path held here.
    platform::testing::TempFolder temp_;
    const std::filesystem::path& folder_ = temp_.path();
};

TEST_F(LogFileTest, EachOpeningEmptiesTheFileAndWritesTheBanner) {
    auto file = folder_ / "TestLog.txt";
    for (const char* label : {"First", "CreateLexList"}) {
        CLogFile log(file, label);
        EXPECT_TRUE(log.Write("read %d elements of \"%s\"", 3, "x+1"));
        log.Close();
    }
    auto lines = Lines(file);
    // Four banner lines and one written line. The first round's five are gone, so the second
    // opening emptied the file.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], std::string(78, '*'));
    EXPECT_TRUE(lines[1].starts_with("Log started: ")) << lines[1];
    EXPECT_EQ(lines[1].size(), std::string("Log started: ").size() + 24) << lines[1];
    EXPECT_EQ(lines[2], "CreateLexList");
    EXPECT_EQ(lines[3], std::string(78, '*'));
    EXPECT_EQ(lines[4], "read 3 elements of \"x+1\"");
}

TEST_F(LogFileTest, WritesOnlyWhileEnabledAndOpen) {
    auto file = folder_ / "log.txt";
    CLogFile log;
    EXPECT_FALSE(log.Write("before opening"));
    EXPECT_FALSE(log.Open("", "", true, true));
    // Opening succeeds with writing switched off: the log is open, which makes the next opening
    // fail, yet Write answers false.
    EXPECT_TRUE(log.Open(file, "", false, true));
    EXPECT_FALSE(log.Open(file, "", true, true));
    EXPECT_FALSE(log.Write("disabled"));
    log.Close();
    // With the last argument false no banner is written, so "kept" is the only line in the file.
    EXPECT_TRUE(log.Open(file, "", true, false));
    EXPECT_TRUE(log.Write("kept"));
    log.Close();
    EXPECT_FALSE(log.Write("after closing"));
    EXPECT_EQ(Lines(file), std::vector<std::string>{"kept"});
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsLeftAlone) {
    auto file = folder_ / "missing" / "log.txt";
    CLogFile log(file, "label");
    // A failed opening is not reported to the caller: the log counts as open and writes answer
    // true, but no file appears.
    EXPECT_TRUE(log.IsOpen());
    EXPECT_TRUE(log.Write("nowhere"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(LogFileTest, TheDebugLogLivesInTheUsersCacheFolder) {
    // The values are copied before setenv, which may invalidate the pointers that getenv returned.
    std::string saved_cache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1);
    ::setenv("HOME", (folder_ / "home").c_str(), 1);
    EXPECT_EQ(CLogFile::DebugLogPath(), folder_ / "cache" / "tarvelon" / "TestLog.txt");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "cache" / "tarvelon"));
    ::setenv("XDG_CACHE_HOME", "relative", 1);
    // A relative cache path is passed over in favour of ".cache" under the home folder; when that
    // is relative too, the path is empty.
    EXPECT_EQ(CLogFile::DebugLogPath(), folder_ / "home" / ".cache" / "tarvelon" / "TestLog.txt");
    ::setenv("HOME", "relative", 1);
    EXPECT_EQ(CLogFile::DebugLogPath(), std::filesystem::path());
    // The checks above are EXPECT, not ASSERT, so a failure still reaches this restoring. An empty
    // saved value means the variable is removed.
    saved_cache.empty() ? ::unsetenv("XDG_CACHE_HOME") : ::setenv("XDG_CACHE_HOME", saved_cache.c_str(), 1);
    saved_home.empty() ? ::unsetenv("HOME") : ::setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
}  // namespace formulapad
