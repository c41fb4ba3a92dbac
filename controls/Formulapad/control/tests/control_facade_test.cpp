// The facade on its own, with recording events, messages and clipboard: what it tells the user, and the
// transformer's pending operation driven by clicks on a laid-out formula.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixed_metric_surface.h"
#include "formulapad_ctrl.h"
#include "messages.h"

namespace formulapad {
namespace {

// Plays the host's three parts in one object, so a test can see what the control raised, showed
// and copied. Events become short strings with their arguments, such as "RClick 1 1+!2", which
// lets a test compare a whole sequence in one step.
struct Recorder : FormulapadEvents, FormulapadClipboard, MessageSink {
    std::vector<std::string> fired;
    std::vector<std::string> shown;
    std::optional<std::string> clipboard;
    // When false, writing to the clipboard fails and leaves its earlier text in place. Reading is
    // not affected.
    bool clipboard_works = true;

    void FormulaChanged() override { fired.push_back("FormulaChanged"); }
    void OperationDragDrop(int code, const std::string& source, const std::string& destination) override {
        fired.push_back("DragDrop " + std::to_string(code) + " " + source + " " + destination);
    }
    void OperationLClick() override { fired.push_back("LClick"); }
    void OperationRClick(int code, const std::string& data) override {
        fired.push_back("RClick " + std::to_string(code) + " " + data);
    }
    void OperationDblClick(int code, const std::string& data) override {
        fired.push_back("DblClick " + std::to_string(code) + " " + data);
    }
    void FormulaTransformed() override { fired.push_back("Transformed"); }
    void ToolsDialogClosed() override { fired.push_back("ToolsDialogClosed"); }

    bool SetText(const std::string& text) override {
        if (clipboard_works) clipboard = text;
        return clipboard_works;
    }
    std::optional<std::string> GetText() override { return clipboard; }
    void Show(const std::string& text) override { shown.push_back(text); }
};

// The host is declared before the control because the control is built from it and must be
// destroyed first; members are built in the order of their declaration and destroyed in reverse.
struct Facade : ::testing::Test {
    Recorder host;
    CFormulapadCtrl control{host, host, &host};
    FixedMetricSurface dc;

    void SetUp() override {
        // Both settings live outside the control and could be left over from another test. The
        // messages are compared word for word, so the language has to be fixed.
        SetMessageLanguage(Language::english);
        SetSchoolGrade(0);
    }
    void Edit(const std::string& text) {
        control.SetState(2);
        control.SetLexemText(text);
        // Events raised by loading the text are dropped, so a test starts with an empty list.
        // Messages are kept, and tests that count them clear them on their own.
        host.fired.clear();
    }
    // Right-clicks the middle of the element of the operation tree's root.
    void RightClickRoot() {
        // The element's box is filled in by the layout, so the middle can be worked out only after
        // it. The formula must have an operation tree, as its root is used without a check.
        control.Core().Layout(dc);
        const Box& box = control.Core().Tree()->Root()->Element()->GetBox();
        control.Transformer().OnRightButtonDown(box.left + box.width / 2, box.top + box.height / 2, false);
    }
};

TEST_F(Facade, TellsTheUserWhatWentWrong) {
    struct Case {
        const char* name;
        void (*act)(CFormulapadCtrl&);
        const char* message;
    };
    const Case cases[] = {
        {"unknown lexeme type", [](CFormulapadCtrl& c) { c.AddLexem(2); },
         "Cannot add lexem. Unknown lexem type."},
        {"unknown template", [](CFormulapadCtrl& c) { c.InsertTemplateCommand(212); }, "Unknown template"},
        {"origin not at the top",
         [](CFormulapadCtrl& c) {
             // The position is refused only while the origin is not at the top, so this has to be
             // turned off first. The core keeps that setting, but no later case depends on it.
             c.Core().SetOriginAtTop(false);
             c.SetTopLeftPosition(5, 5);
         },
         "Cannot set top left position of the formula bacause of the reference point is not a top left "
         "point."},
        {"unreadable lexeme text", [](CFormulapadCtrl& c) { c.SetLexemText("@hor_frac$1"); },
         "Syntax error: not found end of the template name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit("x");
        host.shown.clear();
        c.act(control);
        // Exactly one message is expected; a second one for the same failure would fail the test
        // as well.
        EXPECT_EQ(host.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(control.GetLexemText(), "x");
        EXPECT_EQ(host.fired, std::vector<std::string>{});
    }
}

TEST_F(Facade, ATransformersFormulaWithoutATreeIsTakenWithAComplaint) {
    Edit("1+2");
    ASSERT_TRUE(control.UseTransformer());
    host.shown.clear();
    // A transformer already at work takes a text it cannot build a tree from, shows a message and
    // still reports the change. Entering the mode with such a text is refused instead.
    EXPECT_TRUE(control.SetLexemText("1+("));
    EXPECT_EQ(control.GetLexemText(), "1+(");
    EXPECT_EQ(host.shown, std::vector<std::string>{"Cannot rebuild tree."});
    EXPECT_EQ(host.fired, std::vector<std::string>{"FormulaChanged"});
}

TEST_F(Facade, FontSizesOfAnyValueLayTheFormulaOut) {
    const std::pair<int, int> sizes[] = {{12, 24}, {0, 0}, {-5, -7}, {1, 1000}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Edit("@hor_frac$1$x^2#+@sqrt$2#");
        // The sizes are given back just as they were set, even 0 and -5, so whatever bound the
        // layout needs must be applied when it is used. Drawing has no result to check: the test
        // asks only that it finishes.
        control.SetDefultFontSize(width, height);
        EXPECT_EQ(control.GetDefaulFontWidth(), width);
        EXPECT_EQ(control.GetDefaultFontHeight(), height);
        control.Core().Draw(dc);
    }
}

TEST_F(Facade, SetsTheOriginOnlyWhenItIsTheTopLeftPoint) {
    Edit("x");
    control.SetTopLeftPosition(30, 40);
    EXPECT_EQ(control.Core().OriginX(), 30);
    EXPECT_EQ(control.Core().OriginY(), 40);
    EXPECT_EQ(host.shown, std::vector<std::string>{});
}

TEST_F(Facade, ClipboardResultsTellTheTruth) {
    Edit("1+2");
    host.clipboard_works = false;
    EXPECT_FALSE(control.CopyAll());
    // CutAll must not empty the formula when the copy has failed, or its text would be lost.
    EXPECT_FALSE(control.CutAll());
    EXPECT_EQ(control.GetLexemText(), "1+2");
    EXPECT_FALSE(control.Copy());

    host.clipboard_works = true;
    host.clipboard = std::string(CFormulapadCtrl::kMaxLexemText + 1, '7');
    EXPECT_FALSE(control.Paste());
    EXPECT_EQ(control.GetLexemText(), "1+2");
    host.clipboard = "@hor_frac$1";
    EXPECT_FALSE(control.Paste());
    EXPECT_EQ(control.GetLexemText(), "1+2");
    EXPECT_EQ(host.fired, std::vector<std::string>{});
    // Five calls have failed by now, three writes and two pastes, and only two messages were
    // shown.
    EXPECT_EQ(host.shown.size(), 2u);

    // No text at all on the clipboard is a case of its own, apart from a text that is refused.
    host.clipboard.reset();
    EXPECT_FALSE(control.Paste());
}

TEST_F(Facade, ARightClickWaitsForTheHostsResult) {
    Edit("1+2");
    ASSERT_TRUE(control.UseTransformer());
    RightClickRoot();
    ASSERT_EQ(host.fired, std::vector<std::string>{"RClick 1 1+!2"});
    EXPECT_EQ(control.Transformer().Pending(), PendingOperation::right_click);

    // While the answer is pending, another right click asks nothing.
    RightClickRoot();
    EXPECT_EQ(host.fired.size(), 1u);

    // The accepted result takes the place of the clicked operation, here the whole formula, so
    // "1+2" becomes "3". The control remains a transformer, ready for the next click.
    EXPECT_TRUE(control.SetLexemOperationResult(true, "3"));
    EXPECT_EQ(control.GetLexemText(), "3");
    EXPECT_EQ(control.Transformer().Pending(), PendingOperation::none);
    EXPECT_EQ(control.GetState(), 3);

    // A refusal with an empty text clears the pending operation and leaves the formula.
    control.SetLexemText("a+b");
    host.fired.clear();
    RightClickRoot();
    control.SetOperationResult(false, "");
    EXPECT_EQ(control.Transformer().Pending(), PendingOperation::none);
    EXPECT_EQ(control.GetLexemText(), "a+b");
    // This click raises a second event only because the refusal ended the first operation. It also
    // leaves a new operation open, which the overlong result below needs in order to have
    // something to end.
    RightClickRoot();
    EXPECT_EQ(host.fired, (std::vector<std::string>{"RClick 1 a+!b", "RClick 1 a+!b"}));

    // A result longer than any lexeme text the control reads ends the operation as a failed one.
    host.shown.clear();
    EXPECT_FALSE(control.SetLexemOperationResult(true, std::string(CFormulapadCtrl::kMaxLexemText + 1, '7')));
    EXPECT_EQ(control.Transformer().Pending(), PendingOperation::none);
    EXPECT_EQ(control.GetLexemText(), "a+b");
    EXPECT_EQ(host.shown.size(), 1u);
}

TEST_F(Facade, EnteringTransformerModeForgetsAPendingOperation) {
    Edit("1+2");
    control.UseTransformer();
    RightClickRoot();
    // The operation is left unanswered when the mode changes. If it lived on, the transformer
    // would ignore the next right click while waiting for a result.
    control.UseEditor();
    EXPECT_TRUE(control.UseTransformer());
    EXPECT_EQ(control.Transformer().Pending(), PendingOperation::none);
}

TEST_F(Facade, CutCopiesTheSelectionThenDeletesIt) {
    Edit("1+2");
    CFormulaEditorCore& core = control.Core();
    core.Layout(dc);
    CLineRow* line = core.Root().FirstLine();
    // The range starts one past the line's first element and ends at its last. With these ends the
    // selected text is the whole "1+2".
    core.Selection()->SetRange(line, std::next(line->Begin()), std::prev(line->End()));
    ASSERT_TRUE(core.Selection()->HasSelection());
    std::string selected;
    ASSERT_TRUE(control.GetSelectedLexemText(selected));
    EXPECT_EQ(selected, "1+2");
    EXPECT_TRUE(control.Cut());
    EXPECT_EQ(host.clipboard, "1+2");
    EXPECT_EQ(control.GetLexemText(), "");
    EXPECT_EQ(host.fired, std::vector<std::string>{"FormulaChanged"});
}

TEST_F(Facade, ChangesMarkTheControlModifiedUntilItIsSaved) {
    // A store with nothing in it: each read finds no value, so loading gives the control its
    // defaults, and writes are dropped.
    struct NullStore : FormulapadPropertyStore {
        std::optional<std::string> ReadText(const std::string&) override { return std::nullopt; }
        std::optional<std::int32_t> ReadNumber(const std::string&) override { return std::nullopt; }
        void WriteText(const std::string&, const std::string&) override {}
        void WriteNumber(const std::string&, std::int32_t) override {}
    } store;
    const std::pair<const char*, void (*)(CFormulapadCtrl&)> changes[] = {
        {"BackColor", [](CFormulapadCtrl& c) { c.SetBackColor(0x00FF00); }},
        {"Locked", [](CFormulapadCtrl& c) { c.SetLocked(true); }},
        {"State", [](CFormulapadCtrl& c) { c.SetState(1); }},
        {"LexemText", [](CFormulapadCtrl& c) { c.SetLexemText("y"); }},
        {"ShowAggregativeSymbol", [](CFormulapadCtrl& c) { c.SetShowAggregativeSymbol(false); }},
    };
    for (auto [name, change] : changes) {
        SCOPED_TRACE(name);
        // Loading clears the modified mark and restores the defaults, so each change is judged
        // alone and not by the mark of the one before.
        control.Load(store);
        EXPECT_FALSE(control.Modified());
        change(control);
        EXPECT_TRUE(control.Modified());
    }
    control.Load(store);
    control.SetState(7);
    EXPECT_FALSE(control.Modified()) << "a state outside the modes changes nothing";
}

TEST_F(Facade, ResetGoesToModeNoneUnlocked) {
    Edit("1+2");
    // Both locks are set first, so finding them off afterwards is the work of the reset and not
    // their starting value.
    control.SetLocked(true);
    control.SetScrollingLocked(true);
    control.ResetState();
    EXPECT_EQ(control.GetState(), 0);
    EXPECT_EQ(control.GetLexemText(), "");
    EXPECT_FALSE(control.GetLocked());
    EXPECT_FALSE(control.GetScrollingLocked());
}

}  // namespace
}  // namespace formulapad
