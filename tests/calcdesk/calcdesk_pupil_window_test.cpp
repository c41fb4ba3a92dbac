// The calculator as a pupil uses it, on the virtual display: the formula editor control from a scratch
// install folder in each task, keys typed into the condition editor, Calculate by its keys, and the
// answers of the build tree's engine on the grade 9 module shown as formulas.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <ctime>

#include "calc_dialogs.h"
#include "clipboard_owner_process.h"
#include "language_strings.h"
#include "scratch_install.h"
#include "solver_main_frame.h"
#include "solver_task_wnd.h"
#include "window_testing.h"

namespace calcdesk {
namespace {

using framework::testing::drive_modal;
using framework::testing::ModalRun;
using framework::testing::pump_for;
using framework::testing::pump_until;

class CalcdeskPupilTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        install_ = new ScratchInstall(SCRATCH_FOLDER, "calcdesk");
        registered_ = install_->hivetool(HIVETOOL, "register",
                                         install_->add_library(FORMULAPAD_LIBRARY, "Formulapad.so"));
        loader_ = new com::ClassLoader(install_->folder(), {"Formulapad"});
    }
    static void TearDownTestSuite() {
        delete loader_;
        delete install_;
    }

    void SetUp() override {
        ASSERT_TRUE(registered_);
        std::string error;
        ASSERT_TRUE(texts.LoadLanguageFile(SOLVER_LNG, &error)) << error;
        ASSERT_TRUE(settings.SetModule("kiv.class.9"));
        const TaskEditorSetup setup = TaskEditorSetupOf(settings, texts);
        frame = new CSolverMainFrame(
            {texts, messages, settings,
             std::make_unique<CKernelFuncMgr>(OVRM_LIBRARY, install_->folder() / "solution.txt"),
             [setup](wxWindow* parent, CMathEditorEventsHandler& handler) {
                 return MakeSolverTaskWnd(parent, handler, *loader_, setup);
             }});
        ASSERT_TRUE(frame->Create());
        frame->SetPosition(wxPoint(0, 0));
        frame->Show();
        ASSERT_TRUE(pump_until([&] { return frame->IsShownOnScreen(); }));
        ASSERT_NE(task(), nullptr);
    }
    void TearDown() override {
        frame->Destroy();
        pump_until([] { return wxTopLevelWindows.empty(); });
        framework::CEnTabCtrl::SetLook(false, 0);
    }

    CSolverTaskWnd* task() const { return dynamic_cast<CSolverTaskWnd*>(frame->Tabs()->CurrentWindow()); }
    // Gives the condition editor the focus with a click of the real mouse.
    void focus_condition() {
        wxWindow* editor = task()->Condition().GetWindow();
        const wxPoint point = editor->ClientToScreen(wxPoint(editor->GetClientSize().x - 10, 10));
        simulator.MouseMove(point);
        pump_until([&] { return wxGetMousePosition() == point; });
        simulator.MouseClick();
        EXPECT_TRUE(pump_until([&] { return editor->HasFocus(); }));
    }
    void type(const std::string& keys, int modifiers = 0) {
        for (char key : keys) {
            // The simulator types what a key gives without Shift.
            if (key == '+') {
                simulator.Char('=', modifiers | wxMOD_SHIFT);
            } else {
                simulator.Char(key, modifiers);
            }
            pump_for(std::chrono::milliseconds(10));
        }
        pump_for(std::chrono::milliseconds(50));
    }
    void key(int code) {
        simulator.Char(code);
        pump_for(std::chrono::milliseconds(20));
    }
    // Dark pixels of the window's area on the display: formula ink.
    static int ink(const wxImage& shot, const wxRect& area) {
        int count = 0;
        for (int y = area.y; y < area.GetBottom(); ++y) {
            for (int x = area.x; x < area.GetRight(); ++x) {
                if (shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y) < 200) ++count;
            }
        }
        return count;
    }
    std::string text(const char* key) const { return texts.GetLanguageString(key); }

    static inline ScratchInstall* install_ = nullptr;
    static inline com::ClassLoader* loader_ = nullptr;
    static inline bool registered_ = false;

    framework::LanguageStrings texts;
    framework::CollectingMessageSink messages;
    framework::CModuleSettings settings{install_->folder(), platform::Hive(install_->folder() / "user.hive"),
                                        messages};
    CSolverMainFrame* frame = nullptr;
    wxUIActionSimulator simulator;
};

TEST_F(CalcdeskPupilTest, TypedSumIsCalculatedByItsKeysAndShownAsAFormula) {
    // A pupil's keys: "/" opens a fraction at the caret, Down goes to its denominator, Right leaves it.
    focus_condition();
    type("/1");
    key(WXK_DOWN);
    type("2");
    key(WXK_RIGHT);
    type("+/1");
    key(WXK_DOWN);
    type("3");
    ASSERT_EQ(task()->Condition().GetLexemText(), "@hor_frac$1$2#+@hor_frac$1$3#");
    simulator.Char('c', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(pump_until([&] { return !task()->GetAnswerText().empty(); })) << task()->GetConditionText();
    EXPECT_EQ(task()->GetAnswerText(), "5//6") << task()->GetConditionText();

    frame->Refresh();
    pump_for(std::chrono::milliseconds(200));
    wxImage shot = framework::testing::window_shot(frame);
    framework::testing::save_png(shot, SCREENSHOT_FOLDER, "calcdesk_sum");
    const wxWindow* condition = task()->Condition().GetWindow();
    const wxWindow* answer = task()->Answer().GetWindow();
    // The first layout gives the two panes equal heights.
    EXPECT_NEAR(condition->GetSize().y, answer->GetSize().y, 1);
    const wxPoint origin = frame->GetScreenPosition();
    EXPECT_GT(ink(shot, wxRect(condition->GetScreenPosition() - origin, condition->GetSize())), 20);
    EXPECT_GT(ink(shot, wxRect(answer->GetScreenPosition() - origin, answer->GetSize())), 20);
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

TEST_F(CalcdeskPupilTest, TabsKeepTheirTasksAndApproximateAnswersHaveTheDigits) {
    task()->Condition().SetLexemText("@hor_frac$1$3#");
    frame->RunCommand(kCalc);
    EXPECT_EQ(task()->GetAnswerText(), "1//3");

    frame->show_name_dialog = [](NameDialogModel&) { return DialogOutcome::kOk; };
    frame->RunCommand(kNewTask);
    ASSERT_EQ(frame->Tabs()->GetTaskCount(), 2);
    task()->Condition().SetLexemText("@sqrroot$12#");
    frame->RunCommand(kCalc);
    EXPECT_EQ(task()->Answer().GetLexemText(), "2*@sqrroot$3#");

    frame->show_exact_dialog = [](ExactDialogModel& dialog) {
        dialog.SetDigits("5");
        return DialogOutcome::kOk;
    };
    frame->RunCommand(kApproxCalc);
    frame->Tabs()->SetSelection(0);
    ASSERT_EQ(frame->Tabs()->Tasks().CurrentIndex(), 0);
    frame->RunCommand(kCalc);
    EXPECT_EQ(task()->Answer().GetLexemText(), "0,33333");

    // Division by zero is reported through the message sink and keeps the answer.
    task()->Condition().SetLexemText("@hor_frac$1$0#");
    task()->SetAnswer("0 , 33333");
    frame->RunCommand(kCalc);
    EXPECT_EQ(task()->Answer().GetLexemText(), "0,33333");
    EXPECT_EQ(messages.messages, std::vector<std::string>{text("ErExpr")});
}

TEST_F(CalcdeskPupilTest, RootsTypedSideBySideAreCalculatedAsTheirProduct) {
    // "&" (Shift+7) opens a square root at the caret and Right leaves its radicand.
    focus_condition();
    simulator.Char('7', wxMOD_SHIFT);
    type("2");
    key(WXK_RIGHT);
    simulator.Char('7', wxMOD_SHIFT);
    type("3");
    ASSERT_EQ(task()->Condition().GetLexemText(), "@sqrroot$2#@sqrroot$3#");
    // The condition is what Calculate sends: the roots joined by the product the engine reads.
    EXPECT_EQ(task()->GetConditionText(), "_sqrt(2)*!_sqrt(3)");
    simulator.Char('c', wxMOD_CONTROL | wxMOD_SHIFT);
    // An answer that never comes shows why in the messages below.
    EXPECT_TRUE(pump_until([&] { return !task()->GetAnswerText().empty(); }));
    EXPECT_EQ(task()->Answer().GetLexemText(), "@sqrroot$6#");
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

// Calculate is offered while the condition has engine text, through typing, erasing, undo and redo.
TEST_F(CalcdeskPupilTest, CalculateFollowsTheConditionThroughEditsUndoAndRedo) {
    const auto calculate_follows = [&] {
        EXPECT_EQ(frame->StateOf(kCalc).enabled, !task()->GetConditionText().empty())
            << task()->Condition().GetLexemText();
    };
    EXPECT_FALSE(frame->StateOf(kCalc).enabled);
    focus_condition();
    type("2");
    EXPECT_TRUE(frame->StateOf(kCalc).enabled);
    key(WXK_BACK);
    ASSERT_EQ(task()->Condition().GetLexemText(), "");
    EXPECT_FALSE(frame->StateOf(kCalc).enabled);
    for (CommandId id : {kUndo, kUndo, kRedo, kRedo}) {
        frame->RunCommand(id);
        calculate_follows();
    }
}

// The name dialog answered by keys: the name typed over the preset one and Enter name the new tab; Escape
// adds none.
TEST_F(CalcdeskPupilTest, NameTypedAndEnterAddTheTaskEscapeAddsNone) {
    const auto answer_name = [&](const std::string& name, int end_key) {
        return drive_modal([&] { frame->RunCommand(kNewTask); }, [&](wxDialog& dialog) {
            auto* name_dialog = dynamic_cast<CNameDialog*>(&dialog);
            ASSERT_NE(name_dialog, nullptr);
            ASSERT_TRUE(pump_until([&] { return name_dialog->Name()->HasFocus(); }));
            type(name);
            key(end_key);
        });
    };
    ModalRun run = answer_name("fractions 2", WXK_RETURN);
    EXPECT_TRUE(run.shown && run.closed);
    ASSERT_EQ(frame->Tabs()->GetTaskCount(), 2);
    EXPECT_EQ(frame->Tabs()->GetPageText(1), "fractions 2");
    EXPECT_EQ(frame->Tabs()->GetSelection(), 1);

    run = answer_name("roots", WXK_ESCAPE);
    EXPECT_TRUE(run.shown && run.closed);
    EXPECT_EQ(frame->Tabs()->GetTaskCount(), 2);
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

// The digits dialog answered by keys: Enter sets the digits of approximate answers; Escape, and Enter while
// the digits are out of the range, change neither the digits nor the mode.
TEST_F(CalcdeskPupilTest, DigitsTypedAndEnterSetApproximateAnswersEscapeKeepsTheMode) {
    task()->Condition().SetLexemText("@hor_frac$1$3#");
    // 1/3 calculated afresh, as the answer viewer shows it.
    const auto answer = [&] {
        task()->SetAnswer("");
        frame->RunCommand(kCalc);
        return task()->Answer().GetLexemText();
    };
    // Opens the dialog, types the digits over those it shows, then runs `finish`.
    const auto answer_digits = [&](const std::string& digits, const std::function<void(wxDialog&)>& finish) {
        return drive_modal([&] { frame->RunCommand(kApproxCalc); }, [&](wxDialog& dialog) {
            auto* exact_dialog = dynamic_cast<CExactDialog*>(&dialog);
            ASSERT_NE(exact_dialog, nullptr);
            wxTextCtrl* field = exact_dialog->Digits();
            ASSERT_TRUE(pump_until([&] { return field->HasFocus(); }));
            key(WXK_END);
            for (size_t shown = field->GetValue().length(); shown > 0; --shown) key(WXK_BACK);
            type(digits);
            EXPECT_EQ(field->GetValue(), digits);
            finish(dialog);
        });
    };
    const auto press = [&](int code) { return [this, code](wxDialog&) { key(code); }; };

    ModalRun run = answer_digits("3", press(WXK_ESCAPE));
    EXPECT_TRUE(run.shown && run.closed);
    EXPECT_TRUE(frame->Dialogue().IsExact());
    EXPECT_EQ(answer(), "@simple_frac$1$3#");

    run = answer_digits("3", press(WXK_RETURN));
    EXPECT_TRUE(run.shown && run.closed);
    EXPECT_FALSE(frame->Dialogue().IsExact());
    EXPECT_EQ(answer(), "0,333");

    run = answer_digits("7", press(WXK_ESCAPE));
    EXPECT_TRUE(run.shown && run.closed);
    EXPECT_EQ(answer(), "0,333");

    run = answer_digits("40", [&](wxDialog& dialog) {
        key(WXK_RETURN);
        pump_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(dialog.IsModal());
        key(WXK_ESCAPE);
    });
    EXPECT_TRUE(run.shown && run.closed);
    EXPECT_FALSE(frame->Dialogue().IsExact());
    EXPECT_EQ(answer(), "0,333");
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

// The CPU time the process spends while its event loop runs with nothing to do for the duration.
std::chrono::duration<double> idle_cpu_time(std::chrono::milliseconds duration) {
    const auto cpu_time = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return std::chrono::duration<double>(now.tv_sec + now.tv_nsec * 1e-9);
    };
    wxEventLoop loop;
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    end.StartOnce(static_cast<int>(duration.count()));
    const auto before = cpu_time();
    loop.Run();
    return cpu_time() - before;
}

// Another program owns the clipboard and never answers for it: the calculator takes every key, calculates,
// keeps Paste offered, and its idle loop does not spin.
TEST_F(CalcdeskPupilTest, AClipboardOwnerThatNeverAnswersHoldsUpNothing) {
    framework::testing::ClipboardOwnerProcess owner({"hang"});
    ASSERT_TRUE(owner.Owns());
    focus_condition();
    const auto start = std::chrono::steady_clock::now();
    type("2+3");
    simulator.Char('c', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(pump_until([&] { return !task()->GetAnswerText().empty(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(task()->GetAnswerText(), "5");

    EXPECT_LT(idle_cpu_time(std::chrono::seconds(5)).count(), 0.5);
    EXPECT_TRUE(frame->StateOf(kPaste).enabled);
    frame->UpdateWindowUI();
    EXPECT_TRUE(frame->GetToolBar()->GetToolEnabled(CSolverMainFrame::WxIdOf(kPaste)));
    // Paste gives up on the owner and leaves the condition as it was.
    frame->RunCommand(kPaste);
    EXPECT_EQ(task()->Condition().GetLexemText(), "2+3");
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

// A formula on the clipboard of another program that offers it only as UTF8_STRING: Paste is offered,
// Ctrl+V pastes it and it is calculated.
TEST_F(CalcdeskPupilTest, FormulaOnAnotherProgramsClipboardIsPastedByItsKeys) {
    framework::testing::ClipboardOwnerProcess owner({"UTF8_STRING", "@hor_frac$1$2#+@hor_frac$1$3#"});
    ASSERT_TRUE(owner.Owns());
    focus_condition();
    EXPECT_TRUE(pump_until([&] { return frame->StateOf(kPaste).enabled; }));
    simulator.Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(pump_until([&] {
        return task()->Condition().GetLexemText() == "@hor_frac$1$2#+@hor_frac$1$3#";
    })) << task()->Condition().GetLexemText();
    simulator.Char('c', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(pump_until([&] { return !task()->GetAnswerText().empty(); }));
    EXPECT_EQ(task()->GetAnswerText(), "5//6");
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

}  // namespace
}  // namespace calcdesk
