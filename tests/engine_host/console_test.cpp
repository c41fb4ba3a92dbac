/*
 * Runs the console program as a child process and judges it by its exit code, its printed text and
 * the module files it leaves. The console function builds a shell command, feeds it typed input
 * and gathers the result, and the tests compare that with expected fragments of output. Requests
 * reach the program either after "--" on the command line or as typed lines. Tests that write
 * modules put them in the temporary folder under names holding the process id, so that runs side
 * by side don't disturb each other.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace ovr::testing {
namespace {

// The exit code is -1 when the pipe can't be opened or the shell doesn't exit normally. The output
// holds the program's standard output and error together, in the order written.
struct Outcome {
    int exit_code;
    std::string output;
};

// Runs the console program through the shell, with the fixture folder as its engine folder, in the given
// current folder.
Outcome console(const std::string& arguments, const std::string& typed = "",
                const std::string& folder = ".") {
    // The typed text is printf's format inside single quotes: a backslash and n become a line end,
    // a backslash and 0 a NUL byte, and a quote or per cent sign would change the command. The
    // pipeline's status is that of its last command, the program under test.
    std::string command = "cd '" + folder + "' && printf '" + typed +
                          "' | " OVR_PROGRAM " --engine=" ENGINE_FOLDER " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome run{-1, {}};
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Appending by count keeps NUL bytes in the output. Reading up to the end before pclose lets
    // the program write more than the pipe holds without blocking.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Console, AnswersRequestsFromItsCommandLineOrTyped) {
    // The arguments after "--" go in pairs, so this makes two requests: type 1 with "1, 2" and
    // type 2 with x. The quotes keep the first task one shell argument.
    Outcome given = console("-s " ENGINE_FOLDER "/fixture.ovr -- 1 '1, 2' 2 x");
    EXPECT_EQ(given.exit_code, 0) << given.output;
    EXPECT_NE(given.output.find("Result    : 2,1"), std::string::npos) << given.output;
    EXPECT_NE(given.output.find("Result    : f(x)"), std::string::npos) << given.output;

    // Five typed lines: two requests, two blank lines and one that is no request. The bad line
    // brings a message, yet the later request is still answered and the exit code stays 0.
    Outcome typed = console("-l " ENGINE_FOLDER "/fixture.skein", "3 4\\n\\n   \\nnonsense\\n1 a, b\\n");
    EXPECT_EQ(typed.exit_code, 0) << typed.output;
    EXPECT_NE(typed.output.find("Result    : 10"), std::string::npos) << typed.output;
    EXPECT_NE(typed.output.find("Result    : b,a"), std::string::npos) << typed.output;
    EXPECT_NE(typed.output.find("a request is a solve type and a task"), std::string::npos) << typed.output;

    // Every request's time, milliseconds always in three digits.
    const std::regex time("Total time: [0-9]+:[0-9]+:[0-9]+\\.([0-9]*)\n");
    // Two answered requests in each run give 2 + 2 = 4 times; the blank lines and the bad line add
    // none. The pattern takes any number of digits after the point, so a badly padded time is
    // matched and then fails the length check.
    int times = 0;
    for (const std::string& output : {given.output, typed.output})
        for (std::sregex_iterator i(output.begin(), output.end(), time), end; i != end; ++i, ++times)
            EXPECT_EQ((*i)[1].length(), 3) << i->str();
    EXPECT_EQ(times, 4);
}

// Rule sources of their own in a scratch folder: one that includes the fixture source beside it, one with a
// syntax error.
class ConsoleSources : public ::testing::Test {
  protected:
    ConsoleSources() {
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(ENGINE_FOLDER "/fixture.ovr", folder / "prelude.ovr");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the program reads it.
        std::ofstream(folder / "main.ovr") << "INCLUDE \"prelude.ovr\"\n";
        std::ofstream(folder / "broken.ovr") << "INCLUDE \"prelude.ovr\"\nNAMES ;\n";
    }
    ~ConsoleSources() override { std::filesystem::remove_all(folder); }

    // Declared ahead of the module path, which is built from it: members are initialised in order
    // of declaration.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ovr_console_sources_" + std::to_string(getpid()));
    const std::string module = (folder / "out.skein").string();
};

TEST_F(ConsoleSources, FailuresSetTheExitCodeAndWriteNothing) {
    const struct {
        std::string arguments, typed;
        int exit_code;
        // An empty text is found in any output, so such a row checks only the exit code and the
        // module file.
        const char* shown;
    } cases[] = {
        // A source named by a bare relative name includes what lies beside it.
        {"-s main.ovr -- 1 '1, 2'", "", 0, "Result    : 2,1"},
        {"-s main.ovr -o " + module, "", 0, ""},
        {"-s broken.ovr -o " + module, "", 1, "syntax error"},
        {"-s broken.ovr -o " + module, "", 1, "nothing compiled"},
        {"-s . -- 1 x", "", 1, "Is a directory"},
        {"-s . -o " + module, "", 1, "Is a directory"},
        {"-s main.ovr", "1 a\\0, b\\n", 1, "a request holding a NUL byte is refused"},
    };
    for (const auto& c : cases) {
        Outcome run = console(c.arguments, c.typed, folder.string());
        EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.shown), std::string::npos) << c.arguments << "\n" << run.output;
        // The module must exist exactly when the run succeeded and was asked to write it: the
        // first row succeeds without -o and so must leave no file.
        EXPECT_EQ(std::filesystem::exists(module), c.exit_code == 0 && c.arguments.ends_with(module))
            << c.arguments;
        // A module left by one row would make the next failing row look as if it had written one.
        std::filesystem::remove(module);
    }
    // Nothing of the line cut at the NUL was answered.
    EXPECT_EQ(console("-s main.ovr", "1 a\\0, b\\n", folder.string()).output.find("Result"),
              std::string::npos);
}

TEST(Console, FailuresSetTheExitCode) {
    // Exit code 1 stands for a failed request, load or command line, and 2 for the fixture giving
    // up. An incomplete request on the command line fails the run, unlike the typed bad line
    // above.
    const struct {
        std::string arguments;
        int exit_code;
        const char* shown;
    } cases[] = {
        {"-l " ENGINE_FOLDER "/fixture.skein -- 4 1", 1, "DIVISION_BY_ZERRO"},
        {"-l " ENGINE_FOLDER "/fixture.skein -- 7 x", 2, "The fixture gives up"},  // only the console ends
        {"-l " ENGINE_FOLDER "/missing.skein -- 1 x", 1, "Can't load skein"},
        {"-l " ENGINE_FOLDER "/fixture.skein -- 1", 1, "a request is a solve type and a task"},
        {"-- 1 x", 1, "name a rule source"},
        {"-h", 0, "usage: ovr"},
    };
    for (const auto& c : cases) {
        Outcome run = console(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.shown), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST(Console, WritesAModuleThatAnswersLikeItsSource) {
    std::filesystem::path module =
        std::filesystem::temp_directory_path() / ("ovr_console_" + std::to_string(getpid()) + ".skein");
    Outcome written = console("-s " ENGINE_FOLDER "/fixture.ovr -o " + module.string());
    EXPECT_EQ(written.exit_code, 0) << written.output;
    Outcome loaded = console("-l " + module.string() + " -- 9 y 5 x");
    EXPECT_EQ(loaded.exit_code, 0) << loaded.output;
    // The 30-digit number is wider than a 64-bit integer, so this shows that the module file keeps
    // long numbers whole.
    EXPECT_NE(loaded.output.find("Result    : 2.5,123456789012345678901234567890,y"), std::string::npos)
        << loaded.output;
    EXPECT_NE(loaded.output.find("Result    : \"a b\t(c),endl1 space1 lapki1 lapki2 %41\""),
              std::string::npos)
        << loaded.output;
    std::filesystem::remove(module);

    // The earlier module is removed first, so a file found after this run could only come from it.
    Outcome refused = console("-l " ENGINE_FOLDER "/fixture.skein -o " + module.string());
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_FALSE(std::filesystem::exists(module));
}

TEST(Console, CompilingDoesNotRunTheStartUpTask) {
    std::filesystem::path module =
        std::filesystem::temp_directory_path() / ("ovr_console_task_" + std::to_string(getpid()) + ".skein");
    ASSERT_EQ(console("-s " ENGINE_FOLDER "/fixture.ovr -o " + module.string()).exit_code, 0);
    // The fixture's task sets `started`, and solve type 10 answers it; loaded without running a task, the
    // module still holds what compiling left.
    Outcome loaded = console("-l " + module.string() + " -t none -- 10 x");
    // Removed before the checks, so the file goes whether they pass or fail.
    std::filesystem::remove(module);
    EXPECT_NE(loaded.output.find("Result    : NULL"), std::string::npos) << loaded.output;
    // The search matches the start of an answer, so any result beginning with 1 fails here.
    EXPECT_EQ(loaded.output.find("Result    : 1"), std::string::npos) << loaded.output;
}

}  // namespace
}  // namespace ovr::testing
