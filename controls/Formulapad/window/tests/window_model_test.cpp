// What the control's window does apart from the display: grid lines, design-mode texts, panning, mouse
// placement and selection in editor mode, the context menu, key codes as virtual-key numbers, and messages
// of a process without a running wx application.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include <sstream>

#include "context_menu.h"
#include "editor_mouse.h"
#include "fixed_metric_surface.h"
#include "key_mapping.h"
#include "messages.h"
#include "panning.h"
#include "window_message_sink.h"
#include "window_painting.h"

namespace formulapad {
namespace {

TEST(GridLines, EachKindFromItsOriginWhileInsideTheWindow) {
    struct Case {
        const char* what;
        GridData grid;
        std::vector<GridLine> lines;
    };
    // The numbers of a grid are the horizontal step, the vertical step and then the origin in the
    // same order. For example, step 12 from origin 5 gives lines at 5, 17 and 29; the next, 41, is
    // below the window of height 30.
    const Case cases[] = {
        {"nothing shown", {false, false, 20, 20, 0, 0, 0}, {}},
        {"vertical up to the right edge",
         {true, false, 20, 20, 0, 0, 0},
         {{0, 0, 0, 30}, {20, 0, 20, 30}, {40, 0, 40, 30}}},
        {"a line on the edge counts",
         {true, false, 25, 20, 0, 0, 0},
         {{0, 0, 0, 30}, {25, 0, 25, 30}, {50, 0, 50, 30}}},
        {"horizontal from its origin",
         {false, true, 20, 12, 0, 5, 0},
         {{0, 5, 50, 5}, {0, 17, 50, 17}, {0, 29, 50, 29}}},
        {"both kinds", {true, true, 30, 30, 10, 10, 0}, {{10, 0, 10, 30}, {40, 0, 40, 30}, {0, 10, 50, 10}}},
        {"origin outside draws nothing", {true, true, 20, 20, 60, 40, 0}, {}},
        {"a step of zero draws none of its kind",
         {true, true, 0, 15, 0, 0, 0},
         {{0, 0, 50, 0}, {0, 15, 50, 15}, {0, 30, 50, 30}}},
        {"a negative step draws none of its kind", {true, true, 10, -5, 45, 0, 0}, {{45, 0, 45, 30}}},
    };
    // The window is 50 wide and 30 high. A line at exactly 50 or 30 is still drawn, and a step
    // that is not positive stops only its own kind, since it could never reach the far edge.
    for (const Case& c : cases) EXPECT_EQ(GridLines(c.grid, 50, 30), c.lines) << c.what;
}

TEST(DesignModeText, NamesTheModeAndShowsOnlyWithoutAFormula) {
    EXPECT_EQ(CurrentStateText(EditorMode::none), "Current state:None");
    EXPECT_EQ(CurrentStateText(EditorMode::viewer), "Current state:Viewer");
    EXPECT_EQ(CurrentStateText(EditorMode::editor), "Current state:Editor");
    EXPECT_EQ(CurrentStateText(EditorMode::transformer), "Current state:Transformer");
    // Either mode none or a true second argument is enough to hide the formula.
    EXPECT_FALSE(ShowsFormula(EditorMode::none, false));
    EXPECT_FALSE(ShowsFormula(EditorMode::editor, true));
    EXPECT_TRUE(ShowsFormula(EditorMode::viewer, false));
    // The room is twice the given 13 when the first argument is true, and nothing otherwise.
    EXPECT_EQ(CaptionRoom(true, 13), 26);
    EXPECT_EQ(CaptionRoom(false, 13), 0);
}

TEST(Panning, MovesTheOriginByTheMouseUpAndDownOnlyWithoutAGrade) {
    struct Case {
        int grade;
        int x, y;  // the origin after a press at (100, 100) and moves to (110, 95) and (130, 120)
    };
    // Horizontally 2 + (130 - 100) = 32 for each grade. Vertically, grade 0 gives 2 + (120 - 100)
    // = 22, while grades 8 and 9 keep the 2.
    const Case cases[] = {{0, 32, 22}, {8, 32, 2}, {9, 32, 2}};
    for (const Case& c : cases) {
        CFormulaEditorCore core;
        core.SetOrigin(2, 2);
        PanningState panning;
        EXPECT_FALSE(panning.MoveTo(core, 50, 50, c.grade)) << "not started";
        panning.Start(100, 100);
        EXPECT_TRUE(panning.MoveTo(core, 110, 95, c.grade));
        // Measured from the previous move: adding the whole distance from the press again would
        // give 2 + 10 + 30 = 42 instead of 32.
        panning.MoveTo(core, 130, 120, c.grade);
        EXPECT_EQ(core.OriginX(), c.x) << c.grade;
        EXPECT_EQ(core.OriginY(), c.y) << c.grade;
        EXPECT_TRUE(core.Changed());
        // The same point again is no movement, and false tells the caller that the origin did not
        // change.
        EXPECT_FALSE(panning.MoveTo(core, 130, 120, c.grade)) << "no movement";
        panning.End();
        EXPECT_FALSE(panning.MoveTo(core, 0, 0, c.grade));
        EXPECT_EQ(core.OriginX(), c.x) << "ended";
    }
}

// An editor laid out with fixed metrics: every character 10 wide and 20 high, the formula's top-left at
// the origin (2, 2).
struct MouseEditor {
    CFormulaEditorCore core;
    FixedMetricSurface dc;
    // Works on the core above it, which must therefore be declared first.
    EditorMouse mouse{core};

    // The grade is set explicitly because it is shared by the whole process. Layout comes last,
    // since the boxes used to aim the mouse exist only once the text has been laid out.
    explicit MouseEditor(const std::string& text) {
        SetSchoolGrade(0);
        core.UseEditor();
        core.SetLexemText(text);
        core.Layout(dc);
    }
    // Index 0 is the first real element, hence the + 1. The index is not checked, so it must lie
    // within the line.
    const Box& BoxOf(int index) const {
        const auto& elements = core.Root().FirstLine()->Elements();
        return (*std::next(elements.begin(), index + 1))->GetBox();  // after the line's placeholder
    }
    // The point in the middle of an element of the line.
    std::pair<int, int> At(int index) const {
        const Box& box = BoxOf(index);
        return {box.left + box.width / 2, box.top + box.height / 2};
    }
    // Empty text stands for no selection, so tests can compare strings without asking first.
    std::string Selected() const {
        return core.Selection()->HasSelection() ? core.Selection()->GetLexemText() : "";
    }
    std::string AtCursor() const { return core.Cursor()->TopElement()->GetLexemText(); }
};

TEST(EditorMouse, APressPlacesTheCursorOnTheElementAtThePoint) {
    MouseEditor e("a+b=c");
    auto [x, y] = e.At(2);
    EXPECT_TRUE(e.mouse.Press(x, y));
    EXPECT_EQ(e.AtCursor(), "b");
    // Typing shows on which side of the element the cursor stands: the x lands after b, not before
    // it.
    e.core.InsertChar('x');
    EXPECT_EQ(e.core.GetLexemText(), "a+bx=c");
}

TEST(EditorMouse, APointOnNothingLeavesCursorAndSelectionAsTheyWere) {
    MouseEditor e("a+b");
    auto [x, y] = e.At(0);
    e.mouse.Press(x, y);
    e.mouse.DragTo(e.At(2).first, y);
    ASSERT_EQ(e.Selected(), "a+b");
    // Far right of the formula: no element there.
    EXPECT_FALSE(e.mouse.DragTo(500, 500));
    EXPECT_EQ(e.Selected(), "a+b");
    // Releasing over nothing still ends the drag but moves neither the selection nor the cursor,
    // which stays on the a that was pressed.
    e.mouse.Release(500, 500);
    EXPECT_EQ(e.Selected(), "a+b");
    EXPECT_EQ(e.AtCursor(), "a");
    // A press on nothing clears the selection but keeps the cursor.
    EXPECT_TRUE(e.mouse.Press(500, 500));
    EXPECT_EQ(e.Selected(), "");
    EXPECT_EQ(e.AtCursor(), "a");
}

TEST(EditorMouse, MovesWithTheButtonHeldSelectFromThePressAndTheReleaseMovesTheCursor) {
    MouseEditor e("12+34=x");
    auto [x0, y] = e.At(0);  // the number 12
    e.mouse.Press(x0, y);
    std::string pressed_at = e.AtCursor();
    // The first move anchors at the cursor; the selection runs to the element under the mouse.
    e.mouse.DragTo(e.At(2).first, y);
    // A number is one element, so the line holds 12, +, 34, = and x, and index 2 is the 34.
    EXPECT_EQ(e.Selected(), "12+34");
    e.mouse.DragTo(e.At(4).first, y);
    EXPECT_EQ(e.Selected(), "12+34=x");
    EXPECT_EQ(e.AtCursor(), pressed_at) << "the cursor waits for the release";
    // Only now does the cursor move to the element under the mouse; the selection made by the drag
    // stays.
    EXPECT_TRUE(e.mouse.Release(e.At(4).first, y));
    EXPECT_EQ(e.AtCursor(), "x");
    EXPECT_EQ(e.Selected(), "12+34=x");
}

TEST(EditorMouse, AMoveOutsideTheFormulaAnchorsNothing) {
    MouseEditor e("a+b");
    e.mouse.Press(e.At(0).first, e.At(0).second);
    EXPECT_FALSE(e.mouse.DragTo(500, 500));
    // The anchor is set by the first move that hits an element, so a drag that never hits one
    // selects nothing and leaves the release with nothing to do.
    EXPECT_FALSE(e.core.Selection()->HasSelection());
    EXPECT_FALSE(e.mouse.Release(500, 500)) << "nothing to finish";
}

TEST(EditorMouse, WithoutACursorTheMouseDoesNothing) {
    CFormulaEditorCore core;
    // A viewer shows the formula but has no cursor, so all three calls return false even at points
    // near the formula.
    core.UseViewer();
    core.SetLexemText("a+b");
    FixedMetricSurface dc;
    core.Layout(dc);
    EditorMouse mouse(core);
    EXPECT_FALSE(mouse.Press(5, 5));
    EXPECT_FALSE(mouse.DragTo(15, 5));
    EXPECT_FALSE(mouse.Release(15, 5));
}

TEST(ContextMenu, TextsByLanguageAndWhatEachNeeds) {
    struct Case {
        int id;
        const char* english;
        const char* ukrainian;
        bool needs_selection, needs_clipboard;
    };
    // Listed in the order of the menu, because the items are compared by position.
    const Case cases[] = {
        {kCommandCut, "Cu&t", "Вирізати", true, false},
        {kCommandCopy, "&Copy", "Копіювати", true, false},
        {kCommandCopyAll, "Copy all", "Копіювати все", false, false},
        {kCommandPaste, "&Paste", "Вставити", false, true},
        {kCommandClear, "C&lear", "Очистити", false, false},
    };
    for (bool selection : {false, true}) {
        for (bool clipboard : {false, true}) {
            for (Language language : {Language::english, Language::russian, Language::ukrainian}) {
                std::vector<ContextMenuItem> items = ContextMenuItems(language, selection, clipboard);
                // Fatal, because the loop below indexes the cases by the item's position and would
                // run past them if the menu were longer.
                ASSERT_EQ(items.size(), std::size(cases));
                for (size_t i = 0; i < items.size(); ++i) {
                    const Case& c = cases[i];
                    EXPECT_EQ(items[i].id, c.id);
                    // Russian has no texts of its own here: every language but English gets the
                    // Ukrainian ones.
                    EXPECT_EQ(items[i].text, language == Language::english ? c.english : c.ukrainian);
                    // An item is enabled unless something it needs is absent. Copy all and Clear
                    // need nothing and stay enabled in all four combinations.
                    EXPECT_EQ(items[i].enabled,
                              (!c.needs_selection || selection) && (!c.needs_clipboard || clipboard))
                        << c.id << " selection " << selection << " clipboard " << clipboard;
                }
            }
        }
    }
}

TEST(KeyMapping, KeyCodesAsVirtualKeyNumbers) {
    struct Case {
        int wx_code;
        int virtual_key;
        bool control_key;
    };
    // Keys of the numeric pad share the number of their main counterparts, such as 36 for both
    // Home keys, but the digit 3 there has its own number, 99. Letters are given as capitals, so
    // 'r' becomes 'R', and a key without a mapping gives 0.
    const Case cases[] = {
        {WXK_BACK, 8, true},
        {WXK_RETURN, 13, true},
        {WXK_NUMPAD_ENTER, 13, true},
        {WXK_END, 35, true},
        {WXK_HOME, 36, true},
        {WXK_NUMPAD_HOME, 36, true},
        {WXK_LEFT, 37, true},
        {WXK_UP, 38, true},
        {WXK_RIGHT, 39, true},
        {WXK_DOWN, 40, true},
        {WXK_NUMPAD_DOWN, 40, true},
        {WXK_INSERT, 45, true},
        {WXK_DELETE, 46, true},
        {WXK_NUMPAD_DELETE, 46, true},
        {WXK_TAB, 9, false},
        {WXK_ESCAPE, 27, false},
        {WXK_SPACE, 32, false},
        {WXK_PAGEUP, 33, false},
        {WXK_SHIFT, 16, false},
        {WXK_CONTROL, 17, false},
        {'A', 'A', false},
        {'r', 'R', false},
        {'7', '7', false},
        {WXK_NUMPAD3, 99, false},
        {WXK_F1, 112, false},
        {'/', 191, false},
        {'-', 189, false},
        {WXK_WINDOWS_MENU, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyOf(c.wx_code), c.virtual_key) << c.wx_code;
        // Asked with the virtual-key number, not the wx code. Tab, Escape and Page Up are not
        // control keys in this sense, although they type no character.
        EXPECT_EQ(IsControlKey(c.virtual_key), c.control_key) << c.wx_code;
    }
}

TEST(WindowMessageSink, WithoutARunningWxApplicationAMessageGoesToTheLog) {
    std::ostringstream log;
    // Redirects std::clog into a string for the length of one call.
    std::streambuf* saved = std::clog.rdbuf(log.rdbuf());
    WindowMessageSink().Show("Unknown template");
    // Put back before the check and before the local stream is destroyed; otherwise std::clog
    // would keep pointing at a buffer that no longer exists.
    std::clog.rdbuf(saved);
    EXPECT_EQ(log.str(), "Unknown template\n");
}

}  // namespace
}  // namespace formulapad
