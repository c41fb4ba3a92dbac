#include "panning.h"

namespace formulapad {

bool PanningState::MoveTo(CFormulaEditorCore& core, int x, int y, int grade) {
    if (!active_) return false;
    int dx = x - last_x_;
    // With a school grade the formula keeps its line: only sideways moves.
    int dy = grade == 0 ? y - last_y_ : 0;
    last_x_ = x;
    last_y_ = y;
    if (dx == 0 && dy == 0) return false;
    core.SetOrigin(core.OriginX() + dx, core.OriginY() + dy);
    core.MarkChanged();
    return true;
}

}  // namespace formulapad
