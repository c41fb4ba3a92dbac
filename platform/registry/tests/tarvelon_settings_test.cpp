// The shared settings read as the programs expect: defaults for missing or empty values, one-byte flags,
// and the roles written together.
#include "tarvelon_settings.h"

#include <gtest/gtest.h>

#include "class_keys.h"
#include "temp_folder.h"

namespace platform {
namespace {

// The settings work on the same two hives the tests hold, so a test can store a raw value and read
// it through settings_, or write through settings_ and look at the raw value. The hives are
// declared first because settings_ is built from them.
class Settings : public ::testing::Test {
  protected:
    // A failed ASSERT leaves only this helper, not the test that called it; the failure is still
    // reported.
    void store(Hive& hive, const char* name, const RegistryValue& value) {
        ASSERT_TRUE(hive.set(kTarvelonKey, name, value).ok());
    }

    testing::TempFolder folder_;
    Hive machine_{machine_hive_file(folder_.path())};
    // The folders config and tarvelon do not exist in the fresh folder, so the first write must
    // create them.
    Hive user_{folder_.path() / "config" / "tarvelon" / "user.hive"};
    TarvelonSettings settings_{machine_, user_};
};

// Nothing has been stored, and neither hive file exists yet. Only the module and the class name
// have a default that is not empty or zero.
TEST_F(Settings, MissingValuesGiveTheirDefaults) {
    EXPECT_EQ(settings_.install_path(), "");
    EXPECT_EQ(settings_.module(), "kiv.class.7");
    EXPECT_EQ(settings_.class_name(), "class_7");
    EXPECT_EQ(settings_.user_class(), "");
    EXPECT_EQ(settings_.user_name(), "");
    EXPECT_EQ(settings_.teacher_host(), "");
    EXPECT_EQ(settings_.user_personified(), 0);
    EXPECT_EQ(settings_.i_am_teacher(), 0);
}

TEST_F(Settings, TextsReadAsAFixedBufferTakesThem) {
    // A row pairs a stored value with the getter that should read it. Rows are not cleared between
    // cases, so the later ones for Module also show that a value which does not fit falls back to
    // the default and not to the text before it. The length 5 given with "Ann\0a" is needed to
    // keep the bytes after the zero.
    struct Case {
        const char* what;
        const char* name;
        RegistryValue stored;
        std::string (TarvelonSettings::*read)() const;
        std::string expected;
    } cases[] = {
        {"a value with no bytes counts as missing", "Module", RegistryValue::binary(""),
         &TarvelonSettings::module, "kiv.class.7"},
        {"no bytes for Class too", "Class", RegistryValue::binary(""), &TarvelonSettings::class_name,
         "class_7"},
        {"an empty text is a text", "Module", RegistryValue::text(""), &TarvelonSettings::module, ""},
        {"a text ends at its first zero byte", "userName", RegistryValue::text(std::string("Ann\0a", 5)),
         &TarvelonSettings::user_name, "Ann"},
        {"a text of 1023 bytes fits with its zero", "userClass", RegistryValue::text(std::string(1023, 'c')),
         &TarvelonSettings::user_class, std::string(1023, 'c')},
        {"a text of 1024 bytes does not", "Module", RegistryValue::text(std::string(1024, 'm')),
         &TarvelonSettings::module, "kiv.class.7"},
        {"a host of 1024 bytes fits without a zero", "TeacherHost",
         RegistryValue::text(std::string(1024, 'h')), &TarvelonSettings::teacher_host,
         std::string(1024, 'h')},
        {"an integer is no text", "Module", RegistryValue::integer(8), &TarvelonSettings::module,
         "kiv.class.7"},
        {"Cyrillic text", "userName", RegistryValue::text("Богдана"), &TarvelonSettings::user_name,
         "Богдана"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(user_, c.name, c.stored);
        // The getter is called through its member pointer, so one loop serves getters of different
        // values.
        EXPECT_EQ((settings_.*c.read)(), c.expected);
    }
}

TEST_F(Settings, InstallPathOfFiveHundredElevenBytesCountsAsMissing) {
    // The folder has 1 + 509 + 1 = 511 bytes. Without its first slash it has 510, the longest that
    // still leaves room for the zero.
    std::string folder = "/" + std::string(509, 'p') + "/";
    ASSERT_TRUE(settings_.set_install_path(folder.substr(1)).ok());
    EXPECT_EQ(settings_.install_path(), folder.substr(1));  // 510 bytes and the zero fill 511
    ASSERT_TRUE(settings_.set_install_path(folder).ok());
    EXPECT_EQ(settings_.install_path(), "");
    // The long path was written whole and without an error; only reading it back through the
    // settings treats it as missing.
    EXPECT_EQ(machine_.get(kTarvelonKey, "InstallPath"), RegistryValue::text(folder));
}

TEST_F(Settings, FlagsAreSingleBytes) {
    // Only a binary value of exactly one byte is a flag, and its byte comes back unchanged: 7
    // stays 7 and is not turned into 1. Two bytes, an integer 1 and the text "1" all read as 0.
    const struct {
        RegistryValue stored;
        std::uint8_t expected;
    } cases[] = {
        {RegistryValue::binary("\x01"), 1}, {RegistryValue::binary("\x07"), 7},
        {RegistryValue::binary(""), 0},     {RegistryValue::binary("\x01\x01"), 0},
        {RegistryValue::integer(1), 0},     {RegistryValue::text("1"), 0},
    };
    for (const auto& c : cases) {
        store(user_, "userPersonified", c.stored);
        // A failure prints the number of the stored type, since the table has no names for its
        // rows.
        EXPECT_EQ(settings_.user_personified(), c.expected) << static_cast<int>(c.stored.type());
    }
}

TEST_F(Settings, WritesReachTheUserHive) {
    ASSERT_TRUE(settings_.set_user("7-А", "Олександр").ok());
    ASSERT_TRUE(settings_.set_module("kiv.class.9").ok());
    ASSERT_TRUE(settings_.set_class("class_9").ok());
    EXPECT_EQ(settings_.user_class(), "7-А");
    EXPECT_EQ(settings_.user_name(), "Олександр");
    EXPECT_EQ(settings_.module(), "kiv.class.9");
    EXPECT_EQ(settings_.class_name(), "class_9");
    // Reading the hive directly shows where the value went and with which type, which the getter
    // alone would not.
    EXPECT_EQ(user_.get(kTarvelonKey, "Module"), RegistryValue::text("kiv.class.9"));

    // The teacher role sets both flags. The pupil role clears only the teacher flag and leaves the
    // user personified, so going from one role to the other keeps that flag at 1.
    ASSERT_TRUE(settings_.set_teacher().ok());
    EXPECT_EQ(settings_.i_am_teacher(), 1);
    EXPECT_EQ(settings_.user_personified(), 1);
    ASSERT_TRUE(settings_.set_pupil().ok());
    EXPECT_EQ(settings_.i_am_teacher(), 0);
    EXPECT_EQ(settings_.user_personified(), 1);
    ASSERT_TRUE(settings_.set_user_personified(0).ok());
    // Clearing the flag stores a zero byte and does not remove the value. The string is built by
    // count because a plain literal would end before its zero.
    EXPECT_EQ(user_.get(kTarvelonKey, "userPersonified"), RegistryValue::binary(std::string(1, '\0')));
    EXPECT_FALSE(std::filesystem::exists(machine_.file()));  // the user's values never touch the machine hive
}

TEST_F(Settings, TeacherHostIsKeptByItsLength) {
    ASSERT_TRUE(settings_.set_teacher_host("192.168.1.10").ok());
    EXPECT_EQ(settings_.teacher_host(), "192.168.1.10");
    EXPECT_EQ(user_.get(kTarvelonKey, "TeacherHost"), RegistryValue::text("192.168.1.10"));
    ASSERT_TRUE(settings_.set_teacher_host("").ok());
    EXPECT_EQ(settings_.teacher_host(), "");
    // An empty host is stored as a binary value with no bytes, not as an empty text, though both
    // the stored form and a missing value read back as "".
    EXPECT_EQ(user_.get(kTarvelonKey, "TeacherHost"), RegistryValue::binary(""));
}

// The tree is built in memory, without a hive file. It holds a versioned program id with its class
// id, an unversioned one that only names the current version, and one whose class id has the wrong
// type.
TEST(ClassKeys, ProgIdsLeadToTheirServersFile) {
    const std::string clsid = "{0D634130-40E4-4171-8680-1A01A866C5A0}";
    HiveTree classes;
    ASSERT_TRUE(classes.set("Tarvelon.Control.1\\CLSID", "", RegistryValue::text(clsid)).ok());
    ASSERT_TRUE(classes.set("Tarvelon.Control\\CurVer", "", RegistryValue::text("Tarvelon.Control.1")).ok());
    ASSERT_TRUE(classes.set("CLSID\\" + clsid + "\\InprocServer32", "", RegistryValue::text("/i/x.so")).ok());
    ASSERT_TRUE(classes.set("Tarvelon.Odd\\CLSID", "", RegistryValue::integer(1)).ok());

    EXPECT_EQ(clsid_of_progid(classes, "Tarvelon.Control.1"), clsid);
    // This id has no CLSID key of its own: the lookup goes through CurVer to Tarvelon.Control.1
    // and takes the class id there, ignoring case on the way.
    EXPECT_EQ(clsid_of_progid(classes, "tarvelon.control"), clsid);
    EXPECT_EQ(clsid_of_progid(classes, "Tarvelon.Missing"), std::nullopt);
    // An integer where the class id should be gives no result, the same as a missing program id.
    EXPECT_EQ(clsid_of_progid(classes, "Tarvelon.Odd"), std::nullopt);
    EXPECT_EQ(inproc_server_file(classes, "{0d634130-40e4-4171-8680-1a01a866c5a0}"), "/i/x.so");
    EXPECT_EQ(inproc_server_file(classes, "{00000000-0000-0000-0000-000000000000}"), std::nullopt);
    EXPECT_EQ(inproc_server_key(clsid), "CLSID\\" + clsid + "\\InprocServer32");
}

}  // namespace
}  // namespace platform
