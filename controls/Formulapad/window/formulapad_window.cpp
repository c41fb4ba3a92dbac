/*
 * Connects the formula editor core to a wx window: it paints the formula, passes keys and mouse
 * events on, and shows the caret and the context menu. The owner supplies the core, the caret, the
 * transformer session and the settings, and is told when the formula changes. Most handlers first
 * look at the mode: editor mode uses the key functions and EditorMouse, transformer mode the
 * session. Panning and a transformer drag both capture the mouse, so their start and end must stay
 * paired.
 */
#include "formulapad_window.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>

#include "buffered_dc.h"
#include "key_mapping.h"
#include "lexeme_clipboard.h"
#include "messages.h"
#include "template_commands.h"

namespace formulapad {

FormulapadWindow::FormulapadWindow(wxWindow* parent, FormulapadWindowOwner& owner, wxWindowID id,
                                   const wxPoint& position, const wxSize& size)
    : wxWindow(parent, id, position, size, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      owner_(owner),
      editor_mouse_(owner.Core()) {
    // The paint covers the whole window: nothing is erased before it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The caret holds on to this window from here until the destructor detaches it.
    owner_.Caret().Attach(this);
    Bind(wxEVT_PAINT, &FormulapadWindow::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &FormulapadWindow::OnCharHook, this);
    Bind(wxEVT_KEY_DOWN, &FormulapadWindow::OnKeyDown, this);
    Bind(wxEVT_CHAR, &FormulapadWindow::OnChar, this);
    Bind(wxEVT_LEFT_DOWN, &FormulapadWindow::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &FormulapadWindow::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &FormulapadWindow::OnLeftDoubleClick, this);
    Bind(wxEVT_RIGHT_DOWN, &FormulapadWindow::OnRightDown, this);
    Bind(wxEVT_RIGHT_DCLICK, &FormulapadWindow::OnRightDoubleClick, this);
    Bind(wxEVT_MOTION, &FormulapadWindow::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &FormulapadWindow::OnLeave, this);
    Bind(wxEVT_CONTEXT_MENU, &FormulapadWindow::OnContextMenu, this);
    Bind(wxEVT_SET_FOCUS, &FormulapadWindow::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &FormulapadWindow::OnKillFocus, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &FormulapadWindow::OnCaptureLost, this);
}

FormulapadWindow::~FormulapadWindow() {
    // A window must not be destroyed while it holds the mouse capture.
    if (HasCapture()) ReleaseMouse();
    CToolsDialog& palette = SharedToolsPalette();
    palette.DestroyPalettes();
    // The palette must not aim at a control that is gone.
    if (palette.GetTarget() == &owner_) palette.SetTarget(nullptr);
    owner_.Caret().Detach();
}

void FormulapadWindow::RepaintNow() {
    // Refresh only marks the window for painting; Update makes the paint happen before this
    // returns, so callers can place the caret afterwards.
    Refresh(false);
    Update();
}

void FormulapadWindow::Redraw(bool needed) {
    if (needed) RepaintNow();
}

CTransformerSession* FormulapadWindow::ActiveTransformer() {
    // A locked control gives null as well, so callers need no lock test of their own before they
    // use the session.
    if (Mode() != EditorMode::transformer || owner_.Locked()) return nullptr;
    return owner_.Transformer();
}

// Painting.

void FormulapadWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC target(this);
    // Only the part of the window to be painted anew is drawn.
    CBufferedDC buffered(target);
    wxDC& dc = buffered.Dc();
    if (buffered.Buffered()) {
        // A new bitmap has undefined content, so it is filled with the background colour before
        // anything is drawn.
        dc.SetBackground(wxBrush(ToWxColour(owner_.BackColor())));
        dc.Clear();
    }
    // The full client size is needed to centre texts and lay the grid, while the update rectangle
    // only limits what is drawn of the formula.
    Paint(dc, GetClientSize(), GetUpdateClientRect());
}

void FormulapadWindow::Paint(wxDC& dc, const wxSize& bounds, const wxRect& shown) {
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);

    wxString caption = wxString::FromUTF8(owner_.Caption());
    caption_offset_ = 0;
    if (!caption.empty()) {
        wxSize extent = dc.GetTextExtent(caption);
        // A caption 100 wide in a window of 400 starts at 150; one wider than the window starts
        // left of it and loses both ends.
        dc.DrawText(caption, (bounds.x - extent.x) / 2, 0);
        caption_offset_ = CaptionRoom(true, extent.y);
    }

    CFormulaEditorCore& core = owner_.Core();
    if (ShowsFormula(core.Mode(), owner_.DesignMode())) {
        GridData grid = owner_.Grid();
        std::vector<GridLine> lines = GridLines(grid, bounds.x, bounds.y);
        if (!lines.empty()) {
            dc.SetPen(wxPen(ToWxColour(grid.colour), 1));
            for (const GridLine& line : lines) dc.DrawLine(line.x1, line.y1, line.x2, line.y2);
        }
        // The origin moves only when the room for the caption has changed. Marking the core as
        // changed on every paint would throw its layout away each time.
        if (caption_offset_ != laid_out_caption_offset_) {
            core.SetOrigin(core.OriginX(), caption_offset_);
            core.MarkChanged();
            laid_out_caption_offset_ = caption_offset_;
        }
        WxDrawingSurface surface(dc, fonts_);
        surface.SetShownArea({shown.x, shown.y, shown.width, shown.height});
        core.Draw(surface);
    } else {
        wxString design = kDesignModeText;
        wxSize extent = dc.GetTextExtent(design);
        dc.DrawText(design, (bounds.x - extent.x) / 2, (bounds.y - extent.y) / 2);
        wxString state = CurrentStateText(core.Mode());
        extent = dc.GetTextExtent(state);
        dc.DrawText(state, (bounds.x - extent.x) / 2, bounds.y - extent.y);
    }
    // Gives the device context its original font back, so it does not keep the window's font
    // selected.
    dc.SetFont(wxNullFont);
}

wxSize FormulapadWindow::OptimalSize() {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    CFormulaEditorCore& core = owner_.Core();
    // The formula's box is read below, so a pending change has to be laid out first.
    if (core.Changed()) {
        WxDrawingSurface surface(dc, fonts_);
        core.Layout(surface);
    }
    wxString caption = wxString::FromUTF8(owner_.Caption());
    wxSize text = caption.empty() ? wxSize(0, 0) : dc.GetTextExtent(caption);
    const Box& formula = core.Root().GetBox();
    int margin = core.Margin();
    // The caption height counts twice: with a caption of 80 by 16, a formula of 120 by 40 and a
    // margin of 5, the size is 130 by 82.
    return wxSize(std::max(text.x, formula.width + 2 * margin), 2 * margin + formula.height + 2 * text.y);
}

// Keys.

void FormulapadWindow::OnCharHook(wxKeyEvent& event) {
    // Alt combinations go on untouched; OnKeyDown takes them as shortcuts.
    if (event.AltDown()) {
        event.Skip();
        return;
    }
    int key = VirtualKeyOf(event.GetKeyCode());
    // The editing keys are the control's: no host dialog or accelerator sees them.
    if (IsControlKey(key)) {
        // Without Skip no key-down or character event follows, so an editing key is handled just
        // once.
        EditorKey(key);
        return;
    }
    // A key that types a character goes on to the control's key-down and character handlers, and to no
    // host above it.
    wxChar c = event.GetUnicodeKey();
    // Codes below 32 and 127 are control characters and may still reach a host, as may any key
    // with Ctrl held.
    if (!event.ControlDown() && c >= 32 && c != 127) event.StopPropagation();
    event.Skip();
}

void FormulapadWindow::OnKeyDown(wxKeyEvent& event) {
    int key = VirtualKeyOf(event.GetKeyCode());
    if (event.AltDown()) {
        AltShortcut(key);
    } else {
        EditorKey(key);
    }
    // wx makes the character event only when the key-down is skipped, so OnChar depends on this
    // line.
    event.Skip();
}

void FormulapadWindow::EditorKey(int key) {
    if (Mode() != EditorMode::editor) return;
    CFormulaEditorCore& core = owner_.Core();
    CFormulaEditorCore::KeyResult result = core.HandleKey(key);
    // The order matters: the paint comes first, the caret is then placed on the drawn formula, and
    // the owner is told last because its handler may close the control.
    if (result.redraw || result.modified || result.caret_moved) RepaintNow();
    if (result.caret_moved && core.Cursor() != nullptr) core.Cursor()->UpdateCaret();
    if (result.modified) owner_.FormulaChanged();
}

void FormulapadWindow::AltShortcut(int key) {
    if (Mode() != EditorMode::editor) return;
    const TemplateCommand* command = AltKeyCommand(key);
    // Alt with a key that has no template changes nothing and does not notify the owner.
    if (command == nullptr) return;
    InsertTemplate(owner_.Core(), *command);
    Refresh(false);
    owner_.FormulaChanged();
}

void FormulapadWindow::OnChar(wxKeyEvent& event) {
    // Alt with a letter is a shortcut, taken at its key-down.
    if (event.AltDown() || Mode() != EditorMode::editor) return;
    wxChar c = event.GetUnicodeKey();
    // Only ASCII is inserted, so the conversion to char below loses nothing.
    if (c == WXK_NONE || c > 0x7F) return;
    // A character the core refuses causes neither a repaint nor a change notice.
    if (!owner_.Core().InsertChar(char(c))) return;
    RepaintNow();
    // The last use of the window: a host may close the control in its handler.
    owner_.FormulaChanged();
}

// Mouse.

void FormulapadWindow::StartPanning(const wxPoint& point) {
    panning_.Start(point.x, point.y);
    owner_.Caret().Hide();
    // The cursor is kept before it is replaced, so that EndPanning can put it back.
    cursor_before_panning_ = GetCursor();
    SetCursor(wxCursor(wxCURSOR_SIZING));
    // With the capture, moves and the release arrive even when the pointer has left the window.
    if (!HasCapture()) CaptureMouse();
}

void FormulapadWindow::EndPanning() {
    panning_.End();
    // StartPanning hid the caret in every mode, but only an editor with a cursor gets it back.
    if (Mode() == EditorMode::editor && owner_.Core().Cursor() != nullptr) owner_.Caret().Show();
    SetCursor(cursor_before_panning_);
    // The capture is already gone when the call comes from OnCaptureLost, hence the test.
    if (HasCapture()) ReleaseMouse();
    RepaintNow();
}

// A transformer drag holds the mouse from its start to its drop, and its cursor tells whether the point
// below takes the drop.
void FormulapadWindow::FollowDrag() {
    // The session is asked for directly, not through ActiveTransformer, so a drag that ended is
    // still cleaned up when the control has been locked meanwhile.
    CTransformerSession* session = owner_.Transformer();
    bool dragging = session != nullptr && session->Dragging();
    if (dragging) {
        if (!HasCapture()) CaptureMouse();
        SetCursor(wxCursor(session->DragEffect() == kDropNone ? wxCURSOR_NO_ENTRY : wxCURSOR_HAND));
        drag_cursor_ = true;
        return;
    }
    // The capture may belong to panning, which releases it itself in EndPanning.
    if (HasCapture() && !panning_.Active()) ReleaseMouse();
    // The cursor is reset only if a drag had set it, so this can be called after every mouse
    // event.
    if (drag_cursor_) SetCursor(wxNullCursor);
    drag_cursor_ = false;
}

void FormulapadWindow::OnLeftDown(wxMouseEvent& event) {
    wxPoint point = event.GetPosition();
    // Ctrl with a press pans in every mode, even on a locked control. When scrolling is locked,
    // the same press is treated as an ordinary one.
    if (!owner_.ScrollingLocked() && event.ControlDown()) {
        StartPanning(point);
    } else if (!owner_.Locked()) {
        if (Mode() == EditorMode::editor) {
            Redraw(editor_mouse_.Press(point.x, point.y));
        } else if (CTransformerSession* session = ActiveTransformer()) {
            Redraw(session->OnLeftButtonDown(point.x, point.y, event.ShiftDown()));
            FollowDrag();
        }
    }
    event.Skip();
}

void FormulapadWindow::OnMotion(wxMouseEvent& event) {
    wxPoint point = event.GetPosition();
    // While panning, moves reach neither the selection nor the transformer.
    if (panning_.Active()) {
        Redraw(panning_.MoveTo(owner_.Core(), point.x, point.y, SchoolGrade()));
    } else if (!owner_.Locked()) {
        if (Mode() == EditorMode::editor) {
            // Moves without the left button select nothing in editor mode.
            if (event.LeftIsDown()) Redraw(editor_mouse_.DragTo(point.x, point.y));
        } else if (CTransformerSession* session = ActiveTransformer()) {
            Redraw(session->OnMouseMove(point.x, point.y, event.ShiftDown()));
            FollowDrag();
        }
    }
    event.Skip();
}

void FormulapadWindow::OnLeftUp(wxMouseEvent& event) {
    wxPoint point = event.GetPosition();
    // Panning is ended whatever the mode or the state of Ctrl at the release, so letting go of
    // Ctrl first does no harm.
    if (panning_.Active()) {
        EndPanning();
    } else if (Mode() == EditorMode::editor) {
        Redraw(editor_mouse_.Release(point.x, point.y));
    } else if (CTransformerSession* session = ActiveTransformer()) {
        Redraw(session->OnLeftButtonUp(point.x, point.y));
        // The session has finished its drop by now, so this gives back the capture and the cursor.
        FollowDrag();
    }
    event.Skip();
}

void FormulapadWindow::OnLeftDoubleClick(wxMouseEvent& event) {
    wxPoint point = event.GetPosition();
    if (CTransformerSession* session = ActiveTransformer()) {
        Redraw(session->OnLeftDoubleClick(point.x, point.y));
    }
    event.Skip();
}

void FormulapadWindow::OnRightDown(wxMouseEvent& event) {
    wxPoint point = event.GetPosition();
    if (CTransformerSession* session = ActiveTransformer()) {
        Redraw(session->OnRightButtonDown(point.x, point.y, event.ShiftDown()));
    }
    event.Skip();
}

void FormulapadWindow::OnRightDoubleClick(wxMouseEvent& event) {
    // In viewer mode, or with Shift held, the whole formula is copied instead of the selection.
    if (event.ShiftDown() || Mode() == EditorMode::viewer) {
        owner_.CopyAll();
    } else {
        owner_.Copy();
    }
    owner_.Core().ShowMessage(1034);
    event.Skip();
}

void FormulapadWindow::OnLeave(wxMouseEvent& event) {
    // A drag holds the mouse and goes on outside the window.
    CTransformerSession* session = ActiveTransformer();
    if (session != nullptr && !session->Dragging()) Redraw(session->OnMouseLeave());
    event.Skip();
}

void FormulapadWindow::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The capture can be taken away by the system, and no button release may follow, so whichever
    // action held it is ended here.
    if (panning_.Active()) EndPanning();
    CTransformerSession* session = owner_.Transformer();
    if (session != nullptr && session->Dragging()) {
        // The drag is cancelled first, because FollowDrag resets the cursor only when the session
        // no longer drags.
        session->CancelDrag();
        FollowDrag();
        RepaintNow();
    }
}

// Focus.

void FormulapadWindow::OnSetFocus(wxFocusEvent& event) {
    CFormulaEditorCore& core = owner_.Core();
    if (Mode() == EditorMode::editor && core.Cursor() != nullptr) {
        // The caret exists only while the window has the focus: it is created here and destroyed
        // in OnKillFocus.
        owner_.Caret().Create();
        core.Cursor()->ShowCaret();
        core.Cursor()->UpdateCaret();
    }
    // The palette aims at the control focused last, in any mode. Losing the focus leaves that
    // target in place, so a click on the palette can still reach this control.
    SharedToolsPalette().SetTarget(&owner_);
    event.Skip();
}

void FormulapadWindow::OnKillFocus(wxFocusEvent& event) {
    if (Mode() == EditorMode::editor && owner_.Core().Cursor() != nullptr) owner_.Caret().Destroy();
    event.Skip();
}

// Context menu and edit commands.

std::vector<ContextMenuItem> FormulapadWindow::MenuItems() const {
    CRowSelection* selection = owner_.Core().Selection();
    // Selection may be null, which counts as nothing selected and disables Cut and Copy.
    bool has_selection = selection != nullptr && selection->HasSelection();
    return ContextMenuItems(MessageLanguage(), has_selection, ClipboardHoldsText());
}

// The answer tells whether the id is one of the menu's commands, not whether the command changed
// anything.
bool FormulapadWindow::RunCommand(int id) {
    switch (id) {
        case kCommandCut:
            owner_.Cut();
            return true;
        case kCommandCopy:
            owner_.Copy();
            return true;
        case kCommandCopyAll:
            owner_.CopyAll();
            return true;
        case kCommandPaste:
            owner_.Paste();
            return true;
        case kCommandClear:
            owner_.Clear();
            return true;
        default:
            return false;
    }
}

void FormulapadWindow::OnContextMenu(wxContextMenuEvent& event) {
    if (Mode() != EditorMode::editor) return;
    wxPoint at = event.GetPosition();
    // From the keyboard: just inside the window's corner.
    at = at == wxDefaultPosition ? wxPoint(5, 5) : ScreenToClient(at);
    // wx menus take small ids only: the items are numbered, and the number leads back to the command.
    constexpr int kFirstItem = wxID_HIGHEST + 1;
    std::vector<ContextMenuItem> items = MenuItems();
    wxMenu menu;
    for (size_t i = 0; i < items.size(); ++i) {
        menu.Append(kFirstItem + int(i), wxString::FromUTF8(items[i].text));
        menu.Enable(kFirstItem + int(i), items[i].enabled);
    }
    // A dismissed menu gives wxID_NONE, which turns negative here and runs nothing. The third item
    // gives kFirstItem + 2, so index 2, which is Copy all.
    int chosen = GetPopupMenuSelectionFromUser(menu, at) - kFirstItem;
    if (chosen >= 0 && chosen < int(items.size())) RunCommand(items[chosen].id);
}

}  // namespace formulapad
