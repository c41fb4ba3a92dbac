// The control's window on the display, driven by real keys and mouse: typing a formula, what the window
// paints, keys kept from a host dialog, Alt shortcuts, panning, the clipboard between two controls and from
// other programs, and the palette following the focus.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <set>

#include "clipboard_owner_process.h"
#include "messages.h"
#include "test_window_owner.h"
#include "window_testing.h"

namespace formulapad {
namespace {

using framework::testing::count_near;
using framework::testing::pump_for;
using framework::testing::pump_until;

// The two inks the pixel counts look for: kOperator for fraction bars and signs, kConstant for
// digits. kTolerance is the slack that count_near gets for both, so the colours must stay much
// further apart than 60 in some channel, as they are here.
const wxColour kOperator(150, 0, 0);
const wxColour kConstant(0, 0, 150);
constexpr int kTolerance = 60;

// Counts ink as the area's pixels minus those near white. The area is cut to the image first, so
// the total covers no pixel that lies outside the picture; an area wholly outside gives 0.
int NotWhite(const wxImage& image, const wxRect& area) {
    wxRect inside = area.Intersect(wxRect(image.GetSize()));
    return inside.width * inside.height - count_near(image, inside, *wxWHITE, 40);
}

// Controls in one host frame, each with its own owner.
class FormulapadWindowTest : public ::testing::Test {
  protected:
    // Language and grade are set through free functions, not on a control, so they would carry
    // over from one test to the next. Message texts are compared in English, and grade 0 is the
    // starting point that the drag test departs from.
    void SetUp() override {
        SetMessageLanguage(Language::english);
        SetSchoolGrade(0);
    }
    void TearDown() override {
        // The palette goes before the host, because the palette tests hand host_ to
        // CreateToolsPalette.
        SharedToolsPalette().DestroyPalettes();
        // Destroying a top-level window is deferred to the event loop, so the pump that follows
        // lets the deletion happen while the owners, which the windows refer to, still exist.
        if (host_ != nullptr) host_->Destroy();
        pump_for(std::chrono::milliseconds(50));
        SetSchoolGrade(0);
    }

    // A control of 300 by 120 in the host (a frame unless one is given), in the owner's mode.
    FormulapadWindow* Add(TestWindowOwner& owner, EditorMode mode, const std::string& text = "",
                          wxWindow* host = nullptr) {
        // The frame is created by the first call that needs it and shared by the later ones. A
        // test that passes its own host leaves host_ null, which is why TearDown checks it.
        if (host == nullptr) {
            if (host_ == nullptr) {
                host_ = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(640, 300));
                host_->Show();
            }
            host = host_;
        }
        // EditorMode::none matches neither line and leaves the core as it was constructed. The
        // mode and the text are in place before the window exists, so its first paint already
        // shows them.
        if (mode == EditorMode::editor) owner.core.UseEditor();
        if (mode == EditorMode::viewer) owner.core.UseViewer();
        if (!text.empty()) {
            EXPECT_TRUE(owner.core.SetLexemText(text)) << text;
        }
        // Controls stand side by side: with no children yet the control starts at x = 10, with one
        // at 10 + 310 = 320, which leaves a gap of 10 pixels. A third would start at 630 and
        // hardly show in the frame of 640, so tests that loop over many cases destroy each window
        // before the next.
        int column = int(host->GetChildren().size());
        owner.window =
            new FormulapadWindow(host, owner, wxID_ANY, wxPoint(10 + 310 * column, 10), wxSize(300, 120));
        EXPECT_TRUE(pump_until([&] { return owner.window->IsShownOnScreen(); }));
        pump_for(std::chrono::milliseconds(50));
        return owner.window;
    }
    // Gives the window the focus with a click of the real mouse at a point of it.
    void ClickAt(wxWindow* window, wxPoint point, int modifiers = 0) {
        // The pointer's move reaches the display asynchronously. Pressing before it has arrived
        // would click at the old place, so the code waits until the pointer reports the target
        // position.
        simulator_.MouseMove(window->ClientToScreen(point));
        pump_until([&] { return wxGetMousePosition() == window->ClientToScreen(point); });
        if (modifiers & wxMOD_CONTROL) simulator_.KeyDown(WXK_CONTROL);
        simulator_.MouseClick();
        if (modifiers & wxMOD_CONTROL) simulator_.KeyUp(WXK_CONTROL);
        pump_for(std::chrono::milliseconds(50));
    }
    // Clicks 10 pixels in from the bottom right corner of the 300 by 120 control. The click may
    // also place the caret, so tests that depend on its position press Home or End afterwards.
    void Focus(wxWindow* window) {
        ClickAt(window, wxPoint(290, 110));
        EXPECT_TRUE(pump_until([&] { return window->HasFocus(); }));
    }
    void Keys(std::initializer_list<int> keys, int modifiers = 0) {
        for (int key : keys) {
            // The simulator types what the key gives without Shift.
            if (key == '+') {
                simulator_.Char('=', modifiers | wxMOD_SHIFT);
            } else {
                simulator_.Char(key, modifiers);
            }
            // Each key gets its own turn of the event loop, so a key that moves the caret has
            // taken effect before the next one types there.
            pump_for(std::chrono::milliseconds(10));
        }
        pump_for(std::chrono::milliseconds(50));
    }
    // Repaints the window, takes its picture with a check that asks for at least one pixel of ink,
    // and saves it under the name. Points in the returned image are the window's client
    // coordinates, so element boxes can be used on it directly.
    wxImage Shot(wxWindow* window, const std::string& name) {
        window->Refresh();
        wxImage shot = framework::testing::window_shot(
            window, [&](const wxImage& image) { return NotWhite(image, wxRect(image.GetSize())) > 0; });
        framework::testing::save_png(shot, SCREENSHOT_FOLDER, name);
        return shot;
    }

    // Owners outlive their windows: the windows go in TearDown.
    TestWindowOwner& Owner() { return *owners_.emplace_back(std::make_unique<TestWindowOwner>()); }

    // The toolkit deletes the frame after Destroy, so this is a plain pointer and not an owning
    // one.
    wxFrame* host_ = nullptr;
    // Each owner has its own heap allocation, so the references that Owner() handed out stay valid
    // when the vector grows. The vector is destroyed with the fixture, after TearDown has removed
    // the windows.
    std::vector<std::unique_ptr<TestWindowOwner>> owners_;
    wxUIActionSimulator simulator_;
};

TEST_F(FormulapadWindowTest, TypedKeysBuildTheFormulaAndItIsPaintedInItsColours) {
    TestWindowOwner& owner = Owner();
    FormulapadWindow* window = Add(owner, EditorMode::editor);
    Focus(window);
    // The slash makes a fraction with the caret in its numerator, Down goes to the denominator and
    // Right steps out behind the fraction, where the plus is typed. Without Right the plus would
    // land in the denominator beside the 2.
    Keys({'/', '1', WXK_DOWN, '2', WXK_RIGHT, '+', '/', '1', WXK_DOWN, '3'});
    EXPECT_EQ(owner.core.GetLexemText(), "@hor_frac$1$2#+@hor_frac$1$3#");
    EXPECT_EQ(owner.core.GetOvlanText(), "1//2+!1//3");
    // Asks for at least one report, not for an exact count, since the number of reports for ten
    // keys is not what is checked here.
    EXPECT_GT(owner.formula_changed, 0);
    EXPECT_TRUE(owner.messages.shown.empty());

    wxImage shot = Shot(window, "formulapad-window-typed");
    wxRect whole(shot.GetSize());
    EXPECT_GT(count_near(shot, whole, kOperator, kTolerance), 10) << "fraction bars and the plus";
    EXPECT_GT(count_near(shot, whole, kConstant, kTolerance), 10) << "digits";
    // The caret stands after the last digit while the window has the focus.
    EXPECT_TRUE(owner.caret.Visible());
}

TEST_F(FormulapadWindowTest, AnEmptyEditorShowsItsDottedPlaceholder) {
    TestWindowOwner& owner = Owner();
    FormulapadWindow* window = Add(owner, EditorMode::editor);
    wxImage shot = Shot(window, "formulapad-window-empty");
    // In an empty line the placeholder is the front element. A line with content has another
    // element in front of its first symbol, which the copy test skips.
    const CLexem* placeholder = owner.core.Root().FirstLine()->Elements().front();
    // The dotted outline runs 2 pixels inside the placeholder's box.
    const Box& outer = placeholder->GetBox();
    wxRect box(outer.left + 2, outer.top + 2, outer.width - 4, outer.height - 4);
    // Guards the fractions below, which mean little on a tiny box. With a height of 10 the edge
    // must have 3 to 7 inked pixels: more than 10 / 5 = 2 and fewer than 10 * 4 / 5 = 8.
    ASSERT_GT(box.height, 8);
    // About every other pixel of its left edge is inked: dotted, neither solid nor blank.
    int inked = NotWhite(shot, wxRect(box.x, box.y, 1, box.height));
    EXPECT_GT(inked, box.height / 5);
    EXPECT_LT(inked, box.height * 4 / 5);
    // The area shrinks by one pixel on each side to leave out the dotted outline itself.
    EXPECT_EQ(NotWhite(shot, wxRect(box.x + 1, box.y + 1, box.width - 2, box.height - 2)), 0)
        << "nothing inside the placeholder";
}

TEST_F(FormulapadWindowTest, DesignModeTextInModeNoneAndInTheContainersDesignMode) {
    struct Case {
        const char* name;
        EditorMode mode;
        bool design_mode;
    };
    // The second case has a real formula, x+1, in the core. Its plus would be painted in the
    // operator colour, so the zero count of that colour below shows that the text replaces the
    // formula and is not drawn over it.
    const Case cases[] = {{"formulapad-window-mode-none", EditorMode::none, false},
                          {"formulapad-window-design-mode", EditorMode::editor, true}};
    for (const Case& c : cases) {
        TestWindowOwner& owner = Owner();
        // Set before the window is created, so that no paint takes place outside design mode.
        owner.design_mode = c.design_mode;
        FormulapadWindow* window = Add(owner, c.mode, c.mode == EditorMode::none ? "" : "x+1");
        wxImage shot = Shot(window, c.name);
        int width = shot.GetWidth(), height = shot.GetHeight();
        // One line across the middle, one at the bottom, nothing at the top where a formula would be.
        EXPECT_GT(NotWhite(shot, wxRect(0, height / 2 - 4, width, 8)), 50) << c.name;
        EXPECT_GT(NotWhite(shot, wxRect(0, height - 8, width, 8)), 30) << c.name;
        EXPECT_EQ(NotWhite(shot, wxRect(0, 0, width, 20)), 0) << c.name;
        EXPECT_EQ(count_near(shot, wxRect(shot.GetSize()), kOperator, kTolerance), 0) << c.name;
        // Removing the control takes it out of the host's children, so the next case again gets
        // the first column. The owner's pointer is cleared because the owner lives on until the
        // fixture goes.
        window->Destroy();
        owner.window = nullptr;
        pump_for(std::chrono::milliseconds(20));
    }
}

TEST_F(FormulapadWindowTest, ACaptionPutsTheFormulaBelowTwiceItsHeight) {
    TestWindowOwner& plain = Owner();
    FormulapadWindow* without = Add(plain, EditorMode::viewer, "1+2");
    TestWindowOwner& captioned = Owner();
    // The caption is set before Add, so the window has it from its first layout. Both controls
    // hold the same formula in the same mode, which leaves the caption as the one difference
    // between them.
    captioned.caption = "Task";
    FormulapadWindow* with = Add(captioned, EditorMode::viewer, "1+2");
    wxImage shot = Shot(with, "formulapad-window-caption");
    // This picture is saved for the eye and not examined; the control without a caption is
    // compared through its offset and its optimal size.
    Shot(without, "formulapad-window-no-caption");

    int text_height = with->GetTextExtent("Task").y;
    EXPECT_EQ(with->CaptionOffset(), 2 * text_height);
    EXPECT_EQ(without->CaptionOffset(), 0);
    const Box& formula = captioned.core.Root().GetBox();
    EXPECT_EQ(formula.top, 2 * text_height);
    // The caption's ink sits centred in the top line; the formula's digits only below the caption's room.
    EXPECT_GT(NotWhite(shot, wxRect(100, 0, 100, text_height)), 10);
    // From the top edge down to the formula there may be no ink in the digits' colour, while the
    // next check wants it within the formula's own height. Together they show that the digits were
    // painted where the box says.
    EXPECT_EQ(count_near(shot, wxRect(0, 0, 300, formula.top), kConstant, kTolerance), 0);
    EXPECT_GT(count_near(shot, wxRect(0, formula.top, 300, formula.height), kConstant, kTolerance), 10);

    wxSize grown = with->OptimalSize(), plain_size = without->OptimalSize();
    // With equal formulas the sizes differ by the caption's room alone, two text heights. The
    // plain height is the formula plus a margin above and below; the captioned control's box can
    // stand in because the formula is the same.
    EXPECT_EQ(grown.y - plain_size.y, 2 * text_height);
    EXPECT_EQ(plain_size.y, formula.height + 2 * plain.core.Margin());
}

TEST_F(FormulapadWindowTest, TheGridIsDrawnBehindTheFormula) {
    TestWindowOwner& owner = Owner();
    // Lines across the width start at 5 and repeat every 50 pixels: 5, 55, 105 and so on to 255.
    // Lines down the height start at 7 and repeat every 40: 7, 47, 87.
    owner.grid = {true, true, 50, 40, 5, 7, Rgb(0, 160, 0)};
    FormulapadWindow* window = Add(owner, EditorMode::viewer, "1");
    wxImage shot = Shot(window, "formulapad-window-grid");
    const wxColour green(0, 160, 0);
    // Row 100 lies between the horizontal lines at 87 and 127, so green found there comes from a
    // vertical line. Column 280 does the same for the horizontal ones, lying between 255 and 305.
    for (int x : {5, 55, 105, 255})
        EXPECT_TRUE(framework::testing::near(framework::testing::pixel(shot, x, 100), green)) << x;
    for (int y : {7, 47, 87})
        EXPECT_TRUE(framework::testing::near(framework::testing::pixel(shot, 280, y), green)) << y;
    // The point (30, 100) is off both sets of lines, which rules out a control filled with green.
    EXPECT_FALSE(framework::testing::near(framework::testing::pixel(shot, 30, 100), green));
}

TEST_F(FormulapadWindowTest, EditingKeysNeverReachAHostDialog) {
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "host dialog", wxPoint(0, 0), wxSize(400, 200));
    std::vector<int> dialog_keys;
    // The hook event travels up from the focused control to the dialog unless something handles it
    // on the way, so this list holds what the control let pass. Skip keeps the recorder from
    // swallowing the key itself.
    dialog->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
        dialog_keys.push_back(event.GetKeyCode());
        event.Skip();
    });
    dialog->Show();
    TestWindowOwner& owner = Owner();
    FormulapadWindow* window = Add(owner, EditorMode::editor, "ab", dialog);
    Focus(window);
    // Traced from "ab": Home and x give "xab", End and Left put the caret between a and b, and
    // Back removes the a, which leaves "xb". F2 comes last and changes nothing.
    Keys({WXK_HOME, 'x', WXK_END, WXK_LEFT, WXK_BACK, WXK_F2});
    EXPECT_EQ(owner.core.GetLexemText(), "xb");
    // The host still sees the keys that are not the editor's: F2 here.
    EXPECT_EQ(dialog_keys, std::vector<int>{WXK_F2});
    window->Destroy();
    // This dialog is not host_, so TearDown would not remove it. It has to be gone before the
    // function returns, because its key handler refers to the local dialog_keys; the pump carries
    // out the deferred deletion.
    dialog->Destroy();
    pump_for(std::chrono::milliseconds(50));
}

TEST_F(FormulapadWindowTest, AltShortcutsInsertTemplatesOnlyInEditorMode) {
    struct Case {
        EditorMode mode;
        int key;
        const char* text;
    };
    // R and S insert their templates with empty slots. C and H are keys with Alt that must insert
    // nothing in the same mode, and the viewer must ignore even R.
    const Case cases[] = {
        {EditorMode::editor, 'R', "@sqrroot$#"}, {EditorMode::editor, 'S', "@system$$#"},
        {EditorMode::editor, 'C', ""},           {EditorMode::editor, 'H', ""},
        {EditorMode::viewer, 'R', ""},
    };
    for (const Case& c : cases) {
        // A new owner for each case starts with its own core and its own change count, so an
        // insertion in one case cannot satisfy the next.
        TestWindowOwner& owner = Owner();
        FormulapadWindow* window = Add(owner, c.mode);
        Focus(window);
        Keys({c.key}, wxMOD_ALT);
        EXPECT_EQ(owner.core.GetLexemText(), c.text) << char(c.key) << " in mode " << int(c.mode);
        // The change report has to agree with the text: a case that inserts a template must report
        // a change, and one that inserts nothing must report none.
        EXPECT_EQ(owner.formula_changed > 0, *c.text != 0) << char(c.key);
        window->Destroy();
        owner.window = nullptr;
        pump_for(std::chrono::milliseconds(20));
    }
}

TEST_F(FormulapadWindowTest, CtrlDragMovesTheFormulaOnlySidewaysWithAGrade) {
    struct Case {
        int grade;
        bool scrolling_locked;
        int dx, dy;
    };
    // The drag below makes 4 steps of (10, 5), in total (40, 20). With grade 0 the formula follows
    // all of it, with grade 8 the vertical part is dropped and gives (40, 0), and with scrolling
    // locked it stays where it was.
    const Case cases[] = {{0, false, 40, 20}, {8, false, 40, 0}, {0, true, 0, 0}};
    for (const Case& c : cases) {
        SetSchoolGrade(c.grade);
        TestWindowOwner& owner = Owner();
        owner.scrolling_locked = c.scrolling_locked;
        FormulapadWindow* window = Add(owner, EditorMode::viewer, "1+2");
        // Painting before the positions are noted makes the formula's box current, so the later
        // difference comes from the drag alone.
        Shot(window, "formulapad-window-before-drag");
        int x = owner.core.OriginX(), y = owner.core.OriginY();
        int left = owner.core.Root().GetBox().left;
        wxPoint from = window->ClientToScreen(wxPoint(100, 50));
        simulator_.MouseMove(from);
        pump_until([&] { return wxGetMousePosition() == from; });
        simulator_.KeyDown(WXK_CONTROL);
        simulator_.MouseDown();
        // The press must have been handled before Panning is asked. With scrolling locked the same
        // press must not start a pan at all.
        pump_for(std::chrono::milliseconds(50));
        EXPECT_EQ(window->Panning(), !c.scrolling_locked);
        for (int step = 1; step <= 4; ++step) {
            simulator_.MouseMove(from + wxPoint(10 * step, 5 * step));
            pump_for(std::chrono::milliseconds(30));
        }
        // The button goes up while Ctrl is still held, so the drag ends as a Ctrl drag. Afterwards
        // the mouse capture must be given back in all three cases, or the window would keep taking
        // the pointer's events.
        simulator_.MouseUp();
        simulator_.KeyUp(WXK_CONTROL);
        pump_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(window->Panning());
        EXPECT_FALSE(window->HasCapture());
        EXPECT_EQ(owner.core.OriginX() - x, c.dx) << "grade " << c.grade;
        EXPECT_EQ(owner.core.OriginY() - y, c.dy) << "grade " << c.grade;
        // What is painted moved too.
        Shot(window, "formulapad-window-after-drag");
        // The origin is the core's own number, while this box is compared after the repaint above,
        // so it shows that the new origin reached the layout.
        EXPECT_EQ(owner.core.Root().GetBox().left - left, c.dx);
        window->Destroy();
        owner.window = nullptr;
        pump_for(std::chrono::milliseconds(20));
    }
}

TEST_F(FormulapadWindowTest, CopyInOneControlPasteInAnother) {
    TestWindowOwner& source = Owner();
    TestWindowOwner& target = Owner();
    FormulapadWindow* from = Add(source, EditorMode::editor, "a+b=c");
    FormulapadWindow* to = Add(target, EditorMode::editor, "1");
    // Select "a+b" with the mouse: press on "a", move over "+" to "b", release.
    auto centre = [&](int index) {
        const auto& elements = source.core.Root().FirstLine()->Elements();
        // The + 1 skips the element that stands in front of the first symbol: index 0 gives "a", 1
        // gives "+" and 2 gives "b". The box is looked up on each call, so the point follows the
        // current layout.
        const Box& box = (*std::next(elements.begin(), index + 1))->GetBox();
        return from->ClientToScreen(wxPoint(box.left + box.width / 2, box.top + box.height / 2));
    };
    simulator_.MouseMove(centre(0));
    pump_until([&] { return wxGetMousePosition() == centre(0); });
    simulator_.MouseDown();
    pump_for(std::chrono::milliseconds(30));
    // The pointer passes over each symbol with a pause, so the control receives moves with the
    // button held and not a single jump to the end.
    for (int index : {1, 2}) {
        simulator_.MouseMove(centre(index));
        pump_for(std::chrono::milliseconds(30));
    }
    simulator_.MouseUp();
    pump_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(source.core.Selection()->HasSelection());
    EXPECT_EQ(source.core.Selection()->GetLexemText(), "a+b");
    // Looks a command up in the window's current menu. A command that the menu does not contain
    // counts as disabled.
    auto enabled = [](FormulapadWindow* window, int id) {
        for (const ContextMenuItem& item : window->MenuItems()) {
            if (item.id == id) return item.enabled;
        }
        return false;
    };
    EXPECT_TRUE(enabled(from, kCommandCopy));
    EXPECT_TRUE(from->RunCommand(kCommandCopy));

    Focus(to);
    // End puts the caret behind the 1, whatever the focusing click did to it, so the pasted part
    // must come out as "1a+b".
    Keys({WXK_END});
    EXPECT_FALSE(enabled(to, kCommandCopy)) << "no selection there";
    EXPECT_TRUE(enabled(to, kCommandPaste));
    EXPECT_TRUE(to->RunCommand(kCommandPaste));
    EXPECT_EQ(target.core.GetLexemText(), "1a+b");
    // The source keeps its whole formula, so the command copied the selection and did not cut it.
    EXPECT_EQ(source.core.GetLexemText(), "a+b=c");
    // An id that belongs to no command must be refused with false.
    EXPECT_FALSE(to->RunCommand(4711));
}

TEST_F(FormulapadWindowTest, ARightDoubleClickOnALockedViewerCopiesTheWholeFormula) {
    TestWindowOwner& viewer = Owner();
    viewer.locked = true;
    TestWindowOwner& editor = Owner();
    FormulapadWindow* shown = Add(viewer, EditorMode::viewer, "x^2");
    // The formula is replaced after the window was made with x^2. The copy must give the fraction,
    // the formula the core holds at the time of the double click.
    viewer.core.SetLexemText("@hor_frac$x$2#");
    FormulapadWindow* edited = Add(editor, EditorMode::editor);
    // This click brings the pointer to the middle of the control; the double click that follows
    // happens wherever the pointer stands.
    ClickAt(shown, wxPoint(150, 60));
    simulator_.MouseDblClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(pump_until([&] { return !viewer.messages.shown.empty(); }));
    EXPECT_EQ(viewer.messages.shown,
              std::vector<std::string>{"The formula has been copied to the clipboard"});
    // The paste starts after the message was seen, so the copy is complete by then. The second
    // control reads the formula back from the clipboard with its template intact.
    Focus(edited);
    EXPECT_TRUE(edited->RunCommand(kCommandPaste));
    EXPECT_EQ(editor.core.GetLexemText(), "@hor_frac$x$2#");
}

// Another program's clipboard: one that offers its text only as UTF8_STRING is pasted from, and one that
// never answers leaves Paste offered and pastes nothing, without holding the window.
TEST_F(FormulapadWindowTest, PasteFromAnotherProgramsClipboard) {
    struct Case {
        std::vector<std::string> owner;
        std::string expected;
    };
    const Case cases[] = {
        {{"UTF8_STRING", "x^2"}, "1x^2"},
        {{"hang"}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner.front());
        TestWindowOwner& target = Owner();
        FormulapadWindow* to = Add(target, EditorMode::editor, "1");
        // A local of the loop body, so the other process lives through the paste of its case and
        // is gone before the next one starts. Its ownership is asserted first, as a paste without
        // it would prove nothing.
        framework::testing::ClipboardOwnerProcess owner(c.owner);
        ASSERT_TRUE(owner.Owns());
        Focus(to);
        Keys({WXK_END});
        bool paste_offered = false;
        for (const ContextMenuItem& item : to->MenuItems()) {
            if (item.id == kCommandPaste) paste_offered = item.enabled;
        }
        EXPECT_TRUE(paste_offered);
        // The returned value is left unchecked, because one case pastes and the other does not;
        // the text decides. "x^2" behind the 1 gives "1x^2", and the owner that does not answer
        // leaves "1".
        to->RunCommand(kCommandPaste);
        EXPECT_EQ(target.core.GetLexemText(), c.expected);
    }
}

// The vertices of the operation tree whose element is drawn and reads as the text, one for each element,
// from the top of the formula down.
std::vector<const CTreeVertex*> VerticesOf(const CFormulaEditorCore& core, const std::string& text) {
    std::vector<const CTreeVertex*> found;
    // Several vertices may share one element. The set keeps the first one reached, so each drawn
    // element is reported once.
    std::set<const CLexem*> elements;
    // Walks the tree with a stack of its own instead of recursion. The last child is visited
    // first, so the order of discovery is not the reading order, and the result is sorted at the
    // end.
    std::vector<const CTreeVertex*> open{core.Tree()->Root()};
    while (!open.empty()) {
        const CTreeVertex* vertex = open.back();
        open.pop_back();
        const CLexem* element = vertex->Element();
        // An element needs a width, so the formula must have been laid out before the call; the
        // callers repaint first. The insertion stands last in the condition, so elements that fail
        // the other checks do not enter the set.
        if (element != nullptr && element->GetBox().width > 0 && element->GetLexemText() == text &&
            elements.insert(element).second) {
            found.push_back(vertex);
        }
        for (const auto& child : vertex->Children()) open.push_back(child.get());
    }
    // Sorts by the top edge alone. Elements at the same height come in no fixed order, so an index
    // into the result has a clear meaning for equations stacked in a system but not for signs in
    // one row.
    std::sort(found.begin(), found.end(), [](const CTreeVertex* a, const CTreeVertex* b) {
        return a->Element()->GetBox().top < b->Element()->GetBox().top;
    });
    return found;
}

// Gives screen coordinates, as the simulator needs them, from the box of the last layout. The
// vertex must have an element, which holds for those from VerticesOf.
wxPoint CentreOf(wxWindow* window, const CTreeVertex* vertex) {
    const Box& box = vertex->Element()->GetBox();
    return window->ClientToScreen(wxPoint(box.left + box.width / 2, box.top + box.height / 2));
}

TEST_F(FormulapadWindowTest, TransformerModeTakesHoverShiftClicksAndARightClick) {
    TestWindowOwner& owner = Owner();
    FormulapadWindow* window = Add(owner, EditorMode::viewer, "@system$x=1$y=2#");
    // Add knows the editor and the viewer, so the transformer is switched on afterwards. The
    // repaint then gives the elements the boxes that VerticesOf and the mouse positions rely on.
    ASSERT_TRUE(owner.core.UseTransformer());
    window->RepaintNow();
    std::vector<const CTreeVertex*> signs = VerticesOf(owner.core, "=");
    // Stops the test here if the count is wrong, since the code below indexes the result.
    ASSERT_EQ(signs.size(), 2u);

    // Hovering highlights the part under the mouse; leaving the window clears it.
    simulator_.MouseMove(CentreOf(window, signs[0]));
    EXPECT_TRUE(pump_until([&] { return owner.core.Selection()->HasSelection(); }));
    EXPECT_EQ(owner.core.Selection()->GetLexemText(), "x=1");
    simulator_.MouseMove(window->ClientToScreen(wxPoint(-20, -20)));
    EXPECT_TRUE(pump_until([&] { return !owner.core.Selection()->HasSelection(); }));

    // Shift and a click on each equation pick both; a right click asks the host about the system.
    for (const CTreeVertex* sign : signs) {
        // Each equation is clicked on its equals sign, the place where hovering picked the whole
        // equation "x=1" above. The pause lets the move arrive before the press.
        simulator_.MouseMove(CentreOf(window, sign));
        pump_for(std::chrono::milliseconds(30));
        simulator_.KeyDown(WXK_SHIFT);
        simulator_.MouseClick();
        simulator_.KeyUp(WXK_SHIFT);
        pump_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(owner.transformer_events.LeftClicks(), 2);
    EXPECT_FALSE(window->HasCapture()) << "several parts start no drag";
    // The pointer still rests on the second equation, yet the expected operation names the system
    // with both equations, so the right click acts on the picked parts together.
    simulator_.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(pump_until([&] { return !owner.transformer_events.Operations().empty(); }));
    EXPECT_EQ(owner.transformer_events.Operations(),
              std::vector<std::string>{"RClick 12 System(x=!1 &! y=!2)"});
    Shot(window, "formulapad-window-transformer");
}

TEST_F(FormulapadWindowTest, ATransformerDragHoldsTheMouseAndCarriesTheMoveOut) {
    TestWindowOwner& owner = Owner();
    FormulapadWindow* window = Add(owner, EditorMode::viewer, "@system$y=2*x$x+y=3#");
    ASSERT_TRUE(owner.core.UseTransformer());
    window->RepaintNow();
    std::vector<const CTreeVertex*> ys = VerticesOf(owner.core, "y");
    ASSERT_EQ(ys.size(), 2u);
    // Both points are taken before the press, while the layout is still the one that was painted.
    // The sort by height makes ys[0] the y of the upper equation and ys[1] the y of the lower one.
    wxPoint from = CentreOf(window, ys[0]), to = CentreOf(window, ys[1]);
    simulator_.MouseMove(from);
    pump_until([&] { return wxGetMousePosition() == from; });
    simulator_.MouseDown();
    // The capture is what keeps the moves coming once the pointer leaves the window, so the path
    // outside may start only after it is held.
    EXPECT_TRUE(pump_until([&] { return window->HasCapture(); }));
    // Out of the window and back on the way: the drag goes on.
    for (wxPoint at : {from + (to - from) / 4, window->ClientToScreen(wxPoint(-30, 60)),
                       from + (to - from) / 2, from + (to - from) * 3 / 4, to}) {
        simulator_.MouseMove(at);
        pump_for(std::chrono::milliseconds(30));
    }
    EXPECT_TRUE(owner.session.Dragging());
    simulator_.MouseUp();
    EXPECT_TRUE(pump_until([&] { return !owner.transformer_events.Operations().empty(); }));
    EXPECT_FALSE(window->HasCapture());
    // Dropping the y of y=2*x on the y of x+y=3 puts 2*x in its place and gives x+2*x=3. The first
    // equation stays as it was.
    EXPECT_EQ(owner.core.GetLexemText(), "@system$y=2*x$x+2*x=3#");
    EXPECT_EQ(owner.transformer_events.Operations(), std::vector<std::string>{"Transformed"});
}

TEST_F(FormulapadWindowTest, ALockedTransformerIgnoresTheMouse) {
    TestWindowOwner& owner = Owner();
    owner.locked = true;
    FormulapadWindow* window = Add(owner, EditorMode::viewer, "@system$x=1$y=2#");
    ASSERT_TRUE(owner.core.UseTransformer());
    window->RepaintNow();
    simulator_.MouseMove(CentreOf(window, VerticesOf(owner.core, "=")[0]));
    pump_for(std::chrono::milliseconds(50));
    simulator_.MouseClick();
    simulator_.MouseClick(wxMOUSE_BTN_RIGHT);
    // Nothing is expected to happen, so there is no condition to wait for. Fixed pauses give an
    // unwanted reaction the time to show up before the checks.
    pump_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(owner.core.Selection()->HasSelection());
    EXPECT_EQ(owner.transformer_events.LeftClicks(), 0);
    EXPECT_TRUE(owner.transformer_events.Operations().empty());
}

TEST_F(FormulapadWindowTest, ThePaletteInsertsIntoTheControlFocusedLast) {
    TestWindowOwner& first = Owner();
    TestWindowOwner& second = Owner();
    FormulapadWindow* one = Add(first, EditorMode::editor);
    FormulapadWindow* two = Add(second, EditorMode::editor);
    Focus(one);
    CToolsDialog& palette = SharedToolsPalette();
    // The palette is opened for the first control. Focusing the second must move the target
    // without opening the palette again.
    EXPECT_TRUE(palette.CreateToolsPalette(first, host_));
    ASSERT_TRUE(pump_until([&] { return palette.Window() && palette.Window()->IsShownOnScreen(); }));
    pump_for(std::chrono::milliseconds(100));
    Focus(two);
    EXPECT_EQ(palette.GetTarget(), &second);
    // The caret went with the focus.
    EXPECT_FALSE(first.caret.Visible());
    EXPECT_TRUE(second.caret.Visible());
    EXPECT_NE(two->GetCaret(), nullptr);
    EXPECT_EQ(one->GetCaret(), nullptr);

    CIconButton* button = palette.Button(264);
    ASSERT_NE(button, nullptr);
    // The point 12 pixels in from the corner lies on the button. Waiting until it is lit shows
    // that the button has seen the pointer before the click.
    simulator_.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(12, 12));
    EXPECT_TRUE(pump_until([&] { return button->Lit(); }));
    simulator_.MouseClick();
    EXPECT_TRUE(pump_until([&] { return !second.core.GetLexemText().empty(); }));
    EXPECT_EQ(second.core.GetLexemText(), "@hor_frac$$#");
    EXPECT_EQ(first.core.GetLexemText(), "");

    // Closing the palette tells its target.
    palette.Window()->Close();
    EXPECT_TRUE(pump_until([&] { return palette.Window() == nullptr; }));
    EXPECT_EQ(second.tools_dialog_closed, 1);
    EXPECT_EQ(first.tools_dialog_closed, 0);
}

TEST_F(FormulapadWindowTest, AGoneControlTakesThePaletteDownAndIsNoLongerItsTarget) {
    TestWindowOwner& owner = Owner();
    FormulapadWindow* window = Add(owner, EditorMode::editor);
    Focus(window);
    CToolsDialog& palette = SharedToolsPalette();
    palette.CreateToolsPalette(owner, host_);
    ASSERT_NE(palette.Window(), nullptr);
    // The palette is open with this control as its target. Both the palette's window and the
    // target must be gone afterwards, or the next button click would go to a control that no
    // longer exists.
    window->Destroy();
    owner.window = nullptr;
    pump_for(std::chrono::milliseconds(50));
    EXPECT_EQ(palette.Window(), nullptr);
    EXPECT_EQ(palette.GetTarget(), nullptr);
}

}  // namespace
}  // namespace formulapad
