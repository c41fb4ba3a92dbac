/*
 * The tests build a small folder tree on disk, read root/main.ovr from it and judge by the
 * declared names which files were reached. Each file declares a name of its own, so find_name
 * tells whether its sentences were read. Messages are checked as well, because a failed INCLUDE is
 * reported without ending the read of the file around it.
 */
#include <filesystem>
#include <fstream>

#include "fixture.h"

namespace ovr::testing {
namespace {

namespace fs = std::filesystem;

// A module folder "root" with a sub-folder, beside a folder "lib" and a file "outside.ovr".
class Include : public ReaderTest {
  protected:
    // The folder carries the name of the running test, so tests do not share files. It is removed
    // first in case an earlier run left it behind.
    Include() {
        base_ = fs::path(::testing::TempDir()) /
                ("reader_include_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(base_);
        fs::create_directories(root() / "sub");
        fs::create_directories(base_ / "lib");
        write(root() / "defs.ovr", "NAMES from_defs;");
        // The bare name sibling.ovr exists only in sub, so it is found only when names are taken
        // from the folder of the including file, not from that of main.ovr.
        write(root() / "sub" / "inner.ovr", "INCLUDE \"sibling.ovr\"\nNAMES from_inner;");
        write(root() / "sub" / "sibling.ovr", "NAMES from_sibling;");
        write(base_ / "lib" / "lib.ovr", "NAMES from_lib;");
        write(base_ / "outside.ovr", "NAMES from_outside;");
    }
    ~Include() override {
        fs::remove_all(base_);
    }

    fs::path root() const { return base_ / "root"; }
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    // Reads root/main.ovr holding the text.
    void read_main(const std::string& text) {
        write(root() / "main.ovr", text);
        // The result is true even when an INCLUDE inside fails, since only main.ovr itself has to
        // open.
        EXPECT_TRUE(read_source(ts, kFileSource, TermStore::make_text((root() / "main.ovr").string())));
    }
    bool declared(const char* n) const { return ts.find_name(n).valid(); }

    fs::path base_;
};

TEST_F(Include, IncludedFilesAreReadInPlace) {
    ts.include_folders = reader::resolved_folders((base_ / "lib").string());
    // The second name reaches the reader as sub\inner.ovr, so a backslash has to work as a folder
    // separator. The name in angle brackets is found through include_folders, set just before.
    read_main("INCLUDE \"defs.ovr\"\nINCLUDE \"sub\\inner.ovr\"\nINCLUDE <lib.ovr>\nNAMES from_main;");
    EXPECT_EQ(take_err(), "");
    for (const char* n : {"from_defs", "from_inner", "from_sibling", "from_lib", "from_main"})
        EXPECT_TRUE(declared(n)) << n;
}

TEST_F(Include, MissingFileIsReportedAndReadingGoesOn) {
    read_main("INCLUDE \"missing.ovr\"\nINCLUDE <gone.ovr>\nNAMES from_main;");
    std::string message = take_err();
    EXPECT_NE(message.find("Error - can't open file '" + (root() / "missing.ovr").string() + "'\n"),
              std::string::npos)
        << message;
    // No include folders are set here, and the name in angle brackets is reported with its path in
    // the module's folder.
    EXPECT_NE(message.find("can't open file '" + (root() / "gone.ovr").string() + "'"), std::string::npos)
        << message;
    EXPECT_TRUE(declared("from_main"));
}

TEST_F(Include, PathsOutsideTheIncludePathAreRefused) {
    // The link lies inside root but its target does not, so a check of the path as written would
    // let it through.
    fs::create_symlink(base_ / "outside.ovr", root() / "link.ovr");
    ts.include_folders = reader::resolved_folders((base_ / "lib").string());
    const std::string names[] = {"\"../outside.ovr\"", "\"" + (base_ / "outside.ovr").string() + "\"",
                                 "\"link.ovr\"", "<../outside.ovr>", "\"sub/../../outside.ovr\""};
    for (const std::string& name : names) {
        read_main("INCLUDE " + name + "\nNAMES from_main;");
        EXPECT_NE(take_err().find("INCLUDE outside the include path"), std::string::npos) << name;
        EXPECT_FALSE(declared("from_outside")) << name;
        EXPECT_TRUE(declared("from_main")) << name;
    }
    // An absolute path inside the module's folder is followed.
    read_main("INCLUDE \"" + (root() / "defs.ovr").string() + "\"");
    EXPECT_EQ(take_err(), "");
    EXPECT_TRUE(declared("from_defs"));
}

TEST_F(Include, SelfInclusionStopsAtTheDepthLimit) {
    // NAMES stands after the INCLUDE, so from_self is declared only once the inner INCLUDE has
    // been refused or has returned.
    write(root() / "self.ovr", "INCLUDE \"self.ovr\"\nNAMES from_self;");
    read_main("INCLUDE \"self.ovr\"\nNAMES from_main;");
    EXPECT_NE(take_err().find("INCLUDE nested too deeply: 'self.ovr'"), std::string::npos);
    EXPECT_TRUE(declared("from_self"));
    EXPECT_TRUE(declared("from_main"));
}

TEST_F(Include, OnlyAtTheStartOfASentenceAndOnlyWithAName) {
    // Without quotes the INCLUDE is a syntax error and the sentence is skipped up to its ";",
    // NAMES included. The second one lacks its closing quote, and reading resumes on the next
    // line.
    read_main("INCLUDE defs.ovr NAMES skipped;\nINCLUDE \"defs.ovr\nNAMES from_main;");
    EXPECT_NE(take_err().find("syntax error : 'defs.ovr'"), std::string::npos);
    EXPECT_FALSE(declared("from_defs"));
    EXPECT_FALSE(declared("skipped"));
    EXPECT_TRUE(declared("from_main"));
}

}  // namespace
}  // namespace ovr::testing
