// A hosted start on a damaged or hostile module fails with a message in the machine's log: the host
// lives and starts the fixture's module next, which answers.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine_library.h"

namespace ovr::testing {
namespace {

namespace fs = std::filesystem;

class ModuleStart : public ::testing::Test {
  protected:
    ModuleStart() { fs::create_directories(folder); }
    ~ModuleStart() override { fs::remove_all(folder); }

    // The fixture's module with one text replaced, in a folder of its own.
    fs::path tampered(const std::string& from, const std::string& to) {
        std::ifstream in(ENGINE_FOLDER "/fixture.skein", std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return write("tampered.skein", text);
    }

    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }

    // Starts the module, which must fail with the message; then the fixture answers.
    void expect_refused(const fs::path& module, const std::string& message) {
        std::ostringstream log;
        {
            HostedMachine m(engine, "-l " + module.string(), &log);
            EXPECT_FALSE(m.started) << module;
        }
        EXPECT_NE(log.str().find(message), std::string::npos) << log.str().substr(0, 2000);
        HostedMachine next(engine, "-l fixture.skein");
        ASSERT_TRUE(next.started);
        EXPECT_EQ(next.ask(1, "1, 2").answer, "2,1");
    }

    fs::path folder = fs::temp_directory_path() / ("ovr_module_start_" + std::to_string(getpid()));
    EngineLibrary engine;
};

// dlsym on the engine folder's ovrext.so also finds the C library's exit and abort; the installed tables
// list neither, nor a listed procedure bound to another of the library's exports.
TEST_F(ModuleStart, RecordsTheInstalledTablesDoNotListFailTheStart) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"ProgDescr(raise,0V,raise_code,ovrext)", "ProgDescr(raise,0V,exit,ovrext)",
         "the procedure raise (exit of ovrext) is not in the installed table"},
        {"ProgDescr(raise,0V,raise_code,ovrext)", "ProgDescr(stop,0V,abort,ovrext.dll)",
         "the procedure stop (abort of ovrext.dll) is not in the installed table"},
        {"ProgDescr(raise,0V,raise_code,ovrext)", "ProgDescr(raise,0V,fatal_report,ovrext)",
         "the procedure raise (fatal_report of ovrext) is not in the installed table"},
        {"CanDescr(dot,entry,select_entry,ovrext)", "CanDescr(dot,entry,abort,ovrext)",
         "the canonical function of dot (abort of ovrext) is not in the installed table"},
    };
    for (const auto& c : cases) expect_refused(tampered(c.from, c.to), c.message);
}

TEST_F(ModuleStart, AMarkWithoutANameFailsTheStart) {
    expect_refused(write("nameless.skein",
                         "Init(MarkTable(0,NameTable(1,Name(ID(70),1,n,NodeList(1,"
                         "Node(ID(71),1,0,4,Mark(ID(72),1,0,null,null,0,Mark(null))),"
                         "NodeBody(1,NodeList(1,Node(null))))),Name(null)))"),
                   "a mark without a name");
}

// A term a million levels deep, written as nested records: the loader stops at its bound.
TEST_F(ModuleStart, AMillionLevelsDeepTermFailsTheStart) {
    constexpr int kLevels = 1000000;
    std::ofstream out(folder / "deep.skein", std::ios::binary);
    out << "Init(MarkTable(0,NameTable(1,Name(ID(70),1,n,NodeList(1,";
    for (int i = 0; i < kLevels; ++i)
        out << "Node(ID(" << 100 + i << "),1,0,4,Mark(ID(29)),NodeBody(1,NodeList(1,";
    out << "Node(null)";
    for (int i = 0; i < kLevels; ++i) out << "))";
    out << "),Name(null)))";
    out.close();
    expect_refused(folder / "deep.skein", "records nested deeper than 10000 levels");
}

}  // namespace
}  // namespace ovr::testing
