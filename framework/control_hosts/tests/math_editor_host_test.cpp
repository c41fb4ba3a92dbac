// The formula editor's host wrapper and sink on a stand-in control in a host frame: the exact call of each
// member, and the routing of every event, which the installed editor fires only on the user's gestures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "control_ids.h"
#include "dispatch_call.h"
#include "formulapad_ids.h"
#include "math_editor_ctrl.h"
#include "math_editor_events.h"
#include "standin_fixture.h"

namespace {

using control_hosts::DispatchError;

// Writes down every event it receives, with its arguments.
class RecordingHandler : public CMathEditorEventsHandler {
  public:
    // The leading digit belongs to the operation and not to the order of arrival. An event routed
    // to the wrong operation therefore shows up as a wrong digit and name in the log.
    void OperationLClick() override { log += "0 LClick\n"; }
    void OperationDragDrop(std::int32_t vertex, const char* source, const char* destination) override {
        log += "1 DragDrop " + std::to_string(vertex) + " " + source + " " + destination + "\n";
    }
    void OperationRClick(std::int32_t vertex, const char* data) override {
        log += "2 RClick " + std::to_string(vertex) + " " + data + "\n";
    }
    void OperationDblClick(std::int32_t vertex, const char* data) override {
        log += "3 DblClick " + std::to_string(vertex) + " " + data + "\n";
    }
    void FormulaTransformed() override { log += "4 Transformed\n"; }
    void FormulaChanged() override { log += "5 Changed\n"; }
    void ToolsDialogClosed() override { log += "6 ToolsClosed\n"; }

    std::string log;
};

// Overrides one operation and leaves the rest to the base class. That it can be created at all
// shows that the other operations have default bodies, so a receiver need not implement them.
class ChangeCounter : public CMathEditorEventsHandler {
  public:
    void FormulaChanged() override { ++changes; }
    int changes = 0;
};

// Gives each test a formula editor already created in the host frame. A failed ASSERT in SetUp
// makes gtest skip the test body, so the tests may use editor_ without checking it.
class MathEditorHostTest : public StandInFixture {
  protected:
    void SetUp() override {
        StandInFixture::SetUp();
        ASSERT_TRUE(editor_.Create(*loader_, frame_, place(), 3001)) << editor_.GetLastError();
    }
    // Every event of the editor, with arguments.
    void fire_all(const CMathEditorCtrl& editor) {
        namespace event = formulapad::ids::event;
        // The events go out in an order that differs from the digits in RecordingHandler: the log
        // reads 5, 1, 0, 2, 3, 4, 6. The numbers 7, 8 and 9 differ as well, so arguments swapped
        // between events cannot go unnoticed.
        fire(editor, event::FormulaChanged);
        fire(editor, event::OperationDragDrop, std::int32_t{7}, "x", "y");
        fire(editor, event::OperationLClick);
        fire(editor, event::OperationRClick, std::int32_t{8}, "a +! b");
        fire(editor, event::OperationDblClick, std::int32_t{9}, "c");
        fire(editor, event::FormulaTransformed);
        fire(editor, event::ToolsDialogClosed);
    }

    CMathEditorCtrl editor_;
};

TEST_F(MathEditorHostTest, TheControlIsMadeInTheHostWindowAtItsPlace) {
    // An ASSERT, because the lines below follow this pointer and a null one would crash the test
    // program instead of failing one test.
    ASSERT_NE(editor_.GetWindow(), nullptr);
    EXPECT_EQ(editor_.GetWindow()->GetParent(), frame_);
    EXPECT_EQ(editor_.GetWindow()->GetId(), 3001);
    EXPECT_EQ(editor_.GetWindow()->GetRect(), place());
}

TEST_F(MathEditorHostTest, CreationFailuresAreReportedAndLeaveNoControl) {
    CMathEditorCtrl unregistered;
    com::ClassLoader empty(install_->folder() / "nowhere", {"standin"});
    EXPECT_FALSE(unregistered.Create(empty, frame_, place(), 1));
    // The error must contain the class id in its braced form; a general failure text would not be
    // enough. The whole text is printed if the id is missing.
    EXPECT_NE(unregistered.GetLastError().find("{CCB53520-52CB-474A-BFF8-425B83101D0A}"), std::string::npos)
        << unregistered.GetLastError();
    EXPECT_EQ(unregistered.GetControl(), nullptr);

    CMathEditorCtrl orphan;
    // The loader is good and the parent is null, so this failure comes from the window side. The
    // wrapper must not keep a host window that has no frame to belong to.
    EXPECT_FALSE(orphan.Create(*loader_, nullptr, place(), 1));
    EXPECT_EQ(orphan.GetWindow(), nullptr);
}

// Each wrapper member is one call of the control's member with its dispid, kind and argument types, and
// gives back what the control answered.
TEST_F(MathEditorHostTest, EachMemberIsOneDispatchCallByItsIdentifier) {
    const MemberCall<CMathEditorCtrl> calls[] = {
        {"GetBackColor", [](auto& e) { return std::to_string(e.GetBackColor()); }, "1 G\n", "12648430"},
        {"SetBackColor", [](auto& e) { return e.SetBackColor(0x00FF8000), ""; }, "1 P UI4 16744448\n", ""},
        {"GetLocked", [](auto& e) { return yes(e.GetLocked()); }, "2 G\n", "true"},
        {"SetLocked", [](auto& e) { return e.SetLocked(true), ""; }, "2 P BOOL -1\n", ""},
        {"GetEliminateBrackets", [](auto& e) { return yes(e.GetEliminateBrackets()); }, "4 G\n", "true"},
        {"SetEliminateBrackets", [](auto& e) { return e.SetEliminateBrackets(false), ""; }, "4 P BOOL 0\n",
         ""},
        {"UseEditor", [](auto& e) { return e.UseEditor(), ""; }, "9 M\n", ""},
        {"Paste", [](auto& e) { return yes(e.Paste()); }, "11 M\n", "true"},
        {"Clear", [](auto& e) { return e.Clear(), ""; }, "12 M\n", ""},
        {"CreateToolsDialog", [](auto& e) { return yes(e.CreateToolsDialog()); }, "15 M\n", "true"},
        {"DestroyToolsDialog", [](auto& e) { return e.DestroyToolsDialog(), ""; }, "16 M\n", ""},
        {"GetMathMLText", [](auto& e) { return e.GetMathMLText(); }, "17 M\n", "<math><mi>x</mi></math>"},
        {"GetOvlanText", [](auto& e) { return e.GetOvlanText(); }, "18 M\n", "x +! 1"},
        {"SetOvlanText", [](auto& e) { return yes(e.SetOvlanText("1 +! 2")); }, "19 M BSTR \"1 +! 2\"\n",
         "true"},
        {"UseViewer", [](auto& e) { return e.UseViewer(), ""; }, "20 M\n", ""},
        {"SetOperationResult", [](auto& e) { return e.SetOperationResult(true, "y"), ""; },
         "22 M BOOL -1 BSTR \"y\"\n", ""},
        {"GetOptimalSize",
         [](auto& e) {
             std::int32_t width = 0, height = 0;
             e.GetOptimalSize(&width, &height);
             return std::to_string(width) + "x" + std::to_string(height);
         },
         "27 M &EMPTY &EMPTY\n", "120x45"},
        {"Undo", [](auto& e) { return yes(e.Undo()); }, "28 M\n", "true"},
        {"CanUndo", [](auto& e) { return yes(e.CanUndo()); }, "29 M\n", "true"},
        {"Redo", [](auto& e) { return yes(e.Redo()); }, "30 M\n", "true"},
        {"CanRedo", [](auto& e) { return yes(e.CanRedo()); }, "31 M\n", "true"},
        {"SetGridData", [](auto& e) { return e.SetGridData(1, 2, 20, 20, true, false, 0x00C0C0C0), ""; },
         "33 M I4 1 I4 2 I4 20 I4 20 BOOL -1 BOOL 0 I4 12632256\n", ""},
        {"IsFormulaValid", [](auto& e) { return yes(e.IsFormulaValid()); }, "36 M\n", "true"},
        {"SetLanguge", [](auto& e) { return e.SetLanguge(2), ""; }, "38 M I4 2\n", ""},
        {"SetSchoolClass", [](auto& e) { return yes(e.SetSchoolClass(9)); }, "40 M I4 9\n", "true"},
        {"GetSelectedLexemText",
         [](auto& e) {
             std::string text;
             // The last operator+ takes text by reference and reads it after the call has filled
             // it, so the answer "x" is in the joined result. Passing a copy of text here would
             // depend on the order of evaluation.
             return yes(e.GetSelectedLexemText(text)) + " " + text;
         },
         "41 M &EMPTY\n", "true x"},
        {"CopyAll", [](auto& e) { return yes(e.CopyAll()); }, "43 M\n", "true"},
        {"UseTransformer", [](auto& e) { return yes(e.UseTransformer()); }, "46 M\n", "true"},
        {"IsGraficFormulaValid", [](auto& e) { return std::to_string(e.IsGraficFormulaValid(6)); },
         "47 M I4 6\n", "3"},
        {"GetLexemText", [](auto& e) { return e.GetLexemText(); }, "49 G\n", "x+1"},
        {"SetLexemText", [](auto& e) { return e.SetLexemText("a/b"), ""; }, "49 P BSTR \"a/b\"\n", ""},
        {"SetMathMLText", [](auto& e) { return yes(e.SetMathMLText("<math/>")); }, "51 M BSTR \"<math/>\"\n",
         "true"},
        {"GetShowAggregativeSymbol", [](auto& e) { return yes(e.GetShowAggregativeSymbol()); }, "52 G\n",
         "true"},
        {"SetShowAggregativeSymbol", [](auto& e) { return e.SetShowAggregativeSymbol(true), ""; },
         "52 P BOOL -1\n", ""},
        {"CheckGraphicFormulaValid", [](auto& e) { return std::to_string(e.CheckGraphicFormulaValid(1)); },
         "56 M I4 1\n", "5"},
    };
    expect_calls(editor_, calls);
}

TEST_F(MathEditorHostTest, ARefusedCallThrowsInTheCallerWithTheControlsText) {
    refuse_calls(editor_);
    // A try block instead of EXPECT_THROW, because the fields of the exception are checked: the
    // code, the member's id and the description, which must be the control's own text. FAIL is
    // reached if nothing was thrown.
    try {
        editor_.SetMathMLText("<math/>");
        FAIL() << "no exception";
    } catch (const DispatchError& error) {
        EXPECT_EQ(error.code(), com::DISP_E_EXCEPTION);
        EXPECT_EQ(error.member(), formulapad::ids::member::SetMathMLText);
        EXPECT_EQ(error.description(), standin::refusal);
    }
    EXPECT_THROW(editor_.GetLexemText(), DispatchError);
    EXPECT_THROW(editor_.SetLexemText(""), DispatchError);
    // The starting value -1 shows whether a refused call writes to its outputs: it must still be
    // there afterwards. The null height must not turn the DispatchError into a crash.
    std::int32_t width = -1;
    EXPECT_THROW(editor_.GetOptimalSize(&width, nullptr), DispatchError);
    EXPECT_EQ(width, -1);
}

TEST_F(MathEditorHostTest, CallsWithoutAControlThrow) {
    // Two ways to have no control, one not created yet and one destroyed. Both must end in the
    // same exception as a refused call, so that callers need a single catch.
    CMathEditorCtrl never_made;
    EXPECT_THROW(never_made.GetMathMLText(), DispatchError);
    editor_.DestroyControl();
    EXPECT_THROW(editor_.UseEditor(), DispatchError);
}

TEST_F(MathEditorHostTest, EventsReachTheirReceiverOperationsWithTheirArguments) {
    RecordingHandler handler;
    CMathEditorEvents sink(&handler);
    sink.Advise(&editor_);
    // An ASSERT, since without a connection the comparison below would fail with an empty log and
    // hide the real cause.
    ASSERT_TRUE(sink.IsConnected());
    fire_all(editor_);
    EXPECT_EQ(handler.log,
              "5 Changed\n1 DragDrop 7 x y\n0 LClick\n2 RClick 8 a +! b\n3 DblClick 9 c\n4 Transformed\n"
              "6 ToolsClosed\n");
}

// The installed editor fires only FormulaChanged without a user's gesture: here all seven events come.
TEST_F(MathEditorHostTest, AReceiverOfChangesOnlyGetsNothingElse) {
    ChangeCounter counter;
    CMathEditorEvents sink;
    // Here the receiver comes with Advise and not with the constructor, so this also covers the
    // second way of naming one. Seven events are fired and one of them is a change, so the count
    // must be exactly 1.
    sink.Advise(&editor_, &counter);
    fire_all(editor_);
    EXPECT_EQ(counter.changes, 1);
}

TEST_F(MathEditorHostTest, WithoutAReceiverEventsAreDroppedUntilOneIsGiven) {
    CMathEditorEvents sink;
    // Connects with no receiver at all. The seven events that follow must be dropped quietly and
    // not kept for later.
    sink.Advise(&editor_);
    fire_all(editor_);
    RecordingHandler handler;
    // The receiver is handed over with a new connection, so the old one is ended first. The log
    // then holds the single event fired after that; anything more would mean that dropped events
    // had been replayed.
    sink.Unadvise();
    sink.Advise(&editor_, &handler);
    fire(editor_, formulapad::ids::event::FormulaChanged);
    EXPECT_EQ(handler.log, "5 Changed\n");
}

TEST_F(MathEditorHostTest, AControlWithoutTheEditorInterfaceIsNotConnected) {
    CMathEditorCtrl mute;
    ASSERT_TRUE(mute.Create(*mute_loader_, frame_, place(), 3003)) << mute.GetLastError();
    RecordingHandler handler;
    CMathEditorEvents sink(&handler);
    sink.Advise(&mute);
    // The control itself was created, so the missing connection is due to its interface alone.
    // GetEditor must be null too: a sink that kept the refused editor could not be connected to
    // another one later.
    EXPECT_FALSE(sink.IsConnected());
    EXPECT_EQ(sink.GetEditor(), nullptr);
    fire(mute, formulapad::ids::event::FormulaChanged);
    EXPECT_EQ(handler.log, "");

    // Not connected, so a later Advise to a proper editor connects.
    sink.Advise(&editor_);
    EXPECT_TRUE(sink.IsConnected());
}

}  // namespace
