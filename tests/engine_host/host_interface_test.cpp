/*
 * Drives the loaded engine through its entry points as a host program would, and checks what comes
 * back: answers, log text, streams, failed starts and one-shot output. Most tests start a
 * HostedMachine on the fixture, send it requests with ask, and compare the replies with the shared
 * request tables or with literal text. State a machine keeps between requests matters here, so
 * request order is part of several expectations. Tests that touch the file system put the process
 * id in their temporary names, so that runs in parallel do not collide.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "engine_library.h"
#include "host_requests.h"

namespace ovr::testing {
namespace {

namespace fs = std::filesystem;

class HostInterface : public ::testing::Test {
  protected:
    // Each machine keeps a reference to this library, so it must end before the fixture does;
    // machines local to a test body do.
    EngineLibrary engine;
};

TEST_F(HostInterface, AModuleAndItsSourceAnswerEverySolveTypeAlike) {
    for (const char* options : {"-s fixture.ovr", "-l fixture.skein"}) {
        // A fresh machine for each option, because the table's counting answers (solve type 6
        // gives 1, then 2) hold only from a new start.
        HostedMachine m(engine, options);
        ASSERT_TRUE(m.started) << options;
        for (const HostRequest& r : kAnsweredRequests) {
            Reply reply = m.ask(r.solve_type, r.task);
            EXPECT_TRUE(reply.ok) << options << ", solve type " << r.solve_type;
            EXPECT_EQ(reply.answer, r.answer) << options << ", solve type " << r.solve_type;
        }
    }
}

TEST_F(HostInterface, FailedRequestsHandOutTheirAnswerWordsAndTheMachineGoesOn) {
    HostedMachine m(engine, "-l fixture.skein");
    ASSERT_TRUE(m.started);
    for (const HostRequest& f : kFailedRequests) {
        Reply reply = m.ask(f.solve_type, f.task);
        EXPECT_FALSE(reply.ok) << f.solve_type << " " << f.task;
        EXPECT_EQ(reply.answer, f.answer) << f.solve_type << " " << f.task;
        // A plain request after each failure shows that the failure left the machine usable.
        EXPECT_EQ(m.ask(1, "1, 2").answer, "2,1") << "after " << f.solve_type << " " << f.task;
    }
    // Starts as a non-null value that is never dereferenced, so the null check below proves that
    // getres cleared it even without a machine.
    char* answer = reinterpret_cast<char*>(1);
    EXPECT_FALSE(engine.getres("x", 1, &answer, nullptr));
    EXPECT_EQ(answer, nullptr);
    EXPECT_FALSE(engine.getres(nullptr, 1, &answer, m.machine));
    EXPECT_TRUE(engine.getres("1, 2", 1, nullptr, m.machine));  // no place for the answer
}

TEST_F(HostInterface, EveryRequestWritesItsLogLines) {
    std::ostringstream log;
    HostedMachine m(engine, "-l fixture.skein", &log);
    ASSERT_TRUE(m.started);
    // Returns the text logged since the last call and empties the stream, so each expectation
    // covers one request. The elapsed time varies between runs and is replaced by T.
    auto take_log = [&] {
        std::string text =
            std::regex_replace(log.str(), std::regex("Total time: \\d+:\\d+:\\d+\\.\\d+"), "Total time: T");
        log.str("");
        return text;
    };
    // Drops whatever the start logged.
    take_log();
    m.ask(1, "1, 2");
    EXPECT_EQ(
        take_log(),
        "\n\nnew iteration\n    SolveType : 1\n    Task      : 1, 2\n    Total time: T\n    Result    : 2,1"
        "\n    TERMINATE_THREAD\nClose iteration");
    m.ask(10, "");  // no task: no solve type and no task in the log, and the reader finds no term
    EXPECT_EQ(take_log(),
              "\n\nnew iteration^\nError(line 1, col 1) - unexpected EOF\n\n    Total time: T\n    Result    : 1"
              "\n    TERMINATE_THREAD\nClose iteration");
    // A failure runs the module's SETNOCANFUNC procedure, which the fixture does not have.
    m.ask(4, "1");
    // No line break follows "Close iteration", so the error text of a failed request continues on
    // the same line.
    EXPECT_EQ(
        take_log(),
        "\n\nnew iteration\n    SolveType : 4\n    Task      : 1\nDIVISION_BY_ZERRO\n    TERMINATE_THREAD\n"
        "Close iterationError function call in GetResult \n");
    m.ask(42, "x");
    EXPECT_EQ(take_log(),
              "\n\nnew iteration\n    SolveType : 42\n    Task      : xCan't allocate procedure with id = 42"
              "\n    TERMINATE_THREAD\nClose iterationError function call in GetResult \n");
}

TEST_F(HostInterface, TheLogStreamIsTheHostsToChoose) {
    EXPECT_EQ(engine.getostream(nullptr), nullptr);
    std::ostringstream first, second;
    HostedMachine m(engine, "-l fixture.skein", &first);
    ASSERT_TRUE(m.started);
    EXPECT_EQ(engine.getostream(m.machine), &first);
    engine.setostream(&second, m.machine);
    EXPECT_EQ(engine.getostream(m.machine), &second);
    m.ask(1, "1, 2");
    EXPECT_NE(second.str().find("Result    : 2,1"), std::string::npos);
    EXPECT_EQ(first.str().find("Result"), std::string::npos);
    engine.setostream(nullptr, m.machine);  // back to the engine's console, never a null stream
    EXPECT_NE(engine.getostream(m.machine), nullptr);
    EXPECT_NE(engine.getostream(m.machine), &second);
    // Without a machine there is nothing to compare; the call just has to return.
    engine.setostream(&second, nullptr);
}

TEST_F(HostInterface, AFailedStartAnswersFalseAndKeepsNothing) {
    // The options are good here; the missing place for the machine alone must fail the start.
    EXPECT_FALSE(engine.init(ENGINE_FOLDER "/ovrm.so", "-l fixture.skein", nullptr, nullptr));
    fs::path broken = fs::temp_directory_path() / ("ovr_broken_" + std::to_string(getpid()) + ".skein");
    // Two of the five opened records are never closed, so the module text ends too early.
    std::ofstream(broken) << "Init(MarkTable(0,NameTable(1,Name(ID(70)))";
    for (const std::string& options : std::vector<std::string>{
             "-l missing.skein", "-s missing.ovr", "-l " + broken.string(), "-h x", "-l", "", "--verbose"}) {
        std::ostringstream log;
        HostedMachine m(engine, options, &log);
        EXPECT_FALSE(m.started) << options;
        EXPECT_NE(m.machine, nullptr) << options;  // stored before the start, for the host to free
        // A log was passed in, yet a machine that failed to start reports no stream.
        EXPECT_EQ(engine.getostream(m.machine), nullptr) << options;
        EXPECT_FALSE(m.ask(1, "1, 2").ok) << options;
    }
    fs::remove(broken);
}

TEST_F(HostInterface, NamesResolveAgainstTheEngineFolderAndTheCurrentFolderStays) {
    fs::path before = fs::current_path();
    fs::path elsewhere = fs::temp_directory_path() / ("ovr_cwd_" + std::to_string(getpid()));
    // A module under a path far longer than 200 characters.
    fs::path deep = elsewhere;
    // Twelve levels of 25 characters plus a separator add 312 characters, which is why the size
    // check below can ask for more than 300.
    for (int i = 0; i < 12; ++i) deep /= "a_rather_long_folder_name";
    fs::create_directories(deep);
    fs::copy_file(ENGINE_FOLDER "/fixture.skein", deep / "fixture.skein");
    // This folder holds no fixture.skein directly, so the bare name below can be found only
    // through the engine folder. Until the old folder is restored the checks are EXPECTs, since an
    // ASSERT would return early and leave later tests in a folder of this test.
    fs::current_path(elsewhere);
    {
        HostedMachine relative(engine, "-l fixture.skein");
        EXPECT_TRUE(relative.started);
        EXPECT_EQ(fs::current_path(), elsewhere);
        HostedMachine long_path(engine, "-l " + (deep / "fixture.skein").string());
        EXPECT_GT((deep / "fixture.skein").string().size(), 300u);
        EXPECT_TRUE(long_path.started);
        EXPECT_EQ(long_path.ask(3, "4").answer, "10");  // its libraries still come from the engine folder
        EXPECT_EQ(fs::current_path(), elsewhere);
    }
    fs::current_path(before);
    fs::remove_all(elsewhere);
}

TEST_F(HostInterface, TwoMachinesInTwoThreadsAnswerIndependently) {
    // A failed start leaves the vector empty, which the size checks after the joins report. Each
    // round adds two answers, so 25 rounds give 50.
    auto work = [this](const char* options, std::vector<std::string>& answers) {
        HostedMachine m(engine, options);
        if (!m.started) return;
        for (int i = 0; i < 25; ++i) {
            answers.push_back(m.ask(6, "x").answer);
            answers.push_back(m.ask(1, "1, 2").answer);
        }
    };
    std::vector<std::string> a, b;
    // std::thread copies its arguments, so std::ref is needed for the answers to reach a and b.
    // Each thread writes only its own vector, and both are read after the joins.
    std::thread one(work, "-l fixture.skein", std::ref(a)), two(work, "-s fixture.ovr", std::ref(b));
    one.join();
    two.join();
    ASSERT_EQ(a.size(), 50u);
    ASSERT_EQ(b.size(), 50u);
    for (int i = 0; i < 25; ++i) {
        // Even places hold the counting request: for i = 3, a[6] is "4" and a[7] is "2,1". A count
        // shared by the machines would run ahead of i + 1.
        EXPECT_EQ(a[2 * i], std::to_string(i + 1));
        EXPECT_EQ(b[2 * i], std::to_string(i + 1));
        EXPECT_EQ(a[2 * i + 1], "2,1");
        EXPECT_EQ(b[2 * i + 1], "2,1");
    }
}

TEST_F(HostInterface, AOneShotRunCapturesWhatTheEngineWrote) {
    char* output = nullptr;
    std::string source = "-s " ENGINE_FOLDER "/fixture.ovr";
    // The statement is not recognized, yet the run counts as successful and the complaint arrives
    // in the output.
    EXPECT_TRUE(engine.interpret("task := (nonsense(1));", source.c_str(), &output));
    ASSERT_NE(output, nullptr);
    EXPECT_NE(std::string(output).find("Unrecognized statement"), std::string::npos) << output;
    engine.remove(output, 0);
    // output still holds the pointer released above, so the next remove relies on interpret
    // storing a new value or null even when it fails.
    EXPECT_FALSE(engine.interpret("task := 1;", "-h x", &output));
    engine.remove(output, 0);
    EXPECT_FALSE(engine.interpret("task := 1;", "-l x", nullptr));
}

}  // namespace
}  // namespace ovr::testing
