// The login's model on a scratch install folder: what each kind of login makes and records, refused names,
// and failures that leave the users document and the registry as they were.
#include "personification.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "file_text.h"
#include "temp_folder.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

// Gives each test its own install folder with an empty users folder and a lesson-plan template,
// and a Personification over fresh settings. The tests write users.xml themselves.
class Login : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(users_);
        fs::create_directories(install_ / "kernel" / "templates");
        std::ofstream(install_ / "kernel" / "templates" / "TLessonPlaning.doc") << "form";
        // Each text is its own key plus " %s", so a message made without an argument keeps the
        // "%s" and a formatted one shows the path in its place.
        for (const char* key :
             {"erLoadFile", "erEmptyPerson", "erValidXmlStr", "erXmlDoc", "erCreateDirectory"})
            texts_.Store(key, std::string(key) + " %s");
        // The leading separator has to be trimmed: joined as it is, "/users/teachers" would
        // replace the install folder in the path.
        login_.SetUsersFolder("\\users\\teachers\\", "class_");
    }

    void write_users(const std::string& xml) { std::ofstream(users_ / "users.xml") << xml; }

    // Every path below the users folder, relative to it.
    std::set<std::string> tree() const {
        std::set<std::string> paths;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(users_))
            paths.insert(fs::relative(entry.path(), users_).string());
        return paths;
    }

    // Members are built in this order: the paths need folder_, and login_ keeps references to
    // settings_ and texts_, which must therefore come before it and outlive it.
    platform::testing::TempFolder folder_;
    fs::path install_ = folder_.path() / "install";
    fs::path users_ = install_ / "users" / "teachers";
    CModuleSettings settings_{install_, platform::Hive(folder_.path() / "user.hive")};
    LanguageStrings texts_;
    Personification login_{install_, settings_, texts_};
};

// Eleven paths: five for the user's folder, its form, blessons and two stylesheets, and two for
// each of three grades. The class folder is not among them, so a caller that expects it adds it.
std::set<std::string> user_files(const std::string& user_folder) {
    std::set<std::string> paths = {user_folder, user_folder + "/LessonPlaning.doc", user_folder + "/blessons",
                                   user_folder + "/blessons/lesson.xslt",
                                   user_folder + "/blessons/lestoc.xslt"};
    for (const char* grade : {"7", "8", "9"}) {
        paths.insert(user_folder + "/blessons/class_" + grade);
        paths.insert(user_folder + "/blessons/class_" + grade + "/toc.xml");
    }
    return paths;
}

TEST_F(Login, ANewClassAndUserMakeEveryFolderAndFile) {
    write_users("<users><last class=''/></users>");
    ASSERT_TRUE(login_.Load(nullptr));
    // There is no class yet, so even the empty last class matches nothing.
    EXPECT_EQ(login_.LastClassIndex(), -1);
    LoginOutcome outcome = login_.Login("  7-А ", " Олена Коваль ");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_TRUE(login_.IsNewUser());

    std::set<std::string> expected = user_files("7-А/Олена Коваль");
    expected.insert({"users.xml", "7-А"});
    EXPECT_EQ(tree(), expected);
    EXPECT_EQ(platform::testing::read_file_text(users_ / "7-А/Олена Коваль/LessonPlaning.doc"), "form");
    EXPECT_NE(platform::testing::read_file_text(users_ / "7-А/Олена Коваль/blessons/lesson.xslt")
                  .find("<xsl:include href=\"../../../../../kernel/data/lang/ua/lessonLang.xslt\"/>"),
              std::string::npos);
    EXPECT_NE(platform::testing::read_file_text(users_ / "7-А/Олена Коваль/blessons/lestoc.xslt")
                  .find("<xsl:include href=\"../../../../../kernel/data/common/topicbase.xslt\"/>"),
              std::string::npos);
    EXPECT_EQ(
        platform::testing::read_file_text(users_ / "7-А/Олена Коваль/blessons/class_8/toc.xml"),
        "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"../lestoc.xslt\"?>\n<TOC/>\n");

    // The document and the registry hold the choice.
    ASSERT_TRUE(login_.Load(nullptr));
    // The document was read again just before, so this checks what was saved and not only what was
    // in memory.
    EXPECT_EQ(login_.Classes(), std::vector<std::string>{"7-А"});
    EXPECT_EQ(login_.Users(0), std::vector<std::string>{"Олена Коваль"});
    EXPECT_EQ(login_.LastClassIndex(), 0);
    EXPECT_EQ(login_.LastUserIndex(0), 0);
    EXPECT_EQ(settings_.IsUserPersonified(), 1);
    EXPECT_EQ(settings_.GetUserClass(), "7-А");
    EXPECT_EQ(settings_.GetUserName(), "Олена Коваль");
}

TEST_F(Login, AnExistingClassWithANewUserMakesOnlyTheUsersFolders) {
    write_users(
        "<users><last class='8-Б'/><class name='7-А' last=''/><class name='8-Б' last='Іван'><user "
        "name='Іван'/>"
        "</class></users>");
    ASSERT_TRUE(login_.Load(nullptr));
    ASSERT_TRUE(login_.Login("8-Б", "Іван").ok);  // the existing user's folders are made when missing
    std::set<std::string> before = tree();

    ASSERT_TRUE(login_.Login("8-Б", "Марта").ok);
    EXPECT_TRUE(login_.IsNewUser());
    std::set<std::string> made;
    // Only what the second login added is left, so the class folder, which was there before, must
    // not show up.
    for (const std::string& path : tree())
        if (!before.contains(path)) made.insert(path);
    EXPECT_EQ(made, user_files("8-Б/Марта"));

    ASSERT_TRUE(login_.Load(nullptr));
    EXPECT_EQ(login_.Users(1), (std::vector<std::string>{"Іван", "Марта"}));
    // Марта was added after Іван and is now the class's last user, hence position 1.
    EXPECT_EQ(login_.LastUserIndex(1), 1);
}

TEST_F(Login, AnExistingUserMakesNothingAndRecordsTheChoice) {
    write_users(
        "<users><last class='7-А'/><class name='7-А' last='Ян'><user name='Ян'/><user name='Яна'/></class>"
        "<class name='9' last=''/></users>");
    ASSERT_TRUE(login_.Load(nullptr));
    ASSERT_TRUE(login_.Login("7-А", "Яна").ok);
    std::set<std::string> before = tree();
    // Content other than the table of contents a login writes, so replacing the file would show.
    std::ofstream(users_ / "7-А/Яна/blessons/class_7/toc.xml") << "<TOC><LESSON/></TOC>";

    // The name is already known in class 7-А but new in class 9, so IsNewUser becomes true here
    // and the next login has to turn it back to false.
    ASSERT_TRUE(login_.Login("9", "Ян").ok);  // a new user of another class, for `last`
    ASSERT_TRUE(login_.Login("7-А", "Яна").ok);
    EXPECT_FALSE(login_.IsNewUser());
    EXPECT_EQ(platform::testing::read_file_text(users_ / "7-А/Яна/blessons/class_7/toc.xml"),
              "<TOC><LESSON/></TOC>");
    ASSERT_TRUE(login_.Load(nullptr));
    EXPECT_EQ(login_.LastClassIndex(), 0);
    // "Ян" stands first but does not begin with "Яна", so the search goes on to the second user.
    EXPECT_EQ(login_.Users(0)[login_.LastUserIndex(0)], "Яна");
}

TEST_F(Login, RefusedNamesChangeNothing) {
    write_users("<users><last class=''/></users>");
    ASSERT_TRUE(login_.Load(nullptr));
    // Blanks alone are trimmed to nothing and count as empty; the tab in "a\tb" is inside the
    // name, so trimming leaves it and the check refuses it.
    struct Case {
        const char* class_text;
        const char* user;
        const char* message;
    } cases[] = {
        {"   ", "Іван", "erEmptyPerson %s"}, {"7", "", "erEmptyPerson %s"},
        {"7", "a/b", "erValidXmlStr %s"},    {"7", "a@b", "erValidXmlStr %s"},
        {"7<", "Іван", "erValidXmlStr %s"},  {"7", "O'Neil", "erValidXmlStr %s"},
        {"..", "Іван", "erValidXmlStr %s"},  {"7", "a\\b", "erValidXmlStr %s"},
        {"7", "Ян\xFF", "erValidXmlStr %s"}, {"7", "a\tb", "erValidXmlStr %s"},
    };
    for (const Case& c : cases) {
        LoginOutcome outcome = login_.Login(c.class_text, c.user);
        EXPECT_FALSE(outcome.ok) << c.class_text << "/" << c.user;
        EXPECT_EQ(outcome.message, c.message) << c.class_text << "/" << c.user;
    }
    EXPECT_EQ(tree(), std::set<std::string>{"users.xml"});
    EXPECT_EQ(settings_.IsUserPersonified(), 0);
    // Ґ is U+0490, just past the excluded marks that end at U+0489, and ë is in the Latin-1 range.
    EXPECT_TRUE(IsValidLoginName("Ґалина Їжак-Єрмоленко_2"));
    EXPECT_TRUE(IsValidLoginName("Zoë"));
}

TEST_F(Login, AFolderThatCannotBeMadeSavesNothing) {
    const std::string original = "<users><last class=''/></users>";
    write_users(original);
    // create_directory cannot make a folder where a file has the same name, so the first folder of
    // the login fails.
    std::ofstream(users_ / "7") << "a file where the class folder goes";
    ASSERT_TRUE(login_.Load(nullptr));
    LoginOutcome outcome = login_.Login("7", "Ян");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "erCreateDirectory " + (users_ / "7").string());
    EXPECT_EQ(platform::testing::read_file_text(users_ / "users.xml"), original);
    EXPECT_EQ(settings_.IsUserPersonified(), 0);
    // The class added in memory is gone, because the failure loaded the saved document again.
    EXPECT_EQ(login_.Classes(), std::vector<std::string>{});
}

TEST_F(Login, AMissingOrBrokenUsersDocumentFailsToLoad) {
    for (const char* content : {"", "<users><class name='7'>"}) {
        // In the first round there is nothing to remove, which is no error; the empty content then
        // stands for a missing file.
        fs::remove(users_ / "users.xml");
        if (*content != '\0') write_users(content);
        std::string message;
        EXPECT_FALSE(login_.Load(&message)) << content;
        EXPECT_EQ(message, "erLoadFile " + (users_ / "users.xml").string());
        EXPECT_TRUE(login_.Classes().empty());
    }
}

}  // namespace
}  // namespace framework
