// Working files replace fixed names: each is unique, private to its owner and gone with its object.
#include "temp_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty text.
std::string content(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TempFile, TwoFilesOfOneNameNeverMeetAndOnlyTheOwnerMayReadThem) {
    testing::TempFolder folder;
    TempFile first = TempFile::create("navigate", ".htm", folder.path());
    TempFile second = TempFile::create("navigate", ".htm", folder.path());
    // The assertions stop the test here, so the paths below are taken only from files that were
    // made.
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_NE(first.path(), second.path());
    EXPECT_EQ(first.path().parent_path(), folder.path());
    EXPECT_EQ(first.path().extension(), ".htm");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with "navigate".
    EXPECT_EQ(first.path().filename().string().rfind("navigate", 0), 0u);

    ASSERT_TRUE(first.write("<html>first</html>"));
    // Both files are written before the first is read; if they shared one file, the second text
    // would show up there.
    ASSERT_TRUE(second.write("<html>second</html>"));
    EXPECT_EQ(content(first.path()), "<html>first</html>");
    struct stat status {};
    ASSERT_EQ(::stat(first.path().c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(TempFile, AWriteReplacesTheContentAndTheFileGoesWithItsObject) {
    testing::TempFolder folder;
    fs::path path;
    {
        // Neither "made" nor "here" exists yet, so create has to make both folders.
        TempFile file = TempFile::create("print", ".htm", folder.path() / "made" / "here");
        ASSERT_TRUE(file.ok()) << file.error();
        ASSERT_TRUE(file.write("a longer first page"));
        // The second text is shorter on purpose: without truncation the file would hold "shortger
        // first page".
        ASSERT_TRUE(file.write("short"));
        EXPECT_EQ(content(file.path()), "short");
        // After the move the file must live as long as the new object and go when that one ends.
        TempFile kept = std::move(file);
        path = kept.path();
        EXPECT_TRUE(fs::exists(path));
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(TempFile, WithoutAFolderTheFileLiesInTheUsersTemporaryFolder) {
    TempFile file = TempFile::create("navigate", ".htm");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file.path().parent_path(), fs::temp_directory_path());
}

TEST(TempFile, AFolderThatCannotBeMadeIsReported) {
    testing::TempFolder folder;
    // A regular file takes the place where a folder is needed, so "below" cannot be made under it.
    std::ofstream(folder.path() / "plain") << "x";
    TempFile file = TempFile::create("print", ".htm", folder.path() / "plain" / "below");
    EXPECT_FALSE(file.ok());
    EXPECT_NE(file.error().find("plain"), std::string::npos) << file.error();
    EXPECT_FALSE(file.write("lost"));
}

}  // namespace
}  // namespace platform
