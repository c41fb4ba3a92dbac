// The module settings over real hive files: defaults, the grade module, the roles, paths, help and brushes.
#include "module_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "paths.h"
#include "temp_folder.h"

namespace framework {
namespace {

// The order of the members matters: the install folder and the hive are built from `folder_`, and
// `settings_` comes last because it keeps a reference to `messages_` and its opener uses `opened_`
// and `browser_starts_`.
class ModuleSettings : public ::testing::Test {
  protected:
    // Writes straight into the hive instead of through the setters, so a test can plant any type
    // of value, such as a binary one. A failed ASSERT here ends only this helper, not the test
    // that called it.
    void store(const char* name, const platform::RegistryValue& value) {
        ASSERT_TRUE(user_.set(platform::kTarvelonKey, name, value).ok());
    }

    // A file of that name in the install folder's help folder.
    void place_help(const char* name) {
        std::filesystem::path document = install_ / "kernel" / "doc" / name;
        // The folders above the document may not exist yet, and an output stream does not create
        // them.
        std::filesystem::create_directories(document.parent_path());
        std::ofstream(document) << "<html></html>";
    }

    platform::testing::TempFolder folder_;
    // A blank and Cyrillic letters, which the browser's URL must carry.
    std::filesystem::path install_ = folder_.path() / "Тарвелон 1";
    platform::Hive user_{folder_.path() / "config" / "user.hive"};
    CollectingMessageSink messages_;
    // The URLs handed to the opener, in call order; no real browser is started by the fixture's
    // settings.
    std::vector<std::string> opened_;
    // Read at the moment of each call, so a test can change it after `settings_` has been built.
    bool browser_starts_ = true;
    // The "%s" in each text is where the document's path is expected, which lets the tests compare
    // whole messages.
    LanguageStrings help_texts_ = [] {
        LanguageStrings texts;
        texts.Store("erHelpMissing", "missing: %s");
        texts.Store("erHelpOpen", "no browser: %s");
        return texts;
    }();
    CModuleSettings settings_{install_, user_, messages_, [this](const std::string& url) {
                                  opened_.push_back(url);
                                  return browser_starts_;
                              }};
};

TEST_F(ModuleSettings, ModuleIsOneOfTheGradeFoldersOrTheFirst) {
    struct Case {
        const char* what;
        std::optional<platform::RegistryValue> stored;
        std::string expected;
    } cases[] = {
        {"missing", std::nullopt, "kiv.class.7"},
        {"stored with no bytes", platform::RegistryValue::binary(""), "kiv.class.7"},
        {"an empty text", platform::RegistryValue::text(""), "kiv.class.7"},
        {"a grade folder", platform::RegistryValue::text("kiv.class.9"), "kiv.class.9"},
        {"a folder outside", platform::RegistryValue::text("../../etc"), "kiv.class.7"},
        {"another folder", platform::RegistryValue::text("kiv.class.10"), "kiv.class.7"},
    };
    for (const Case& c : cases) {
        // All cases share one hive and nothing deletes a value, so the case that stores nothing
        // must stay first. Each later case overwrites the value of the one before.
        if (c.stored) store("Module", *c.stored);
        EXPECT_EQ(settings_.GetModule(), c.expected) << c.what;
        // The path must follow the same fallback: "../../etc" has to end in "modules/kiv.class.7/"
        // and not leave the modules folder.
        EXPECT_EQ(settings_.GetModulePath(), settings_.GetInstallPath() + "modules/" + c.expected + "/")
            << c.what;
    }
}

TEST_F(ModuleSettings, MissingValuesGiveTheirDefaultsAndWritesReadBack) {
    EXPECT_EQ(settings_.GetClass(), "class_7");
    EXPECT_EQ(settings_.GetUserName(), "");
    EXPECT_EQ(settings_.IsUserPersonified(), 0);
    EXPECT_EQ(settings_.IsTeacher(), 0);

    // The values differ from the defaults, so reading them back below cannot succeed by falling
    // back: "kiv.class.8" is not the first grade and "class_8" is not "class_7".
    EXPECT_TRUE(settings_.SetModule("kiv.class.8"));
    EXPECT_TRUE(settings_.SetClass("class_8"));
    EXPECT_TRUE(settings_.SetUser("7-А", "Богдана"));
    EXPECT_TRUE(settings_.SetTeacherHost("192.168.1.5"));
    // A second object over the same hive sees every value: nothing is cached.
    CModuleSettings other(install_, user_, messages_);
    EXPECT_EQ(other.GetModule(), "kiv.class.8");
    EXPECT_EQ(other.GetClass(), "class_8");
    EXPECT_EQ(other.GetUserClass(), "7-А");
    EXPECT_EQ(other.GetUserName(), "Богдана");
    EXPECT_EQ(other.GetTeacherHost(), "192.168.1.5");
}

// A user hive that cannot be read loses the grade stored in it: the user is told, once, where and why.
TEST_F(ModuleSettings, AnUnreadableUserHiveIsToldOnceWithItsFileAndReason) {
    store("Module", platform::RegistryValue::text("kiv.class.9"));
    // Shows that the stored grade is read while the hive is intact, so the later "kiv.class.7" can
    // come only from the damage.
    ASSERT_EQ(settings_.GetModule(), "kiv.class.9");
    // Replaces the hive with a file whose last text lacks its closing quote. It still names grade
    // 9, yet that grade must not be used.
    std::ofstream(user_.file(), std::ios::trunc)
        << "[SOFTWARE\\Quarnel\\Tarvelon]\n\"Module\" = text \"kiv.class.9\n";
    EXPECT_EQ(settings_.GetModule(), "kiv.class.7");
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_NE(messages_.messages[0].find(user_.file().string()), std::string::npos) << messages_.messages[0];
    EXPECT_NE(messages_.messages[0].find("corrupt hive"), std::string::npos) << messages_.messages[0];
    // The hive is still damaged, so the fallback must repeat while the message count stays at one.
    EXPECT_EQ(settings_.GetModule(), "kiv.class.7");
    EXPECT_EQ(messages_.messages.size(), 1u);
}

TEST_F(ModuleSettings, RolesSetBothFlags) {
    ASSERT_TRUE(settings_.SetTeacher());
    EXPECT_EQ(settings_.IsTeacher(), 1);
    EXPECT_EQ(settings_.IsUserPersonified(), 1);

    // SetTeacher has left this flag at 1. Clearing it first makes sure that the 1 read below was
    // written by SetPupil and not left over.
    ASSERT_TRUE(settings_.SetUserPersonified(0));
    ASSERT_TRUE(settings_.SetPupil());
    EXPECT_EQ(settings_.IsTeacher(), 0);
    EXPECT_EQ(settings_.IsUserPersonified(), 1);
}

TEST_F(ModuleSettings, LanguageFilesByProgramKind) {
    const std::string install = settings_.GetInstallPath();
    EXPECT_EQ(install, install_.string() + "/");
    EXPECT_EQ(settings_.GetLanguageFile(kCalcdesk), install + "kernel/data/lang/ua/solver.lng");
    EXPECT_EQ(settings_.GetLanguageFile(kClassdesk), install + "kernel/data/lang/ua/classdesk.lng");
    EXPECT_TRUE(messages_.messages.empty());

    // 0 and 6 lie just outside the program numbers 1 to 5. Each gives an empty path and one
    // message in the settings' own sink, hence two equal messages below.
    EXPECT_EQ(settings_.GetLanguageFile(6), "");
    EXPECT_EQ(settings_.GetLanguageFile(0), "");
    EXPECT_EQ(messages_.messages, (std::vector<std::string>{"Unknown constant", "Unknown constant"}));
}

TEST_F(ModuleSettings, HelpOfEachKindOpensItsHtmlDocumentInTheBrowser) {
    const struct {
        int kind;
        const char* document;  // nullptr: no help
    } cases[] = {
        {kStepdesk, "hStepdeskEnv.html"},
        {kPlotdesk, "hGraphEnv.html"},
        {kCalcdesk, "hSolver.html"},
        {kPlandesk, "hPlandesk.html"},
        {kClassdesk, "hClassdesk.html"},
        {0, nullptr},
        {6, nullptr},
    };
    // Every document is placed before the first call, so a kind that opened another kind's page
    // would show as a wrong URL and not as a missing file.
    for (const auto& c : cases)
        if (c.document != nullptr) place_help(c.document);
    // The install folder's name as percent-encoded UTF-8 bytes: "Т" becomes %D0%A2 and the blank
    // %20. The temporary folder's own path is inserted as it is, so it must hold only characters
    // that a URL leaves unchanged.
    const std::string folder = "file://" + folder_.path().string() +
                               "/%D0%A2%D0%B0%D1%80%D0%B2%D0%B5%D0%BB%D0%BE%D0%BD%201/kernel/doc/";
    for (const auto& c : cases) {
        opened_.clear();
        settings_.OpenHelp(c.kind, help_texts_, messages_);
        EXPECT_EQ(opened_,
                  c.document ? std::vector<std::string>{folder + c.document} : std::vector<std::string>{})
            << c.kind;
    }
    // Unknown kinds stay silent here, unlike in GetLanguageFile.
    EXPECT_EQ(messages_.messages, std::vector<std::string>{});
}

TEST_F(ModuleSettings, HelpThatCannotBeShownIsToldWithTheDocumentsPath) {
    const std::string document = (install_ / "kernel" / "doc" / "hSolver.html").string();
    const struct {
        const char* what;
        bool placed;            // the document is a file
        bool placed_as_folder;  // a folder has its name
        bool browser_starts;
        std::vector<std::string> opened;
        std::string message;
    } cases[] = {
        {"missing", false, false, true, {}, "missing: " + document},
        {"a folder", false, true, true, {}, "missing: " + document},
        {"no browser", true, false, false, {platform::file_url(document)}, "no browser: " + document},
    };
    for (const auto& c : cases) {
        // Each case starts from nothing. Otherwise the folder named "hSolver.html" from the second
        // case would stand where the third case has to write its file.
        std::filesystem::remove_all(install_);
        if (c.placed) place_help("hSolver.html");
        if (c.placed_as_folder) std::filesystem::create_directories(document);
        browser_starts_ = c.browser_starts;
        opened_.clear();
        // The program's own sink, not the settings' one, tells the user.
        CollectingMessageSink program_messages;
        settings_.OpenHelp(kCalcdesk, help_texts_, program_messages);
        // The first two cases must not reach the opener at all, while the third passes it the URL
        // and is then refused.
        EXPECT_EQ(opened_, c.opened) << c.what;
        EXPECT_EQ(program_messages.messages, std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(messages_.messages, std::vector<std::string>{}) << c.what;
    }
}

// With no install folder the module path becomes a relative one, since GetInstallPath adds no "/"
// of its own.
TEST(InstallPath, EmptyWithoutAnInstallFolder) {
    platform::testing::TempFolder folder;
    CModuleSettings settings({}, platform::Hive(folder.path() / "user.hive"));
    EXPECT_EQ(settings.GetInstallPath(), "");
    EXPECT_EQ(settings.GetModulePath(), "modules/kiv.class.7/");
}

// The Cyrillic case checks that folding keeps byte positions: "/home/вчитель/" has 6 + 14 + 1 = 21
// bytes, and the rest is cut from the unfolded path at 21, so its case survives. The last case has
// the base twice and loses only the first, leaving "a/b/c".
TEST(RelativePath, TheRestBehindTheBaseWithSlashes) {
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
    } cases[] = {
        {"C:\\X\\Kernel\\Data\\f.xml", "c:\\x\\", "Kernel/Data/f.xml"},
        {"C:\\X\\Kernel\\Data\\f.xml", "d:\\y\\", ""},
        {"C:\\X\\Kernel\\f.xml", "", "C:/X/Kernel/f.xml"},
        {"/opt/tarvelon/Kernel/f.xml", "/OPT/Tarvelon/", "Kernel/f.xml"},
        {"/home/ВЧИТЕЛЬ/уроки/1.xml", "/home/вчитель/", "уроки/1.xml"},
        {"a/b/a/b/c", "A/B/", "a/b/c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRelativePath(c.path, c.base), c.expected) << c.path << " | " << c.base;
}

TEST(Colors, KindsZeroAndTwoShareAColourNotABrush) {
    EXPECT_EQ(CModuleSettings::GetColor(0), wxColour(214, 224, 234));
    EXPECT_EQ(CModuleSettings::GetColor(2), CModuleSettings::GetColor(0));
    EXPECT_EQ(CModuleSettings::GetColor(1), wxColour(159, 180, 198));
    EXPECT_EQ(CModuleSettings::GetColor(3), wxColour(173, 191, 191));
    EXPECT_EQ(CModuleSettings::GetColor(4), wxColour(128, 128, 128));
    EXPECT_EQ(CModuleSettings::GetColor(5), *wxBLACK);
    // A negative kind takes the default branch, just as one past the table does.
    EXPECT_EQ(CModuleSettings::GetColor(-1), *wxBLACK);

    platform::testing::TempFolder folder;
    CModuleSettings settings({}, platform::Hive(folder.path() / "user.hive"));
    const wxBrush* light = settings.GetBrush(0);
    ASSERT_NE(light, nullptr);
    // The same address again shows that the brush is kept and not made anew.
    EXPECT_EQ(settings.GetBrush(0), light);
    ASSERT_NE(settings.GetBrush(2), nullptr);
    // Addresses are compared, not colours, because the two brushes look the same.
    EXPECT_NE(settings.GetBrush(2), light);
    EXPECT_EQ(settings.GetBrush(1)->GetColour(), CModuleSettings::GetColor(1));
    EXPECT_EQ(settings.GetBrush(3), nullptr);
}

TEST(Instance, ReleaseGivesAFreshObject) {
    CModuleSettings* first = CModuleSettings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CModuleSettings::Instance(), first);
    EXPECT_EQ(first->m_nGridCell, 20);
    CModuleSettings::Release();
    // `first` was deleted by Release and must not be used here. Its address is not compared
    // either, since a new object may be given the same memory.
    EXPECT_NE(CModuleSettings::Instance(), nullptr);
    // Leaves no process-wide object behind for tests that run later in this process.
    CModuleSettings::Release();
}

}  // namespace
}  // namespace framework
