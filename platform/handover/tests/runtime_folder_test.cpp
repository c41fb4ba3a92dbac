// The runtime folder is this user's alone; anything else under its name is refused.
#include "runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Gives the permission bits of the entry itself: lstat does not follow a link, and the mask drops
// the file type, so a private folder gives 0700.
mode_t mode_of(const fs::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 0777;
}

// Sets XDG_RUNTIME_DIR for one test and puts the old value back.
class RuntimeFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied because a later setenv or unsetenv may invalidate the pointer from
        // getenv. An unset variable leaves old_ without a value, which differs from one set to an
        // empty string, so TearDown can restore either.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    }
    void TearDown() override {
        if (old_)
            ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    testing::TempFolder scratch_;
    std::optional<std::string> old_;
};

TEST_F(RuntimeFolders, LiesBelowXdgRuntimeDirOrInAPrivateFolderOfTmp) {
    ::setenv("XDG_RUNTIME_DIR", scratch_.path().c_str(), 1);
    RuntimeFolder folder = handover_runtime_folder();
    ASSERT_TRUE(folder.ok()) << folder.error;
    EXPECT_EQ(folder.path, scratch_.path() / "tarvelon");
    EXPECT_EQ(mode_of(folder.path), 0700u);

    ::unsetenv("XDG_RUNTIME_DIR");
    folder = handover_runtime_folder();
    ASSERT_TRUE(folder.ok()) << folder.error;
    EXPECT_EQ(folder.path, fs::path("/tmp/tarvelon-" + std::to_string(::geteuid())));
    EXPECT_EQ(mode_of(folder.path), 0700u);

    ::setenv("XDG_RUNTIME_DIR", "relative/run", 1);
    // A relative value is expected to act as if the variable were unset: folder still holds the
    // /tmp path from the step above.
    EXPECT_EQ(handover_runtime_folder().path, folder.path);
}

TEST_F(RuntimeFolders, AFolderOthersMayEnterALinkOrAFileIsRefused) {
    fs::path open = scratch_.path() / "open", link = scratch_.path() / "link",
             file = scratch_.path() / "file";
    fs::create_directory(open);
    ::chmod(open.c_str(), 0755);
    fs::create_directory_symlink(open, link);
    std::ofstream(file) << "x";
    for (const fs::path& path : {open, link, file}) {
        RuntimeFolder folder = private_folder(path);
        EXPECT_FALSE(folder.ok()) << path;
        EXPECT_TRUE(folder.path.empty()) << path;
    }
    // The same scratch folder accepts a name that does not exist yet, so the refusals above come
    // from the entries themselves.
    EXPECT_TRUE(private_folder(scratch_.path() / "made").ok());
}

TEST_F(RuntimeFolders, AFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
    fs::path theirs = scratch_.path() / "theirs";
    fs::create_directory(theirs);
    ::chmod(theirs.c_str(), 0700);
    // The mode is already 0700, so the owner is the only thing left to refuse.
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    RuntimeFolder folder = private_folder(theirs);
    EXPECT_FALSE(folder.ok());
    EXPECT_NE(folder.error.find("another user"), std::string::npos) << folder.error;
}

}  // namespace
}  // namespace platform
