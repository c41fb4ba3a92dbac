// The two dialogs' models and what a new task's editors are told.
#include "task_dialogs.h"

#include <gtest/gtest.h>

#include "solver_texts.h"
#include "task_setup.h"

namespace calcdesk::testing {
namespace {

TEST(TaskDialogsTest, TheDigitsFieldConfirmsOnlyANumberFromZeroToThirtyThree) {
    framework::LanguageStrings texts = SolverTexts();
    // One model serves all rows, so a valid number after a refused one, or the reverse, must not
    // be affected by the row before.
    ExactDialogModel dialog(texts);
    // Leading zeros are accepted, so "007" is 7, but a space, sign, point or letter refuses the
    // whole text instead of being skipped. The last row is too large for an int and must be
    // refused, not wrapped into the range.
    const struct {
        const char* typed;
        std::optional<int> digits;
    } cases[] = {
        {"0", 0},
        {"5", 5},
        {"33", 33},
        {"007", 7},
        {"34", std::nullopt},
        {"40", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"1.5", std::nullopt},
        {" 5", std::nullopt},
        {"5a", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        dialog.SetDigits(c.typed);
        EXPECT_EQ(dialog.Digits(), c.digits) << c.typed;
        EXPECT_EQ(dialog.CanConfirm(), c.digits.has_value()) << c.typed;
        // A refused text stays in the field as typed, so the user can correct it.
        EXPECT_EQ(dialog.GetDigits(), c.typed);
    }
}

TEST(TaskDialogsTest, DialogsTakeTheirTextsFromTheLanguageFile) {
    framework::LanguageStrings texts = SolverTexts();
    ExactDialogModel exact(texts);
    NameDialogModel name(texts);
    EXPECT_EQ(exact.Texts().title, TextOf(texts, "DlgExactTitle"));
    EXPECT_EQ(name.Texts().title, TextOf(texts, "DlgNameTitle"));
    for (const DialogTexts* dialog : {&exact.Texts(), &name.Texts()}) {
        EXPECT_EQ(dialog->ok, TextOf(texts, "dlgOK"));
        EXPECT_EQ(dialog->cancel, TextOf(texts, "dlgCancle"));
    }
    EXPECT_EQ(exact.GetDigits(), "");
    // The name starts without the number a task without the dialog gets.
    EXPECT_EQ(name.GetName(), TextOf(texts, "defaultTaskName"));
}

TEST(TaskDialogsTest, TheGradeIsTheModulesLastDigitWhenItIsOneOfTheCourse) {
    // Only 7, 8 and 9 are taken over; the rest falls back to 7. "kiv.class.10" ends in 0 and
    // "kiv.class.5" in 5, both outside the course, while "x" and the empty name offer no digit.
    const struct {
        const char* module;
        int grade;
    } cases[] = {
        {"kiv.class.7", 7},
        {"kiv.class.8", 8},
        {"kiv.class.9", 9},
        {"kiv.class.5", 7},
        {"kiv.class.10", 7},
        {"kiv.class.x", 7},
        {"", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(SchoolClassOfModule(c.module), c.grade) << c.module;
    EXPECT_EQ(EditorLanguageOf("ua"), 2);
    EXPECT_EQ(EditorLanguageOf("ru"), 0);
}

}  // namespace
}  // namespace calcdesk::testing
