#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace ovr::testing {
namespace {

struct Outcome {
    int exit_code;
    std::string output;
};

// Runs the console program through the shell, with the fixture folder as its engine folder.
Outcome console(const std::string& arguments, const std::string& typed = "") {
    std::string command =
        "printf '" + typed + "' | " OVR_PROGRAM " --engine=" ENGINE_FOLDER " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome run{-1, {}};
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Console, AnswersRequestsFromItsCommandLineOrTyped) {
    Outcome given = console("-s " ENGINE_FOLDER "/fixture.ovr -- 1 '1, 2' 2 x");
    EXPECT_EQ(given.exit_code, 0) << given.output;
    EXPECT_NE(given.output.find("Result    : 2,1"), std::string::npos) << given.output;
    EXPECT_NE(given.output.find("Result    : f(x)"), std::string::npos) << given.output;

    Outcome typed = console("-l " ENGINE_FOLDER "/fixture.skein", "3 4\\n\\n   \\nnonsense\\n1 a, b\\n");
    EXPECT_EQ(typed.exit_code, 0) << typed.output;
    EXPECT_NE(typed.output.find("Result    : 10"), std::string::npos) << typed.output;
    EXPECT_NE(typed.output.find("Result    : b,a"), std::string::npos) << typed.output;
    EXPECT_NE(typed.output.find("a request is a solve type and a task"), std::string::npos) << typed.output;
}

TEST(Console, FailuresSetTheExitCode) {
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
    EXPECT_NE(loaded.output.find("Result    : 2.5,123456789012345678901234567890,y"), std::string::npos)
        << loaded.output;
    EXPECT_NE(loaded.output.find("Result    : \"a b\t(c),endl1 space1 lapki1 lapki2 %41\""),
              std::string::npos)
        << loaded.output;
    std::filesystem::remove(module);

    Outcome refused = console("-l " ENGINE_FOLDER "/fixture.skein -o " + module.string());
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_FALSE(std::filesystem::exists(module));
}

}  // namespace
}  // namespace ovr::testing
