// The calculator's main window on the virtual display with stand-in task windows: its bars and the rules of
// its commands, tasks added and removed, the calculation through the engine of the build tree, the digits
// dialog, the help document, and an engine that does not start.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <algorithm>

#include "calc_dialogs.h"
#include "solver_main_frame.h"
#include "solver_texts.h"
#include "standin_task_window.h"
#include "temp_folder.h"
#include "window_testing.h"

namespace calcdesk::testing {
namespace {

namespace fs = std::filesystem;
using framework::testing::pump_until;

// Gives each test a fresh main window with one task, a temporary folder and a sink that collects
// messages instead of showing them. The frame is built on references to the fixture's texts,
// messages and settings, so it has to be gone before they are.
class CalcdeskWindowTest : public ::testing::Test {
  protected:
    // A failed ASSERT inside make_frame leaves only make_frame. The wrapper ends SetUp as well,
    // and the test body does not run on a half-made frame.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(make_frame(OVRM_LIBRARY)); }
    void TearDown() override {
        if (frame != nullptr) frame->Destroy();
        // Destroy on a top-level window is deferred in wxWidgets, so the event loop must run until
        // the frame is really deleted. Otherwise it could outlive the members it refers to and
        // show up in the next test.
        pump_until([] { return wxTopLevelWindows.empty(); });
        // The look is set on the class and not on one frame, so it is put into a fixed state
        // between tests.
        framework::CEnTabCtrl::SetLook(false, 0);
    }

    void make_frame(const fs::path& engine) {
        frame =
            new CSolverMainFrame({texts, messages, settings,
                                  std::make_unique<CKernelFuncMgr>(engine, folder.path() / "solution.txt"),
                                  [this](wxWindow* parent, CMathEditorEventsHandler&) -> TaskWindow* {
                                      return new StandInTaskWindow(parent);
                                  }});
        ASSERT_TRUE(frame->Create());
        // Answers yes in place of a question to the user, which would hold up each test that
        // removes a task.
        frame->confirm_remove = [] { return true; };
        frame->Show();
        // The window comes on screen through the event loop, not within Show, so the tests wait
        // for it here.
        ASSERT_TRUE(pump_until([&] { return frame->IsShownOnScreen(); }));
    }
    StandInTaskWindow& current() { return *static_cast<StandInTaskWindow*>(frame->Tabs()->CurrentWindow()); }
    // Types an engine text into the current condition, as an editor reports it.
    void type(const char* engine_text) {
        current().condition->ChangeValue(engine_text);
        // ChangeValue raises no text event in wxWidgets, so the frame learns of the edit through
        // this call, once for each typed text.
        frame->FormulaChanged();
    }
    bool enabled(CommandId id) const { return frame->StateOf(id).enabled; }
    // The menu item as the update pass leaves it.
    wxMenuItem* menu_item(CommandId id) {
        // Runs the update handlers now. Without it the item would still have the state of the last
        // idle pass, from before the test's latest step.
        frame->UpdateWindowUI();
        return frame->GetMenuBar()->FindItem(CSolverMainFrame::WxIdOf(id));
    }
    std::string text(const char* key) const { return TextOf(texts, key); }

    // Declared before settings, whose initializer takes paths from this folder and a reference to
    // messages; members are built in the order of declaration.
    platform::testing::TempFolder folder;
    framework::LanguageStrings texts = SolverTexts();
    framework::CollectingMessageSink messages;
    // The URLs handed to the desktop's browser, which no test starts.
    std::vector<std::string> browsed;
    framework::CModuleSettings settings{folder.path(), platform::Hive(folder.path() / "user.hive"), messages,
                                        [this](const std::string& url) {
                                            browsed.push_back(url);
                                            return true;
                                        }};
    CSolverMainFrame* frame = nullptr;
};

// The expected labels are looked up by key in the same texts the frame was given, so a reworded
// language file does not break the test, while a command tied to the wrong key does.
TEST_F(CalcdeskWindowTest, StartsWithOneTaskAndItsBarsInTheProgramsTexts) {
    EXPECT_EQ(frame->GetTitle().utf8_string(), text("appTitle"));
    EXPECT_EQ(frame->GetMinSize(), wxSize(640, 480));
    ASSERT_EQ(frame->Tabs()->GetPageCount(), 1u);
    EXPECT_EQ(frame->Tabs()->GetPageText(0).utf8_string(), text("defaultTaskName") + " 1");

    wxMenuBar* menu = frame->GetMenuBar();
    // The count is asserted, not merely expected, because the loop below reads menus 0 to 4.
    ASSERT_EQ(menu->GetMenuCount(), 5u);
    const char* titles[] = {"mnFile", "mnEdit", "mnView", "mnAction", "mnHelp"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(menu->GetMenuLabelText(i).utf8_string(), text(titles[i]));
    for (const CalcCommand& command : kCalcCommands) {
        wxMenuItem* item = menu->FindItem(CSolverMainFrame::WxIdOf(command.id));
        ASSERT_NE(item, nullptr) << command.id;
        EXPECT_EQ(item->GetItemLabelText().utf8_string(), text(command.menu_key)) << command.id;
        EXPECT_EQ(item->GetHelp().utf8_string(), text(command.prompt_key)) << command.id;
    }
    wxToolBar* toolbar = frame->GetToolBar();
    // GetToolsCount includes separators as well as buttons, so it need not equal the number of
    // commands checked below.
    ASSERT_EQ(toolbar->GetToolsCount(), 6u);
    for (CommandId id : {kCopy, kPaste, kCalc, kNewTask, kRemoveTask}) {
        const int tool = CSolverMainFrame::WxIdOf(id);
        EXPECT_EQ(toolbar->GetToolShortHelp(tool).utf8_string(), text(FindCalcCommand(id)->tooltip_key))
            << id;
        EXPECT_TRUE(toolbar->FindById(tool)->GetNormalBitmap().IsOk()) << id;
    }
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 4);
    // Exact is checked and nothing was asked of the engine's mode: no message either.
    EXPECT_TRUE(menu_item(kExactCalc)->IsChecked());
    EXPECT_FALSE(menu_item(kApproxCalc)->IsChecked());
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

TEST_F(CalcdeskWindowTest, CommandsFollowTheTaskItsConditionAndItsAnswer) {
    EXPECT_FALSE(menu_item(kCalc)->IsEnabled());  // empty condition
    EXPECT_FALSE(menu_item(kCopy)->IsEnabled());  // empty answer
    type("1//2+!1//3");
    EXPECT_TRUE(menu_item(kCalc)->IsEnabled());
    EXPECT_TRUE(frame->GetToolBar()->GetToolEnabled(CSolverMainFrame::WxIdOf(kCalc)));
    // 1//2 and 1//3 add up as 3/6 + 2/6, so the answer viewer must hold the fraction of 5 and 6.
    frame->RunCommand(kCalc);
    EXPECT_EQ(current().GetAnswerText(), "simple_frac(5,6)");
    // The update passes build no text: a long condition would cost each of them its whole engine text.
    const int text_reads = current().text_reads;
    EXPECT_TRUE(menu_item(kCopy)->IsEnabled());
    EXPECT_TRUE(menu_item(kCalc)->IsEnabled());
    EXPECT_EQ(current().text_reads, text_reads);
    // Editing the condition empties the answer.
    type("1//2+!1//4");
    EXPECT_EQ(current().GetAnswerText(), "");

    frame->RunCommand(kRemoveTask);
    // From here on there is no current task, and current() must not be called.
    ASSERT_EQ(frame->Tabs()->GetTaskCount(), 0);
    for (CommandId id : {kCalc, kRemoveTask, kCopy, kPaste, kUndo, kRedo, kToolsPanel}) {
        EXPECT_FALSE(menu_item(id)->IsEnabled()) << id;
    }
    EXPECT_TRUE(menu_item(kNewTask)->IsEnabled());
    EXPECT_TRUE(frame->GetToolBar()->GetToolEnabled(CSolverMainFrame::WxIdOf(kNewTask)));
    // A disabled command does nothing, whichever way it is reached.
    frame->RunCommand(kCalc);
    // Running the disabled command must leave no message either; the check also covers the steps
    // before it.
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

// Replaces the modal dialog with a function that answers at once. The two answers take different
// ways through AddTask: Cancel leaves before a window is made, and OK takes the name from the
// model.
TEST_F(CalcdeskWindowTest, NameDialogNamesTheNewTabAndCancelAddsNone) {
    frame->show_name_dialog = [](NameDialogModel&) { return DialogOutcome::kCancel; };
    frame->RunCommand(kNewTask);
    EXPECT_EQ(frame->Tabs()->GetTaskCount(), 1);
    frame->show_name_dialog = [](NameDialogModel& dialog) {
        // A name outside ASCII shows that the text survives the way from UTF-8 to the tab's label
        // and back.
        dialog.SetName("Дроби");
        return DialogOutcome::kOk;
    };
    frame->RunCommand(kNewTask);
    ASSERT_EQ(frame->Tabs()->GetTaskCount(), 2);
    EXPECT_EQ(frame->Tabs()->GetPageText(1).utf8_string(), "Дроби");
    EXPECT_EQ(frame->Tabs()->GetSelection(), 1);
    // Cancel is not a failure, so the message "ErTaskAdd" must not have been shown.
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

// Three tabs have the indices 0, 1 and 2. Tab 1 is picked, calculated and removed, after which the
// former tab 2 stands at index 1 and is the last one.
TEST_F(CalcdeskWindowTest, PickedTabBecomesTheCalculatedTaskAndRemovalSelectsTheLast) {
    // OK without SetName keeps the model's starting name, so both new tabs get the default name
    // without a number.
    frame->show_name_dialog = [](NameDialogModel&) { return DialogOutcome::kOk; };
    frame->RunCommand(kNewTask);
    frame->RunCommand(kNewTask);
    frame->RunCommand(kToolsPanel);
    EXPECT_TRUE(current().tools);
    // The user picks the middle tab: the palette follows it.
    frame->Tabs()->SetSelection(1);
    ASSERT_EQ(frame->Tabs()->Tasks().CurrentIndex(), 1);
    EXPECT_TRUE(current().tools);
    type("2-7");
    frame->RunCommand(kCalc);
    // 2 - 7 is -5, which the engine writes as mns(5).
    EXPECT_EQ(current().GetAnswerText(), "mns(5)");
    frame->RunCommand(kRemoveTask);
    EXPECT_EQ(frame->Tabs()->GetTaskCount(), 2);
    EXPECT_EQ(frame->Tabs()->GetSelection(), 1);
    EXPECT_EQ(frame->Tabs()->Tasks().CurrentIndex(), 1);
    // The selected index is 1 before and after the removal, so the index alone could not tell
    // whether the right tab went. The empty answer can: the removed task held mns(5).
    EXPECT_EQ(current().GetAnswerText(), "");
}

TEST_F(CalcdeskWindowTest, ApproximateAnswersAfterTheDigitsDialog) {
    std::string preset;
    frame->show_exact_dialog = [&](ExactDialogModel& dialog) {
        // Read before it is overwritten, to show that the frame fills the field before it opens
        // the dialog.
        preset = dialog.GetDigits();
        dialog.SetDigits("5");
        return DialogOutcome::kOk;
    };
    frame->RunCommand(kApproxCalc);
    EXPECT_FALSE(preset.empty());
    EXPECT_TRUE(menu_item(kApproxCalc)->IsChecked());
    EXPECT_FALSE(menu_item(kExactCalc)->IsChecked());
    type("1//3");
    frame->RunCommand(kCalc);
    // One third cut to the 5 digits chosen in the dialog; the engine text sets spaces around the
    // decimal comma.
    EXPECT_EQ(current().GetAnswerText(), "0 , 33333");
    // Division by zero is reported and keeps the answer.
    type("1//0");
    // Typing has just emptied the answer, so one is put back. Without it the check below could not
    // tell a kept answer from one that was empty all along.
    current().SetAnswer("0 , 33333");
    frame->RunCommand(kCalc);
    EXPECT_EQ(current().GetAnswerText(), "0 , 33333");
    // Exactly one message for the whole test, so the dialog and the successful calculation
    // reported nothing.
    EXPECT_EQ(messages.messages, std::vector<std::string>{text("ErExpr")});
    frame->RunCommand(kExactCalc);
    EXPECT_TRUE(menu_item(kExactCalc)->IsChecked());
}

// Sends the same command twice to one frame, before and after the document is put in place. The
// document must therefore be looked for at each command and not once at the start, and the menu
// item stays enabled while it is missing.
TEST_F(CalcdeskWindowTest, HelpMenuShowsTheInstalledDocumentInTheBrowserOrSaysItIsMissing) {
    EXPECT_TRUE(menu_item(kHelp)->IsEnabled());
    const fs::path document = folder.path() / "kernel" / "doc" / "hSolver.html";
    wxCommandEvent help(wxEVT_MENU, CSolverMainFrame::WxIdOf(kHelp));
    frame->ProcessWindowEvent(help);
    EXPECT_EQ(browsed, std::vector<std::string>{});
    EXPECT_EQ(messages.messages, std::vector<std::string>{framework::FormatLanguageText(text("erHelpMissing"),
                                                                                        document.string())});

    fs::create_directories(document.parent_path());
    fs::copy_file(HELP_DOCUMENT, document);
    frame->ProcessWindowEvent(help);
    EXPECT_EQ(browsed, std::vector<std::string>{"file://" + document.string()});
    // Still the one message from the first try: opening the document added none.
    EXPECT_EQ(messages.messages.size(), 1u);
}

// Builds its own frame, since the fixture would start a working engine. Create must succeed all
// the same, with the failed start told in a message.
TEST(CalcdeskStartTest, EngineThatDoesNotStartIsReportedWithItsReasonAndCalculateSaysItAgain) {
    platform::testing::TempFolder folder;
    framework::LanguageStrings texts = SolverTexts();
    framework::CollectingMessageSink messages;
    framework::CModuleSettings settings{folder.path(), platform::Hive(folder.path() / "user.hive"), messages};
    auto* frame =
        new CSolverMainFrame({texts, messages, settings,
                              std::make_unique<CKernelFuncMgr>(folder.path() / "missing" / "ovrm.so",
                                                               folder.path() / "solution.txt"),
                              [](wxWindow* parent, CMathEditorEventsHandler&) -> TaskWindow* {
                                  return new StandInTaskWindow(parent);
                              }});
    ASSERT_TRUE(frame->Create());
    // The count is asserted because the lines below index the first message.
    ASSERT_EQ(messages.messages.size(), 1u);
    // The reason begins with the library that could not be loaded.
    const std::string missing = (folder.path() / "missing" / "ovrm.so").string();
    const std::string told = framework::FormatLanguageText(TextOf(texts, "ErEngineStart"), missing);
    // Only the beginning is compared: what follows the path is the system loader's wording, which
    // differs between platforms.
    EXPECT_TRUE(messages.messages[0].starts_with(told)) << messages.messages[0];
    // The condition must not be empty, or the calculate command would be disabled and no second
    // message would come.
    static_cast<StandInTaskWindow*>(frame->Tabs()->CurrentWindow())->condition->ChangeValue("1//2+!1//3");
    frame->RunCommand(kCalc);
    // The same text again, so the reason for the failed start has to be kept after the first
    // report.
    EXPECT_EQ(messages.messages.back(), messages.messages[0]);
    EXPECT_EQ(messages.messages.size(), 2u);
    frame->Destroy();
    // The frame refers to the local texts, messages and settings, so it must be deleted before
    // this function returns.
    pump_until([] { return wxTopLevelWindows.empty(); });
}

// The digits dialog shown without waiting on it.
class ExactDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The field is preset before the dialog is built, because the window takes its first value
        // from the model.
        model.SetDigits("5");
        dialog = new CExactDialog(nullptr, model);
        // Show returns at once, where ShowModal would block until someone closed the dialog. The
        // model is used while the dialog lives, so TearDown deletes the dialog before the
        // fixture's members go.
        dialog->Show();
    }
    void TearDown() override {
        dialog->Destroy();
        pump_until([] { return wxTopLevelWindows.empty(); });
    }
    bool ok_enabled() const { return dialog->FindWindow(wxID_OK)->IsEnabled(); }
    // Hands the key straight to the field's event handler, so the test depends neither on keyboard
    // focus nor on the display's input.
    void press(int key) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        dialog->Digits()->GetEventHandler()->ProcessEvent(event);
    }

    framework::LanguageStrings texts = SolverTexts();
    ExactDialogModel model{texts};
    CExactDialog* dialog = nullptr;
};

// The cases cover both ends of the range, 0 and 33, a number above it, an empty field, a stray
// letter, and leading zeros, where "007" counts as 7.
TEST_F(ExactDialogTest, OnlyDigitsOfTheRangeCanBeConfirmed) {
    EXPECT_EQ(dialog->GetTitle().utf8_string(), TextOf(texts, "DlgExactTitle"));
    EXPECT_EQ(dialog->Digits()->GetValue(), "5");
    EXPECT_TRUE(ok_enabled());
    const struct {
        const char* typed;
        bool confirmable;
    } cases[] = {{"33", true}, {"0", true}, {"40", false}, {"", false}, {"1a", false}, {"007", true}};
    for (const auto& c : cases) {
        dialog->Digits()->SetValue(c.typed);
        EXPECT_EQ(ok_enabled(), c.confirmable) << c.typed;
        // The model receives the typed text even when it cannot be confirmed; the range decides
        // about OK and not about what may stand in the field.
        EXPECT_EQ(model.GetDigits(), c.typed);
    }
    // Enter on a greyed-out OK does not close the dialog.
    dialog->Digits()->SetValue("40");
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog->GetEventHandler()->ProcessEvent(ok);
    EXPECT_TRUE(dialog->IsShown());
}

TEST_F(ExactDialogTest, ArrowsStepWithinTheRange) {
    const struct {
        const char* start;
        int key;
        const char* after;
    } cases[] = {{"5", WXK_UP, "6"}, {"5", WXK_DOWN, "4"}, {"33", WXK_UP, "33"}, {"0", WXK_DOWN, "0"}};
    // At 33 and at 0 the step outwards leaves the number as it is. The arrows' own position is
    // checked as well, since it has to agree with the field after typed text and after each key.
    for (const auto& c : cases) {
        dialog->Digits()->SetValue(c.start);
        press(c.key);
        EXPECT_EQ(dialog->Digits()->GetValue(), c.after) << c.start;
        EXPECT_EQ(dialog->Arrows()->GetValue(), std::stoi(c.after)) << c.start;
    }
    // From a field out of the range the arrows step from the last number of the range.
    dialog->Digits()->SetValue("12");
    dialog->Digits()->SetValue("40");
    press(WXK_DOWN);
    EXPECT_EQ(dialog->Digits()->GetValue(), "11");
    EXPECT_TRUE(ok_enabled());
}

}  // namespace
}  // namespace calcdesk::testing
