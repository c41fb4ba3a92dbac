#include <gtest/gtest.h>

#include <fstream>

#include "paths.h"
#include "temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// <root>/data is the folder paths are confined to; <root>/outside lies beside it. data/out is a link that
// leads out, data/in one that stays inside.
class ConfinedPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(data_ / "tasks");
        fs::create_directories(data_ / "Учні");
        fs::create_directories(root_.path() / "outside");
        for (const fs::path& file : {data_ / "tasks" / "Task1.xml", data_ / "Учні" / "Тарас.xml",
                                     root_.path() / "outside" / "secret.txt"})
            std::ofstream(file) << "x";
        fs::create_directory_symlink("../outside", data_ / "out");
        fs::create_directory_symlink("tasks", data_ / "in");
        // Links whose targets do not exist yet: writing through one creates its target.
        fs::create_symlink("../outside/planted.txt", data_ / "dangling");
        fs::create_symlink(root_.path() / "outside" / "planted.txt", data_ / "dangling_absolute");
        fs::create_symlink("dangling", data_ / "to_dangling");
        fs::create_symlink("tasks/new.xml", data_ / "new_inside");
        fs::create_symlink("loop_b", data_ / "loop_a");
        fs::create_symlink("loop_a", data_ / "loop_b");
    }

    testing::TempFolder root_;
    fs::path data_ = fs::canonical(root_.path()) / "data";
};

TEST_F(ConfinedPaths, KeepsPathsInsideTheirFolderAndRefusesEveryWayOut) {
    struct Row {
        std::string path;
        std::string inside;  // the expected path relative to the folder; empty when refused
    };
    const Row rows[] = {
        {"tasks\\Task1.xml", "tasks/Task1.xml"},
        {"tasks/./../tasks/Task1.xml", "tasks/Task1.xml"},
        {"..\\data\\tasks", "tasks"},       // out and back in
        {"new\\file.xml", "new/file.xml"},  // a file to be made
        {".", "."},
        {"in/Task1.xml", "tasks/Task1.xml"},                            // a link that stays inside
        {(data_ / "tasks" / "Task1.xml").string(), "tasks/Task1.xml"},  // absolute, inside
        {"", ""},
        {"C:\\X\\f.xml", ""},
        {"c:f.xml", ""},
        {"..\\..\\x", ""},
        {"..", ""},
        {"../outside/secret.txt", ""},
        {"/etc/passwd", ""},
        {"\\etc\\passwd", ""},
        {"//server/share/f.xml", ""},
        {(root_.path() / "outside" / "secret.txt").string(), ""},  // absolute, beside the folder
        {"out/secret.txt", ""},                                    // a link that leads out
        {"out", ""},
        {"missing/../out/secret.txt", ""},  // the link exists only once the dots are gone
        {"new/../../outside", ""},
        {"dangling", ""},  // a link to a file not yet made outside
        {"dangling_absolute", ""},
        {"to_dangling", ""},
        {"new_inside", "tasks/new.xml"},  // a link to a file not yet made inside
        {"loop_a", ""},
        {"loop_a/x", ""},
    };
    for (const Row& row : rows) {
        ConfinedPath confined = confine(data_, row.path);
        if (row.inside.empty()) {
            EXPECT_FALSE(confined.ok()) << row.path << " gave " << confined.path;
            EXPECT_TRUE(confined.path.empty()) << row.path;
        } else {
            EXPECT_TRUE(confined.ok()) << row.path << ": " << confined.error;
            EXPECT_EQ(confined.path, fs::weakly_canonical(data_ / row.inside)) << row.path;
        }
    }
}

TEST_F(ConfinedPaths, AFolderGivenWithATrailingSeparatorOrRelativeStillConfines) {
    EXPECT_EQ(confine(data_.string() + "/", "tasks").path, data_ / "tasks");
    EXPECT_FALSE(confine(data_.string() + "/", "../outside").ok());
    fs::path relative = fs::relative(data_);
    EXPECT_EQ(confine(relative, "tasks\\Task1.xml").path, data_ / "tasks" / "Task1.xml");
}

TEST_F(ConfinedPaths, ARefusalSaysWhy) {
    EXPECT_NE(confine(data_, "C:\\X\\f.xml").error.find("drive"), std::string::npos);
    EXPECT_NE(confine(data_, "..\\..\\x").error.find("outside"), std::string::npos);
}

TEST_F(ConfinedPaths, ADataFileThatDiffersOnlyByLetterCaseIsFound) {
    struct Row {
        const char* path;
        const char* found;  // relative to the folder; empty when refused
    };
    constexpr Row rows[] = {
        {"TASKS\\task1.XML", "tasks/Task1.xml"},
        {"tasks\\Task1.xml", "tasks/Task1.xml"},
        {"учні\\ТАРАС.XML", "Учні/Тарас.xml"},
        {"Tasks\\nothing.xml", "Tasks/nothing.xml"},  // nothing matches: the path as written
        {"OUT\\secret.txt", ""},                      // the match is a link that leads out
        {"..\\..\\x", ""},
    };
    for (const Row& row : rows) {
        ConfinedPath found = find_data_file(data_, row.path);
        if (*row.found == '\0') {
            EXPECT_FALSE(found.ok()) << row.path << " gave " << found.path;
        } else {
            EXPECT_TRUE(found.ok()) << row.path << ": " << found.error;
            EXPECT_EQ(found.path, data_ / row.found) << row.path;
        }
    }
}

TEST_F(ConfinedPaths, TheExactNameWinsAndOtherwiseTheChoiceDoesNotDependOnTheFolderOrder) {
    fs::create_directory(data_ / "case");
    fs::create_directory(data_ / "Case");
    EXPECT_EQ(find_data_file(data_, "case").path, data_ / "case");
    EXPECT_EQ(find_data_file(data_, "Case").path, data_ / "Case");
    EXPECT_EQ(find_data_file(data_, "CASE").path, data_ / "Case");
}

}  // namespace
}  // namespace platform
