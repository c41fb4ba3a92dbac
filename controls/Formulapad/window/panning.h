// Moving the formula with the mouse while Ctrl is held: from the press to the release, each move shifts
// the formula's origin by the mouse's movement.
#pragma once

#include "editor_core.h"

namespace formulapad {

class PanningState {
  public:
    bool Active() const { return active_; }
    void Start(int x, int y) {
        active_ = true;
        last_x_ = x;
        last_y_ = y;
    }
    // Moves the origin sideways always, and up or down only while no school grade is set; answers whether
    // the formula moved (its layout is then stale).
    bool MoveTo(CFormulaEditorCore& core, int x, int y, int grade);
    void End() { active_ = false; }

  private:
    bool active_ = false;
    int last_x_ = 0;
    int last_y_ = 0;
};

}  // namespace formulapad
