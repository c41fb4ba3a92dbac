/*
 * Turns presses, drags and releases into cursor and selection changes of the editor core. Press
 * clears the anchor, the first DragTo sets it from the cursor, later moves select from it, and
 * Release clears it again.
 */
#include "editor_mouse.h"

namespace formulapad {

std::unique_ptr<CLexCursor> EditorMouse::CursorAt(int x, int y) const {
    if (core_.Cursor() == nullptr) return nullptr;
    // The hit test works on a copy, so a miss leaves the editor's own cursor where it was.
    std::unique_ptr<CLexCursor> cursor = core_.Cursor()->Clone();
    if (!core_.Root().HitTest(*cursor, x, y)) return nullptr;
    return cursor;
}

bool EditorMouse::InsideFormula(int x, int y) const {
    const Box& box = core_.Root().GetBox();
    return x >= box.left && x <= box.left + box.width && y >= box.top && y <= box.top + box.height;
}

bool EditorMouse::Press(int x, int y) {
    anchor_.reset();
    CRowSelection* selection = core_.Selection();
    bool redraw = selection != nullptr && selection->HasSelection();
    if (redraw) selection->Reset(true);
    if (std::unique_ptr<CLexCursor> cursor = CursorAt(x, y)) {
        core_.SetCursor(std::move(cursor));
        core_.Cursor()->UpdateCaret();
        redraw = true;
    }
    return redraw;
}

bool EditorMouse::DragTo(int x, int y) {
    CRowSelection* selection = core_.Selection();
    if (core_.Cursor() == nullptr || selection == nullptr) return false;
    if (!anchor_) {
        if (!InsideFormula(x, y)) return false;
        // The anchor is taken at the first move, not at the press, so a plain click starts no
        // selection.
        anchor_ = CCursorPath(*core_.Cursor());
    }
    std::unique_ptr<CLexCursor> end = CursorAt(x, y);
    if (end == nullptr) return false;
    selection->SelectBetween(*anchor_, *end);
    return true;
}

bool EditorMouse::Release(int x, int y) {
    anchor_.reset();
    CRowSelection* selection = core_.Selection();
    // Without a selection, the cursor stays where the press put it.
    if (selection == nullptr || !selection->HasSelection()) return false;
    if (std::unique_ptr<CLexCursor> cursor = CursorAt(x, y)) {
        core_.SetCursor(std::move(cursor));
        core_.Cursor()->UpdateCaret();
    }
    return true;
}

}  // namespace formulapad
