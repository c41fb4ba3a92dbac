// The calculator's dialogue with the build tree's engine on the installed solver.skein, as a pupil uses it:
// formulas typed into the condition editor's model, answers read into the answer viewer's model.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine_dialogue.h"
#include "formula_task.h"
#include "solver_texts.h"
#include "temp_folder.h"

namespace calcdesk::testing {
namespace {

namespace fs = std::filesystem;

// The kernel is built here but started by each test, so that a test can start it with another
// module or use a kernel of its own.
class PupilCalculationTest : public ::testing::Test {
  protected:
    // The digits dialog with the number typed.
    static EngineDialogue::ShowExactDialog Typed(const char* digits) {
        // Keeps the pointer, not a copy of the text, so the digits must outlive the dialog call;
        // the string literals passed below do.
        return [digits](ExactDialogModel& dialog) {
            dialog.SetDigits(digits);
            return DialogOutcome::kOk;
        };
    }

    // Declared before the kernel, which takes a path inside it: the folder exists first and is
    // removed last.
    platform::testing::TempFolder folder;
    framework::LanguageStrings texts = SolverTexts();
    framework::CollectingMessageSink messages;
    CKernelFuncMgr kernel{OVRM_LIBRARY, folder.path() / "solution.txt"};
    EngineDialogue dialogue{kernel, texts, messages};
    FormulaTask task;
};

TEST_F(PupilCalculationTest, ExactAnswersShowAsFormulas) {
    // Stops the test here with the engine's own reason; going on would only fail every calculation
    // below for the same cause.
    ASSERT_TRUE(StartSolverKernel(kernel, "kiv.class.9", texts, messages)) << kernel.StartError();
    // Each row follows one formula through three notations. 1/2 + 1/3 = 3/6 + 2/6 gives 5/6; the
    // root of 12 = 4 * 3 gives 2 times the root of 3; 7/3 becomes the mixed number 2 1/3. The -5
    // has brackets in the engine text but none in the viewer.
    const struct {
        const char* typed;   // lexeme text
        const char* answer;  // the viewer's engine text
        const char* shown;   // the viewer's lexeme text
    } cases[] = {
        {"@hor_frac$1$2#+@hor_frac$1$3#", "5//6", "@simple_frac$5$6#"},
        {"@sqrroot$12#", "2*!_sqrt(3)", "2*@sqrroot$3#"},
        {"@hor_frac$7$3#", "2#!1//3", "@mixed_frac$2$1$3#"},
        {"2-7", "(-5)", "-5"},
    };
    for (const auto& c : cases) {
        task.Type(c.typed);
        EXPECT_TRUE(dialogue.Calculate(&task)) << c.typed;
        EXPECT_EQ(task.GetAnswerText(), c.answer) << c.typed;
        EXPECT_EQ(task.AnswerLexemText(), c.shown) << c.typed;
    }
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

TEST_F(PupilCalculationTest, ApproximateAnswersHaveTheChosenDigits) {
    ASSERT_TRUE(StartSolverKernel(kernel, "kiv.class.9", texts, messages)) << kernel.StartError();
    // Typed once for all three calculations, so the different answers come from the mode and the
    // digits alone.
    task.Type("@hor_frac$1$3#");
    dialogue.ChooseApproximate(Typed("5"));
    ASSERT_TRUE(dialogue.Calculate(&task));
    // Five digits after the decimal sign, which the viewer holds as a comma.
    EXPECT_EQ(task.AnswerLexemText(), "0,33333");
    dialogue.ChooseApproximate(Typed("02"));  // as typed, leading zero and all
    ASSERT_TRUE(dialogue.Calculate(&task));
    EXPECT_EQ(task.AnswerLexemText(), "0,33");
    // The same condition gives the fraction again, so the digits chosen before have no effect in
    // exact mode.
    dialogue.ChooseExact();
    ASSERT_TRUE(dialogue.Calculate(&task));
    EXPECT_EQ(task.GetAnswerText(), "1//3");
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

TEST_F(PupilCalculationTest, DivisionByZeroIsReportedAndKeepsTheAnswer) {
    ASSERT_TRUE(StartSolverKernel(kernel, "kiv.class.9", texts, messages)) << kernel.StartError();
    task.Type("@hor_frac$1$2#+@hor_frac$1$3#");
    // Gives the task an answer first; otherwise there would be nothing for the failures to keep.
    ASSERT_TRUE(dialogue.Calculate(&task));
    // A well-formed formula, so it passes GetCondition and the engine refuses it, which is
    // reported as ErExpr.
    task.Type("@hor_frac$1$0#");
    EXPECT_FALSE(dialogue.Calculate(&task));
    // An unfinished sum fails in GetCondition already, before any request, hence the other
    // message, ErINVALID.
    task.Type("1+");
    EXPECT_FALSE(dialogue.Calculate(&task));
    EXPECT_EQ(task.GetAnswerText(), "5//6");
    EXPECT_EQ(messages.messages,
              (std::vector<std::string>{TextOf(texts, "ErExpr"), TextOf(texts, "ErINVALID")}));
}

TEST_F(PupilCalculationTest, WithoutItsModuleTheEngineIsReportedWithItsReasonAndEveryCalculationFails) {
    // No grade folder holds this module, so the engine does not start.
    EXPECT_FALSE(StartSolverKernel(kernel, "kiv.class.5", texts, messages));
    // Must stop the test on a mismatch, since messages[0] is read below.
    ASSERT_EQ(messages.messages.size(), 1u);
    const std::string reason = kernel.StartError();
    EXPECT_NE(reason.find("kiv.class.5"), std::string::npos) << reason;
    EXPECT_EQ(messages.messages[0], framework::FormatLanguageText(TextOf(texts, "ErEngineStart"), reason));
    // Each calculation says why it cannot be done, not that the expression had no value.
    task.Type("@hor_frac$1$2#+@hor_frac$1$3#");
    EXPECT_FALSE(dialogue.Calculate(&task));
    EXPECT_EQ(messages.messages.back(), messages.messages[0]);
    std::string preset = "(not shown)";
    // The dialog opens even without an engine: the digits query fails and leaves the field empty.
    // It adds no message, so the count stays at two, one from the start and one from the
    // calculation.
    dialogue.ChooseApproximate([&](ExactDialogModel& dialog) {
        preset = dialog.GetDigits();
        return DialogOutcome::kCancel;
    });
    EXPECT_EQ(preset, "");
    EXPECT_EQ(messages.messages.size(), 2u);
}

TEST_F(PupilCalculationTest, ABrokenEngineLibraryIsReportedWithItsReason) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the kernel gets the path.
    std::ofstream(folder.path() / "ovrm.so") << "not a library";
    // A kernel of its own, as the fixture's is bound to the real library.
    CKernelFuncMgr broken(folder.path() / "ovrm.so", folder.path() / "broken.txt");
    EXPECT_FALSE(StartSolverKernel(broken, "kiv.class.9", texts, messages));
    ASSERT_EQ(messages.messages.size(), 1u);
    // The message has to name the file, so that the user can tell which library failed.
    EXPECT_NE(messages.messages[0].find((folder.path() / "ovrm.so").string()), std::string::npos)
        << messages.messages[0];
}

}  // namespace
}  // namespace calcdesk::testing
