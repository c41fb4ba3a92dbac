/*
 * Tests how rule modules run outside programs: ov_system takes a whole command line, ov_spawn a
 * program and one argument. The fixture writes an allow-list into an engine folder of its own and
 * points the interpreter at it, so what may run depends on that file. A program that ran gives
 * answer 1 and its exit status as the result; a refused one gives 0.
 */
#include "fixture.h"
#include "program_runner.h"

namespace ovr::testing {
namespace {

// An engine folder whose allow-list names the shell and echo by absolute path.
class Commands : public ExtTest {
  protected:
    Commands() {
        fs::path engine = scratch / "engine";
        fs::create_directories(engine);
        // The stream is a temporary, closed at the end of the statement, so the list is complete
        // before a test reads it. Besides two absolute paths it holds a comment, an empty line,
        // blanks around a path and the bare name rm, which permits nothing.
        std::ofstream(engine / kAllowListFile)
            << "# programs rule modules may run\n\n  /bin/sh  \n/bin/echo\nrm\n";
        in.extensions.library_folder = engine;
    }
};

// Quotes join blanks into a word and are dropped themselves, so "" yields an empty word, whereas
// an empty line yields no words at all.
TEST_F(Commands, CommandWordsAreSplitAtBlanksOutsideQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"sh -c \"exit 3\"", {"sh", "-c", "exit 3"}},
        {"  a\tb  ", {"a", "b"}},
        {"a;rm x|y", {"a;rm", "x|y"}},
        {"\"\" x", {"", "x"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(command_words(c.line), c.words) << c.line;
}

// A bare word matches the last part of a listed path, so sh gives /bin/sh. A word with a folder
// must equal an entry, which rules out /usr/bin/sh. A relative engine folder permits nothing.
TEST_F(Commands, OnlyListedProgramsByAbsolutePath) {
    const fs::path& engine = in.extensions.library_folder;
    EXPECT_EQ(allowed_program(engine, "sh"), "/bin/sh");
    EXPECT_EQ(allowed_program(engine, "/bin/echo"), "/bin/echo");
    for (const char* word : {"rm", "/usr/bin/sh", "bash", "", "../sh"})
        EXPECT_TRUE(allowed_program(engine, word).empty()) << word;
    EXPECT_TRUE(allowed_program("relative/engine", "sh").empty());
    EXPECT_TRUE(allowed_program(BASIS_ENGINE_FOLDER, "sh").empty());
}

// The relative name here.txt lands in the task folder only if the program was started there. The
// words rm, -rf and x reach sh as further arguments after its -c command, so they are positional
// parameters and are not run.
TEST_F(Commands, OvSystemHandsOverTheExitStatusAndRunsInTheTaskFolder) {
    EXPECT_EQ(call(ov_system, {str("sh -c \"exit 3\"")}), 1);
    EXPECT_EQ(handed(), "3");
    // Separators of a shell are plain characters of an argument.
    EXPECT_EQ(call(ov_system, {str("sh -c \"pwd > here.txt\"; rm -rf x")}), 1);
    EXPECT_EQ(file_text(task / "here.txt"), fs::canonical(task).string() + "\n");
    // The shell kills itself with signal 9, and a program ended by a signal is handed over as 128
    // plus its number: 137.
    EXPECT_EQ(call(ov_system, {str("sh -c \"kill -9 $$\"")}), 1);
    EXPECT_EQ(handed(), "137");
    EXPECT_EQ(take_err(), "");
}

TEST_F(Commands, OvSpawnPassesTheProgramAndOneArgument) {
    EXPECT_EQ(call(ov_spawn, {str("sh"), str("-c"), str("exit 9")}), 1);
    // sh was given "-c" only: it fails for want of the command.
    EXPECT_EQ(handed(), "2");
    EXPECT_EQ(call(ov_spawn, {str("/bin/echo"), str("a b")}), 1);
    EXPECT_EQ(handed(), "0");
}

// A blank command line and an empty program name answer 0 without a message; the other cases must
// give exactly the text listed.
TEST_F(Commands, RefusedCommandsReportAndRunNothing) {
    struct Case {
        ExtProcedure fn;
        std::vector<Handle<node>> args;
        const char* message;
    } cases[] = {
        {ov_system, {}, "ov_system::insufficient arguments"},
        {ov_system, {atom("sh")}, "ov_system:: argument must be string"},
        {ov_system, {str("   ")}, ""},
        {ov_system, {str("rm -rf here")}, "ov_system:: rm is not a program that this engine may run"},
        {ov_system,
         {str("/tmp/sh -c true")},
         "ov_system:: /tmp/sh is not a program that this engine may run"},
        {ov_spawn, {str("sh")}, "ov_spawn::insufficient arguments"},
        {ov_spawn, {str("sh"), integer(1)}, "ov_spawn:: arguments must be strings"},
        {ov_spawn, {str(""), str("x")}, ""},
        {ov_spawn, {str("bash"), str("-c")}, "ov_spawn:: bash is not a program that this engine may run"},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that nil after the call can't be a leftover of an earlier one.
        in.result = in.make_nil();
        EXPECT_EQ(call(c.fn, c.args), 0) << c.message;
        EXPECT_EQ(take_err(), c.message);
        EXPECT_TRUE(in.is_nil(in.result)) << c.message;
    }
    // Without an allow-list nothing runs.
    in.extensions.library_folder = BASIS_ENGINE_FOLDER;
    EXPECT_EQ(call(ov_system, {str("sh -c true")}), 0);
    EXPECT_EQ(take_err(), "ov_system:: sh is not a program that this engine may run");
}

TEST_F(Commands, AProgramThatCannotStartIsAFailure) {
    // Opening the file again replaces the fixture's list. The name tool is now permitted, so the
    // failure comes from starting the program: errno 2 is ENOENT, no such file.
    std::ofstream(in.extensions.library_folder / kAllowListFile) << "/nonexistent/tool\n";
    EXPECT_EQ(call(ov_spawn, {str("tool"), str("x")}), 0);
    EXPECT_EQ(take_err(), "ov_spawn:: execution of command tool failed. errno is 2");
}

// The exception must reach the caller; an actual exit would end the test program along with every
// later test.
TEST_F(Commands, OvExitEndsTheRequestNotTheProcess) {
    EXPECT_THROW(call(ov_exit, {atom("x")}), request_error);
}

}  // namespace
}  // namespace ovr::testing
