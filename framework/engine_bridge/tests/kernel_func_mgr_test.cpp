// The engine bridge on the build tree's engine, used as the calculator uses it.
#include "kernel_func_mgr.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kCalculator = SkeinOption("kiv.class.9", "solver.skein");

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class KernelFuncMgrTest : public ::testing::Test {
  protected:
    fs::path log_path() const { return folder.path() / "solution.txt"; }

    platform::testing::TempFolder folder;
};

TEST_F(KernelFuncMgrTest, TheCalculatorsModuleAnswersAndHandsOutItsAnswerWords) {
    EXPECT_EQ(kCalculator, "-l modules\\kiv.class.9\\solver.skein");
    const struct {
        const char* request;
        bool ok;
        const char* answer;
    } cases[] = {
        {"1//2 +! 1//3", true, "simple_frac(5,6)"},
        {"1//0", false, "DIVISION_BY_ZERRO"},
        {"2 *! 3", true, "6"},
    };
    {
        CKernelFuncMgr bridge(OVRM_LIBRARY, log_path());
        ASSERT_TRUE(bridge.initSkein(kCalculator)) << bridge.StartError();
        EXPECT_EQ(bridge.StartError(), "");
        for (const auto& c : cases) {
            std::string answer = "stale";
            EXPECT_EQ(bridge.getRes(c.request, 1, answer), c.ok) << c.request;
            EXPECT_EQ(answer, c.answer) << c.request;
        }
    }
    std::string log = read_file(log_path());
    EXPECT_NE(log.find("    Task      : 1//2 +! 1//3"), std::string::npos) << log;
    EXPECT_NE(log.find("DIVISION_BY_ZERRO"), std::string::npos) << log;
}

// Characters reach the engine in its code page and come back as UTF-8; one the code page lacks never
// reaches it, and neither does a zero byte, which would cut the request short.
TEST_F(KernelFuncMgrTest, RequestsCrossInCodePage1251AndOthersAreRefusedBeforeTheEngine) {
    CKernelFuncMgr bridge(OVRM_LIBRARY, log_path());
    ASSERT_TRUE(bridge.initSkein(kCalculator)) << bridge.StartError();
    std::string answer = "stale";
    for (std::string_view refused : {std::string_view("1 +! \xE2\x88\x9E"), std::string_view("1\0+! 2", 6)}) {
        EXPECT_FALSE(bridge.getRes(refused, 1, answer));
        EXPECT_EQ(answer, "");
    }
    EXPECT_TRUE(bridge.getRes("2 *! 3", 1, answer));
    EXPECT_EQ(answer, "6");
    bridge.flush();
    std::string log = read_file(log_path());
    EXPECT_NE(log.find("CKernelFuncMgr::getRes() Request refused"), std::string::npos) << log;
    // The refused texts are not in the engine's log as tasks.
    EXPECT_EQ(log.find("    Task      : 1 +!"), std::string::npos) << log;

    EXPECT_FALSE(bridge.initSkein("-l modules\\kiv.class.9\\\xE2\x88\x9E.skein"));
    EXPECT_NE(bridge.StartError().find("code page 1251"), std::string::npos) << bridge.StartError();
}

// The engine hands the handle out before it fails, so the instance is removed after a failed start as
// well: LeakSanitizer would report it otherwise. A later start on the same bridge answers.
TEST_F(KernelFuncMgrTest, AModuleThatIsNotInstalledFailsTheStartWithTheEnginesReason) {
    {
        CKernelFuncMgr bridge(OVRM_LIBRARY, log_path());
        EXPECT_FALSE(bridge.initSkein(SkeinOption("kiv.class.6", "solver.skein")));
        EXPECT_NE(bridge.StartError().find("Can't load skein : modules\\kiv.class.6\\solver.skein"),
                  std::string::npos)
            << bridge.StartError();
        std::string answer;
        EXPECT_FALSE(bridge.getRes("1//2 +! 1//3", 1, answer));

        ASSERT_TRUE(bridge.initSkein(kCalculator)) << bridge.StartError();
        EXPECT_EQ(bridge.StartError(), "");
        EXPECT_TRUE(bridge.getRes("1//2 +! 1//3", 1, answer));
        EXPECT_EQ(answer, "simple_frac(5,6)");
    }
    EXPECT_NE(read_file(log_path()).find("Can't load skein : "), std::string::npos);
}

TEST_F(KernelFuncMgrTest, RequestsBeforeAStartGetTheEnginesFalse) {
    CKernelFuncMgr bridge(OVRM_LIBRARY, log_path());
    std::string answer = "stale";
    EXPECT_FALSE(bridge.getRes("1//2 +! 1//3", 1, answer));
    EXPECT_EQ(answer, "");
}

// An install folder without the engine: the library is looked for in kernel/solvekernel and the log is
// kept in kernel/bin, and nothing but false results comes of it.
TEST_F(KernelFuncMgrTest, WithoutTheLibraryEveryCallIsFalseAndTheReasonReachesTheHost) {
    fs::create_directories(folder.path() / "kernel" / "bin");
    CKernelFuncMgr bridge(folder.path());
    EXPECT_FALSE(bridge.initSkein(kCalculator));
    EXPECT_NE(bridge.StartError().find("ovrm.so"), std::string::npos) << bridge.StartError();
    std::string answer = "stale";
    EXPECT_FALSE(bridge.getRes("1//2 +! 1//3", 1, answer));
    EXPECT_EQ(answer, "");
    EXPECT_TRUE(fs::exists(folder.path() / "kernel" / "bin" / "solution.txt"));
}

// A second program on the same log: neither empties the other's lines nor cuts into a request's block.
TEST_F(KernelFuncMgrTest, TwoProgramsAppendWholeRequestsToOneLog) {
    std::ofstream(log_path()) << "kept from before\n";
    constexpr int kRequests = 40;
    auto run = [&](const char* task) {
        CKernelFuncMgr bridge(OVRM_LIBRARY, log_path());
        if (!bridge.initSkein(kCalculator)) return false;
        std::string answer;
        for (int i = 0; i < kRequests; ++i) bridge.getRes(task, 1, answer);
        return answer == "simple_frac(5,6)" || answer == "simple_frac(7,12)";
    };
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) _exit(run("1//3 +! 1//4") ? 0 : 1);
    EXPECT_TRUE(run("1//2 +! 1//3"));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::string log = read_file(log_path());
    EXPECT_EQ(log.rfind("kept from before\n", 0), 0u);
    // Every request's task line is followed by its own result before any other request begins.
    std::regex block(
        "new iteration\\s+SolveType : 1\\s+Task      : 1//(2 \\+! 1//3|3 \\+! 1//4)\\s+"
        "Total time[^\\n]*\\s+Result    : simple_frac\\((5,6|7,12)\\)");
    std::size_t whole = std::distance(std::sregex_iterator(log.begin(), log.end(), block), {});
    std::size_t begun = 0;
    for (std::size_t at = log.find("new iteration"); at != std::string::npos;
         at = log.find("new iteration", at + 1))
        ++begun;
    EXPECT_EQ(begun, 2u * kRequests);
    EXPECT_EQ(whole, begun) << log.substr(0, 3000);
}

}  // namespace
