// A hive file: values round-trip through the file, every read sees the file as it is now, and a corrupt
// hive reads as missing with a logged error while writes to it are refused.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "registry.h"
#include "temp_folder.h"

namespace platform {
namespace {

// Each test drives a Hive over a file in a temporary folder and checks both what the handle
// returns and what lies on disk: bytes, permissions, links and the files beside it. The fixture's
// handle appends its error messages to a list, so a test can tell a value that is simply absent,
// which logs nothing, from a hive that could not be read. Tests of refused edits compare the whole
// file text before and after. The last test needs no hive and checks how default locations follow
// from folders and environment variables.
constexpr const char* kKey = "SOFTWARE\\Quarnel\\Tarvelon";

// The order of the members matters: file_ is built from folder_, and hive_ takes file_ and a
// callback that appends to log_, so these must be declared before it.
class HiveFile : public ::testing::Test {
  protected:
    // A file that cannot be opened gives an empty string, so callers first make sure that a hive
    // exists.
    std::string file_text() const {
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Bypasses Hive and its lock to put exact bytes on disk. The stream is a temporary that closes
    // at the end of the statement, so the bytes are flushed before the next read.
    void write_file(const std::string& text) const {
        std::filesystem::create_directories(file_.parent_path());
        std::ofstream(file_, std::ios::binary) << text;
    }

    testing::TempFolder folder_;
    // The extra folder level does not exist at first, so a first write through hive_ has to create
    // it.
    std::filesystem::path file_ = folder_.path() / "nested" / "user.hive";
    std::vector<std::string> log_;
    Hive hive_{file_, [this](const std::string& message) { log_.push_back(message); }};
};

// The two values without data differ only in their type, so the file has to record the type as
// well as the bytes.
TEST_F(HiveFile, MissingZeroLengthAndEmptyValuesStayApart) {
    ASSERT_TRUE(hive_.set(kKey, "zero", RegistryValue::binary("")).ok());
    ASSERT_TRUE(hive_.set(kKey, "empty", RegistryValue::text("")).ok());
    ASSERT_TRUE(hive_.set(kKey, "name", RegistryValue::text("Марія Ковальчук")).ok());

    Hive other(file_);  // a second handle reads the file anew
    EXPECT_EQ(other.get(kKey, "missing"), std::nullopt);
    EXPECT_EQ(other.get(kKey, "ZERO"), RegistryValue::binary(""));
    EXPECT_EQ(other.get(kKey, "Empty"), RegistryValue::text(""));
    EXPECT_EQ(other.get(kKey, "name"), RegistryValue::text("Марія Ковальчук"));
    EXPECT_EQ(other.get("SOFTWARE\\Missing", "name"), std::nullopt);
    EXPECT_TRUE(log_.empty());
}

TEST_F(HiveFile, AMissingFileIsAnEmptyHive) {
    EXPECT_EQ(hive_.get(kKey, "Module"), std::nullopt);
    EXPECT_FALSE(hive_.has_key(kKey));
    EXPECT_TRUE(hive_.subkeys("").empty());
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(file_));
    EXPECT_TRUE(log_.empty());
}

TEST_F(HiveFile, EveryReadSeesTheFileAsItIsNow) {
    ASSERT_TRUE(hive_.set(kKey, "Module", RegistryValue::text("kiv.class.8")).ok());
    EXPECT_EQ(hive_.get(kKey, "Module"), RegistryValue::text("kiv.class.8"));
    // Changes the file without the handle's knowledge; a handle that kept the values of its first
    // read would still answer kiv.class.8.
    write_file("[SOFTWARE\\Quarnel\\Tarvelon]\n\"Module\" = text \"kiv.class.9\"\n");
    EXPECT_EQ(hive_.get(kKey, "Module"), RegistryValue::text("kiv.class.9"));
}

TEST_F(HiveFile, SeveralChangesLandTogetherOrNotAtAll) {
    ASSERT_TRUE(hive_.set(kKey, "keep", RegistryValue::integer(1)).ok());
    std::string before = file_text();
    // The callback changes a tree in memory, and the status it returns decides whether that tree
    // is written. Here the set succeeds but the removal returns not_found, so both changes are
    // dropped.
    RegistryStatus refused = hive_.edit([](HiveTree& tree) {
        EXPECT_TRUE(tree.set(kKey, "first", RegistryValue::integer(2)).ok());
        return tree.remove_value(kKey, "no such value");
    });
    EXPECT_EQ(refused.code(), RegistryError::not_found);
    EXPECT_EQ(file_text(), before);

    ASSERT_TRUE(hive_
                    .edit([](HiveTree& tree) {
                        RegistryStatus status = tree.set(kKey, "first", RegistryValue::integer(2));
                        return status.ok() ? tree.remove_value(kKey, "keep") : status;
                    })
                    .ok());
    // One value was there, one was added and one removed: 1 + 1 - 1 leaves 1.
    EXPECT_EQ(hive_.values(kKey).size(), 1u);
    EXPECT_EQ(hive_.get(kKey, "first"), RegistryValue::integer(2));
}

TEST_F(HiveFile, ACorruptHiveReadsAsMissingAndIsNotOverwritten) {
    // The text lacks its closing quote, so parsing fails on the second line, which the logged
    // message must name.
    const std::string corrupt = "[SOFTWARE\\Quarnel\\Tarvelon]\n\"Module\" = text \"kiv.class.8\n";
    write_file(corrupt);
    EXPECT_EQ(hive_.get(kKey, "Module"), std::nullopt);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("corrupt hive"), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("line 2"), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find(file_.string()), std::string::npos) << log_[0];

    // A write starts from the current hive, so it meets the same damage, logs a second message and
    // stops. Going on from an empty tree would replace the damaged file with a hive of one value.
    EXPECT_EQ(hive_.set(kKey, "Module", RegistryValue::text("kiv.class.7")).code(), RegistryError::corrupt);
    EXPECT_EQ(log_.size(), 2u);
    EXPECT_EQ(file_text(), corrupt);
}

TEST_F(HiveFile, AnOversizedHiveIsRefused) {
    write_file("");
    // Extends the empty file with zero bytes to one byte past the bound. The message expected
    // below is about the size, not about zero bytes as malformed text.
    std::filesystem::resize_file(file_, kMaxHiveFileSize + 1);
    EXPECT_EQ(hive_.get(kKey, "Module"), std::nullopt);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("larger than"), std::string::npos) << log_[0];
}

TEST_F(HiveFile, AHiveThatWouldOutgrowItsBoundIsNotWritten) {
    ASSERT_TRUE(hive_.set(kKey, "small", RegistryValue::integer(1)).ok());
    std::string before = file_text();
    RegistryStatus status = hive_.edit([](HiveTree& tree) {
        const RegistryValue largest = RegistryValue::text(std::string(kMaxValueSize, 'x'));
        // The loop runs once more than the quotient, so the data alone exceeds the file bound even
        // if the division leaves a remainder: with bounds of 10 and 4 it would store 3 values, 12
        // bytes. Each value by itself is of an allowed size.
        for (std::size_t i = 0; i <= kMaxHiveFileSize / kMaxValueSize; ++i)
            if (RegistryStatus set = tree.set(kKey, "v" + std::to_string(i), largest); !set.ok()) return set;
        return RegistryStatus();
    });
    EXPECT_EQ(status.code(), RegistryError::too_large) << status.message();
    EXPECT_EQ(file_text(), before);
    // This refusal is reported by the status alone, as the hive on disk is still sound.
    EXPECT_TRUE(log_.empty());
}

TEST_F(HiveFile, NoTemporaryFileStaysBehind) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(hive_.set(kKey, "n", RegistryValue::integer(i)).ok());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"user.hive", "user.hive.lock"}));
}

TEST_F(HiveFile, AWriteKeepsTheHivesPermissions) {
    using std::filesystem::perms;
    ASSERT_TRUE(hive_.set(kKey, "n", RegistryValue::integer(1)).ok());
    EXPECT_EQ(std::filesystem::status(file_).permissions(),
              perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    // Narrows the mode to 0600, which differs from the 0644 of a new hive. A replacement file that
    // took the default mode would open a private hive to other users.
    std::filesystem::permissions(file_, perms::owner_read | perms::owner_write);
    ASSERT_TRUE(hive_.set(kKey, "n", RegistryValue::integer(2)).ok());
    EXPECT_EQ(std::filesystem::status(file_).permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(HiveFile, AnythingButARegularFileIsRefusedWithoutWaiting) {
    std::filesystem::create_directories(file_.parent_path());
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);  // opening it for reading would wait for a writer
    EXPECT_EQ(hive_.get(kKey, "Module"), std::nullopt);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("not a regular file"), std::string::npos) << log_[0];
    // The error is io and not corrupt, since no text was ever parsed. The next check shows that
    // the FIFO was not replaced by a regular file.
    EXPECT_EQ(hive_.set(kKey, "Module", RegistryValue::integer(1)).code(), RegistryError::io);
    EXPECT_TRUE(std::filesystem::is_fifo(file_));

    std::filesystem::remove(file_);
    std::filesystem::create_directory(file_);
    EXPECT_EQ(hive_.get(kKey, "Module"), std::nullopt);
    EXPECT_EQ(hive_.set(kKey, "Module", RegistryValue::integer(1)).code(), RegistryError::io);
    EXPECT_TRUE(std::filesystem::is_directory(file_));
}

// Renaming a new file over a link replaces the link itself, so a write has to follow the link
// first; otherwise the two names would part into separate hives.
TEST_F(HiveFile, AHiveLinkedToAnotherStaysALinkAndChangesTheOther) {
    std::filesystem::path shared = folder_.path() / "shared" / "machine.hive";
    Hive target(shared);
    ASSERT_TRUE(target.set(kKey, "Module", RegistryValue::text("kiv.class.7")).ok());
    std::filesystem::create_directories(file_.parent_path());
    std::filesystem::create_symlink("../shared/machine.hive", file_);  // relative to the link's folder

    RegistryStatus status = hive_.set(kKey, "userName", RegistryValue::text("Тарас"));
    ASSERT_TRUE(status.ok()) << status.message();
    EXPECT_TRUE(std::filesystem::is_symlink(file_));
    EXPECT_EQ(target.get(kKey, "userName"), RegistryValue::text("Тарас"));
    EXPECT_EQ(hive_.get(kKey, "Module"), RegistryValue::text("kiv.class.7"));
    // The lock and the temporary files lie beside the file written.
    EXPECT_TRUE(std::filesystem::exists(shared.string() + ".lock"));
    // Writers that come through different names must meet at one lock. A lock beside the link
    // would let one of them run alongside a writer that uses the target's own path.
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".lock"));

    // Two links in a row: following a single step would end at file_, itself a link, and replace
    // it.
    std::filesystem::path chained = folder_.path() / "chained.hive";
    std::filesystem::create_symlink(file_, chained);
    ASSERT_TRUE(Hive(chained).set(kKey, "Module", RegistryValue::text("kiv.class.8")).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(chained));
    EXPECT_EQ(target.get(kKey, "Module"), RegistryValue::text("kiv.class.8"));

    std::filesystem::path looping = folder_.path() / "looping.hive";
    // A link to itself never reaches a file, so following it has to end with an error.
    std::filesystem::create_symlink(looping, looping);
    EXPECT_EQ(Hive(looping).set(kKey, "Module", RegistryValue::integer(1)).code(), RegistryError::io);
    EXPECT_TRUE(std::filesystem::is_symlink(looping));
}

TEST(HiveLocations, FollowTheInstallFolderAndTheUsersConfigFolder) {
    EXPECT_EQ(machine_hive_file("/opt/t"), "/opt/t/kernel/registry/machine.hive");
    EXPECT_EQ(classes_hive_file("/opt/t"), "/opt/t/kernel/registry/classes.hive");

    testing::TempFolder folder;
    // Only the folders are made; hivetool and x.so need not exist for the install folder to be
    // worked out from their paths.
    std::filesystem::create_directories(folder.path() / "kernel" / "bin");
    std::filesystem::create_directories(folder.path() / "controls" / "deep");
    EXPECT_EQ(install_folder_of(folder.path() / "kernel" / "bin" / "hivetool"), folder.path());
    EXPECT_EQ(install_folder_of(folder.path() / "controls" / "deep" / "x.so"), folder.path());
    EXPECT_EQ(install_folder_of("/proc/self/status"), std::filesystem::path());

    // Two different folders, so the result shows which variable it came from. XDG_CONFIG_HOME goes
    // before HOME when both are usable.
    std::string home = (folder.path() / "home").string(), config = (folder.path() / "config").string();
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(user_hive_file(), folder.path() / "config" / "tarvelon" / "user.hive");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // only an absolute folder counts
    EXPECT_EQ(user_hive_file(), folder.path() / "home" / ".config" / "tarvelon" / "user.hive");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(user_hive_file(), folder.path() / "home" / ".config" / "tarvelon" / "user.hive");
}

}  // namespace
}  // namespace platform
