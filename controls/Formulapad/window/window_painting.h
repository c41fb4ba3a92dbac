// What the control's window paints besides the formula, apart from wx: the grid's lines, the caption's
// room and the design-mode text.
#pragma once

#include <string>
#include <vector>

#include "drawing.h"
#include "formula_context.h"

namespace formulapad {

// The grid behind the formula: which lines, their steps, where they start, their colour.
struct GridData {
    bool vertical = false;
    bool horizontal = false;
    int step_x = 20;
    int step_y = 20;
    int origin_x = 0;
    int origin_y = 0;
    Colour colour = 0;
    bool operator==(const GridData&) const = default;
};

struct GridLine {
    int x1, y1, x2, y2;
    bool operator==(const GridLine&) const = default;
};

// The grid's lines over a window of the size: vertical lines from the origin's x rightwards, horizontal ones
// from its y downwards, each while it lies inside. A kind whose step is not positive draws no line.
std::vector<GridLine> GridLines(const GridData& grid, int width, int height);

inline constexpr char kDesignModeText[] = "Quorvex Control 1.0 alfa (Design mode)";
// "Current state:" followed directly by the mode's name.
std::string CurrentStateText(EditorMode mode);
// The formula shows in a container's user mode and in every mode but none.
inline bool ShowsFormula(EditorMode mode, bool design_mode) {
    return !design_mode && mode != EditorMode::none;
}
// The room a caption takes above the formula: twice its line height; none without a caption.
inline int CaptionRoom(bool has_caption, int text_height) { return has_caption ? 2 * text_height : 0; }

}  // namespace formulapad
