/*
 * Drives answer, user_statement and wait_ent through their ExtProcedure entry points, with a
 * string stream in place of the keyboard. type() loads the input and call() runs one procedure on
 * the fixture's interpreter; the tests then compare its result code, the captured output and error
 * text, and how far the input was read. The tests that expect input to be read set console_mode
 * first, because without it the procedures return 0 and take nothing.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fixture.h"

namespace ovr::testing {
namespace {

class ConsoleDialogue : public RulesTest {
  protected:
    ConsoleDialogue() {
        source("MARKS ASS(2, 10, \":=\", 0); NAMES x;");
        in.set_in_stream(&typed);
        // A module's dialog that asks again gives a loop that "();" ends.
        in.procedures["dialog"] = {user_statement, "0"};
    }
    // An empty argument gives a count of 0, so the procedure sees no argument although the array
    // has one slot.
    int call(ExtProcedure procedure, const Handle<node>& argument = {}) {
        Handle<Interpreter> self(&in);
        Handle<node> args[] = {argument};
        return procedure(&self, args, argument ? 1 : 0);
    }
    // clear() is needed besides str(): an earlier read may have left the end-of-file flag set, and
    // new text alone does not reset it.
    void type(const std::string& text) { typed.str(text), typed.clear(); }

    std::istringstream typed;
};

TEST_F(ConsoleDialogue, AHostedEngineNeitherReadsNorWaits) {
    type("f(a, b);\nx := 5;\n\x1b");
    Handle<node> target = atom("old");
    EXPECT_EQ(call(answer, target), 0);
    EXPECT_EQ(call(user_statement), 0);
    EXPECT_EQ(call(wait_ent), 0);
    EXPECT_EQ(take_err(),
              "answer: no console in a hosted engineuser_statement: no console in a hosted engine"
              "wait_ent: no console in a hosted engine");
    EXPECT_EQ(text(target), "old");
    EXPECT_EQ(typed.tellg(), 0);
}

TEST_F(ConsoleDialogue, AnswerReadsATypedTermIntoItsArgument) {
    in.console_mode = true;
    type("f(a, b);\n");
    Handle<node> target = atom("old");
    // holder shares target's node, so it shows the typed term only if answer overwrites that node
    // in place.
    Handle<node> holder = in.make_node(in.get_mark("g"), {target});
    EXPECT_EQ(call(answer, target), 1);
    EXPECT_EQ(text(holder), "g(f(a,b))");
    EXPECT_EQ(take_out(), "");  // no log file: nothing is written
}

TEST_F(ConsoleDialogue, TypedTermsGoToTheLogFileOnly) {
    in.console_mode = true;
    std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("rules_answer_" + std::to_string(getpid()));
    ASSERT_TRUE(in.tee_stream().open(log.c_str()));
    std::ostream tee(&in.tee_stream());
    in.set_out_stream(&tee);
    type("f(a, b);\n");
    call(answer, atom("old"));
    in.tee_stream().close();
    std::ifstream logged(log);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(logged), {}), "f(a,b);\n");
    EXPECT_TRUE(in.tee_stream().echo);
    std::filesystem::remove(log);
}

TEST_F(ConsoleDialogue, UserStatementRunsTypedStatementsUntilAnEmptyOne) {
    in.console_mode = true;
    type("x := 5;\nx := add(x, 1);\n();\n");
    EXPECT_EQ(call(user_statement), 1);
    EXPECT_EQ(value_text("x"), "6");
    const std::string prompt = "\nEnter statement, please (Exit: (); or <Ctrl+E>):\n";
    // One prompt for each of the two statements and one for the empty statement that ends the
    // loop.
    EXPECT_EQ(take_out(), prompt + prompt + prompt);
}

TEST_F(ConsoleDialogue, WaitEntGoesOnAtEnterOrABlankAndEndsTheProgramAtEsc) {
    in.console_mode = true;
    type("ab\nrest");
    EXPECT_EQ(call(wait_ent), 1);
    EXPECT_EQ(take_err(), " Ent\n");
    EXPECT_EQ(typed.get(), 'r');  // keys up to Enter were taken, no more

    type(" x := 3;\n();\n");  // a blank opens one statement dialogue
    EXPECT_EQ(call(wait_ent), 1);
    EXPECT_EQ(value_text("x"), "3");

    type("");  // the end of the input counts as Enter
    EXPECT_EQ(call(wait_ent), 1);

    type("a\x1b");
    // The call runs in a child process, so its exit with code 1 does not end the test program.
    EXPECT_EXIT(call(wait_ent), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace ovr::testing
