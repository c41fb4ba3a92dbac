// Machines of one process share nothing: each keeps its include path, its task folder and its float
// precision while others start, run and end beside it; starts leave the process environment alone; and a
// machine that has a log writes nothing to the process's standard output or error.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "engine_library.h"
#include "host_requests.h"

extern char** environ;

namespace ovr::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCalculatorEngine = CALCULATOR_ENGINE_FOLDER "/ovrm.so";

std::vector<std::string> environment() {
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) entries.emplace_back(*e);
    return entries;
}

std::string file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Folders "a" and "b", each holding a rule source on the calculator's prelude and a term file t.txt
// that names its folder. The entries: 1 reads t.txt (found along the include path), 2 appends the task
// to out.txt (in the task folder), 3 sets the float precision in bits, 4 the square root of the task to
// 30 digits at 100 bits.
class MachinesInProcess : public ::testing::Test {
  protected:
    MachinesInProcess()
        : base_(fs::temp_directory_path() / ("ovr_machines_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        for (const char* folder : {"a", "b"}) {
            fs::create_directories(base_ / folder);
            fs::copy_file(fs::path(CALCULATOR_SOURCE).parent_path() / "prelude.ovr", base_ / folder / "prelude.ovr");
            std::ofstream(base_ / folder / "t.txt") << "from(" << folder << ")";
            std::ofstream(base_ / folder / "m.ovr") << R"(INCLUDE "prelude.ovr"
MARKS from(1), get_sqrt_real(1), set_max_float_digit(1);
NAMES Term, Note, Precision, Root;
Term := proc (x) (get_term_file("t.txt"); return out);
Note := proc (x) (prn_file("out.txt", x); return x);
Precision := proc (x) loc (p) (p := prec_gmp(x); return p);
Root := proc (x) loc (d, p) (d := set_max_float_digit(30); p := prec_gmp(100); return get_sqrt_real(x));
EXTERNFUNCS := (entry(1, Term), entry(2, Note), entry(3, Precision), entry(4, Root));
)";
        }
    }
    ~MachinesInProcess() override { fs::remove_all(base_); }

    std::string options(const char* folder) const { return "-s " + (base_ / folder / "m.ovr").string(); }
    std::string out_lines(const char* folder) const { return file_text(base_ / folder / "out.txt"); }

    EngineLibrary engine;
    fs::path base_;
};

TEST_F(MachinesInProcess, EachKeepsItsIncludePathAndTaskFolderWhileAnotherStartsRunsAndEnds) {
    std::vector<std::string> before = environment();
    constexpr int kRounds = 20;
    std::vector<std::string> a_terms, b_terms;
    {
        // Started first, so that a shared include path would list b's folder before a's.
        HostedMachine first_b(engine, options("b"), nullptr, kCalculatorEngine);
        ASSERT_TRUE(first_b.started);
        HostedMachine a(engine, options("a"), nullptr, kCalculatorEngine);
        ASSERT_TRUE(a.started);
        std::thread other([&] {
            for (int i = 0; i < kRounds; ++i) {
                HostedMachine b(engine, options("b"), nullptr, kCalculatorEngine);
                b_terms.push_back(b.ask(1, "x").answer);
                b.ask(2, std::to_string(i).c_str());
            }
        });
        for (int i = 0; i < kRounds; ++i) {
            a_terms.push_back(a.ask(1, "x").answer);
            a.ask(2, std::to_string(i).c_str());
        }
        other.join();
    }
    EXPECT_EQ(a_terms, std::vector<std::string>(kRounds, "from(a)"));
    EXPECT_EQ(b_terms, std::vector<std::string>(kRounds, "from(b)"));
    std::string expected;
    for (int i = 0; i < kRounds; ++i) expected += "\n" + std::to_string(i);
    EXPECT_EQ(out_lines("a"), expected);
    EXPECT_EQ(out_lines("b"), expected);
    EXPECT_EQ(environment(), before);
}

TEST_F(MachinesInProcess, OnePrecisionLeavesTheOthersFloatsAlone) {
    HostedMachine a(engine, options("a"), nullptr, kCalculatorEngine), b(engine, options("b"), nullptr, kCalculatorEngine);
    ASSERT_TRUE(a.started);
    ASSERT_TRUE(b.started);
    std::string root = b.ask(4, "2").answer;
    EXPECT_EQ(root.substr(0, 27), "1.4142135623730950488016887") << root;
    std::thread low([&] {
        for (int i = 0; i < 50; ++i) a.ask(3, "8");
    });
    std::vector<std::string> roots;
    for (int i = 0; i < 50; ++i) roots.push_back(b.ask(4, "2").answer);
    low.join();
    EXPECT_EQ(roots, std::vector<std::string>(50, root));
}

TEST_F(MachinesInProcess, AThousandStartsLeaveTheProcessEnvironmentAsItWas) {
    std::vector<std::string> before = environment();
    const std::string fixture = std::string(ENGINE_FOLDER) + "/fixture.ovr";
    const std::string starts[] = {"-s fixture.ovr", "-l fixture.skein", "-i " + fixture, "-s " + fixture};
    for (int i = 0; i < 1000; ++i) {
        HostedMachine m(engine, starts[i % std::size(starts)]);
        ASSERT_TRUE(m.started) << starts[i % std::size(starts)];
    }
    EXPECT_EQ(environment(), before);
}

// Both standard streams go to a file while this lives.
class CapturedConsole {
  public:
    CapturedConsole() : file_(fs::temp_directory_path() / ("ovr_console_" + std::to_string(getpid()))) {
        std::fflush(nullptr);
        int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (int stream : {1, 2}) {
            saved_[stream - 1] = dup(stream);
            dup2(fd, stream);
        }
        close(fd);
    }
    // Ends the capture; what was written to either stream.
    std::string end() {
        std::fflush(nullptr);
        for (int stream : {1, 2}) {
            dup2(saved_[stream - 1], stream);
            close(saved_[stream - 1]);
        }
        std::string text = file_text(file_);
        fs::remove(file_);
        return text;
    }

  private:
    fs::path file_;
    int saved_[2] = {-1, -1};
};

TEST_F(MachinesInProcess, AMachineWithALogWritesNothingToTheConsole) {
    std::ostringstream log;
    std::vector<Reply> replies;
    std::vector<bool> started;
    CapturedConsole console;
    {
        for (const char* options : {"-l fixture.skein", "-s fixture.ovr"}) {
            HostedMachine m(engine, options, &log);
            started.push_back(m.started);
            for (const HostRequest& r : kAnsweredRequests) replies.push_back(m.ask(r.solve_type, r.task));
            for (const HostRequest& r : kFailedRequests) replies.push_back(m.ask(r.solve_type, r.task));
            for (const char* task : kMalformedTasks) replies.push_back(m.ask(1, task));
        }
        for (const char* options : {"-l missing.skein", "-s missing.ovr", "-h x", "-l", ""})
            started.push_back(HostedMachine(engine, options, &log).started);
        HostedMachine files(engine, options("a"), &log, kCalculatorEngine);
        started.push_back(files.started);
        replies.push_back(files.ask(1, "x"));
        replies.push_back(files.ask(4, "-2"));
    }
    EXPECT_EQ(console.end(), "");
    EXPECT_EQ(started, (std::vector<bool>{true, true, false, false, false, false, false, true}));
    EXPECT_FALSE(log.str().empty());
    EXPECT_EQ(replies.size(),
              2 * (std::size(kAnsweredRequests) + std::size(kFailedRequests) + std::size(kMalformedTasks)) + 2);
}

}  // namespace
}  // namespace ovr::testing
