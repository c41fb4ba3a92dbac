// hivetool as an installation and a person use it: typed values in and out, and servers registered into the
// classes hive of their install folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "class_keys.h"
#include "registry.h"
#include "temp_folder.h"

namespace platform {
namespace {

// The exit status is -1 when the tool could not be started or did not end by exiting; the output
// holds its standard output and its error messages in one string.
struct Outcome {
    int code;
    std::string output;
};

// Between single quotes a shell takes every character as it stands, so key paths keep their
// backslashes. Only a single quote needs care: it closes the quoting, adds an escaped quote and
// opens it again, turning it's into 'it'\''s'. An empty word becomes '', which still counts as an
// argument.
std::string shell_quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

Outcome hivetool(const std::vector<std::string>& args) {
    std::string command = HIVETOOL;
    for (const std::string& arg : args) command += " " + shell_quote(arg);
    // Standard error joins the pipe because the refusals are checked by their message as well as
    // by their code.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // pclose gives a wait status, not an exit code, so it must be unpacked before it is compared.
    // The -1 of a failed popen does not read as a normal exit and ends as code -1.
    int status = pipe != nullptr ? ::pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Each test gets its own empty install folder and the path of a hive file that does not exist yet,
// so a test can also check that nothing was written.
class Hivetool : public ::testing::Test {
  protected:
    Hivetool() { std::filesystem::create_directories(install_ / "kernel" / "bin"); }

    // Members are built in the order they are declared: folder_ must stay before the two paths
    // made from it.
    testing::TempFolder folder_;
    std::filesystem::path install_ = folder_.path() / "install";
    std::string hive_ = (folder_.path() / "test.hive").string();
};

TEST_F(Hivetool, SetsGetsAndDeletesTypedValues) {
    // An empty binary value prints its type alone, with no space after it. 4294967295 is the
    // largest unsigned 32-bit number, which a signed reading would show as -1.
    const struct {
        const char* type;
        const char* data;
        const char* shown;
    } cases[] = {
        {"text", "Вчитель 7-Б", "text \"Вчитель 7-Б\""},
        {"binary", "01 ff", "binary 01 ff"},
        {"binary", "", "binary"},
        {"integer", "4294967295", "integer 4294967295"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // Every case overwrites the same value, also with another type. It is written as A\B and
        // value but read as a\b and VALUE, so lookups must ignore case.
        ASSERT_EQ(hivetool({"set", "--type", c.type, hive_, "A\\B", "value", c.data}).code, 0);
        Outcome got = hivetool({"get", hive_, "a\\b", "VALUE"});
        EXPECT_EQ(got.code, 0);
        EXPECT_EQ(got.output, std::string(c.shown) + "\n");
    }
    EXPECT_EQ(hivetool({"set", hive_, "A\\B", "", "default"}).code, 0);  // text unless told
    EXPECT_EQ(Hive(hive_).get("A\\B", ""), RegistryValue::text("default"));

    // With a value name, delete removes that value alone; without one it removes the key and what
    // lies below it, here A together with A\B. Deleting what is already gone gives 1.
    EXPECT_EQ(hivetool({"delete", hive_, "A\\B", "value"}).code, 0);
    EXPECT_EQ(hivetool({"get", hive_, "A\\B", "value"}).code, 1);
    EXPECT_EQ(hivetool({"delete", hive_, "A"}).code, 0);
    EXPECT_FALSE(Hive(hive_).has_key("A"));
    EXPECT_EQ(hivetool({"delete", hive_, "A"}).code, 1);
}

TEST_F(Hivetool, RefusesWhatItCannotDo) {
    // Code 2 marks a command line that is wrong in itself, such as a missing argument or data that
    // does not fit its type; code 1 marks a well-formed command that could not be carried out.
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{}, 2},
        {{"frobnicate", "x"}, 2},
        {{"get", "nowhere", "A", "v"}, 1},  // neither a hive name nor a path
        {{"get", "machine", "A", "v"}, 1},  // hivetool lies in no install folder here
        {{"set", "--type", "real", hive_, "A", "v", "1.5"}, 2},
        {{"set", "--type", "integer", hive_, "A", "v", "-1"}, 2},
        {{"set", "--type", "binary", hive_, "A", "v", "0g"}, 2},
        {{"set", hive_, "A"}, 2},
        {{"register"}, 2},
    };
    for (const auto& c : cases) {
        Outcome outcome = hivetool(c.args);
        EXPECT_EQ(outcome.code, c.code) << outcome.output;
        EXPECT_NE(outcome.output.find("hivetool: "), std::string::npos);
    }
    // Several of the refused commands name this hive for writing, so a refusal must come before
    // the file is created.
    EXPECT_FALSE(std::filesystem::exists(hive_));
}

TEST_F(Hivetool, WritesTheMachineHiveOfTheGivenInstallFolder) {
    // The name "machine" has a meaning only together with an install folder; the same name without
    // --install is refused in the test above.
    ASSERT_EQ(hivetool({"--install", install_.string(), "set", "machine", "SOFTWARE\\Quarnel\\Tarvelon",
                        "InstallPath", install_.string() + "/"})
                  .code,
              0);
    EXPECT_EQ(Hive(machine_hive_file(install_)).get("SOFTWARE\\Quarnel\\Tarvelon", "InstallPath"),
              RegistryValue::text(install_.string() + "/"));
}

TEST_F(Hivetool, RegistersAServerIntoItsInstallFoldersClassesHive) {
    std::filesystem::path library = install_ / "kernel" / "bin" / "probe.so";
    // The probe works out its hive from where it was loaded, so it has to be copied into the
    // install folder first.
    std::filesystem::copy_file(REGISTRATION_PROBE, library);
    Hive classes(classes_hive_file(install_));
    // A class of another server is there beforehand, to show that registering adds to the hive and
    // unregistering takes away only the probe's own keys.
    ASSERT_TRUE(classes.set("Other.Class\\CLSID", "", RegistryValue::text("{1}")).ok());
    std::optional<HiveTree> before = classes.read();

    Outcome registered = hivetool({"--install", install_.string(), "register", library.string()});
    ASSERT_EQ(registered.code, 0) << registered.output;
    // The tool changed the file in another process, so the hive is read anew; the tree in before
    // stays as it was.
    std::optional<HiveTree> tree = classes.read();
    ASSERT_TRUE(tree);
    std::optional<std::string> clsid = clsid_of_progid(*tree, "Tarvelon.Probe.1");
    ASSERT_TRUE(clsid);
    EXPECT_EQ(inproc_server_file(*tree, *clsid), library.string());

    Outcome unregistered = hivetool({"--install", install_.string(), "unregister", library.string()});
    ASSERT_EQ(unregistered.code, 0) << unregistered.output;
    // Equal text means nothing of the probe is left, the CLSID key above its class included, since
    // the hive had none at the start.
    EXPECT_EQ(classes.read()->serialize(), before->serialize());
}

TEST_F(Hivetool, LoadsNoLibraryOutsideItsInstallFolder) {
    std::filesystem::path elsewhere = folder_.path() / "elsewhere" / "kernel" / "bin";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(REGISTRATION_PROBE, elsewhere / "probe.so");
    std::filesystem::copy_file(REGISTRATION_PROBE, folder_.path() / "probe.so");
    // One copy lies in a complete kernel/bin layout of another folder, the other directly beside
    // the install folder; neither counts as inside it.
    for (const std::filesystem::path& library : {elsewhere / "probe.so", folder_.path() / "probe.so"}) {
        Outcome outcome = hivetool({"--install", install_.string(), "register", library.string()});
        EXPECT_EQ(outcome.code, 1) << outcome.output;
        EXPECT_NE(outcome.output.find("does not lie in the install folder"), std::string::npos)
            << outcome.output;
    }
    EXPECT_FALSE(std::filesystem::exists(classes_hive_file(install_)));
    // Two steps up from elsewhere/kernel/bin is the other folder's root, where the probe would
    // have registered itself had its export run.
    EXPECT_FALSE(std::filesystem::exists(classes_hive_file(elsewhere.parent_path().parent_path())));
}

}  // namespace
}  // namespace platform
