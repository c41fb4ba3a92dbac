// The mouse in editor mode, apart from the window: a press places the cursor at the point, moves with the
// button held select from where the cursor stood, and the release puts the cursor at the release point.
#pragma once

#include <optional>

#include "editor_core.h"

namespace formulapad {

class EditorMouse {
  public:
    explicit EditorMouse(CFormulaEditorCore& core) : core_(core) {}

    // Each answers whether the formula must be redrawn. A point that hits nothing leaves the cursor and
    // the selection as they were.
    bool Press(int x, int y);
    bool DragTo(int x, int y);
    bool Release(int x, int y);

  private:
    // A cursor on the element at the point, or null when the point hits nothing.
    std::unique_ptr<CLexCursor> CursorAt(int x, int y) const;
    bool InsideFormula(int x, int y) const;

    CFormulaEditorCore& core_;
    // Where the selection began: the cursor at the first move with the button held.
    std::optional<CCursorPath> anchor_;
};

}  // namespace formulapad
