/*
 * Computes grid segments and a state caption from plain values, without a device context.
 */
#include "window_painting.h"

namespace formulapad {

std::vector<GridLine> GridLines(const GridData& grid, int width, int height) {
    std::vector<GridLine> lines;
    if (grid.vertical && grid.step_x > 0) {
        // The far edge counts: width 100, origin 0 and step 20 give six lines, 0 to 100. A zero
        // step would never end, hence the test above.
        for (int x = grid.origin_x; x <= width; x += grid.step_x) lines.push_back({x, 0, x, height});
    }
    if (grid.horizontal && grid.step_y > 0) {
        for (int y = grid.origin_y; y <= height; y += grid.step_y) lines.push_back({0, y, width, y});
    }
    return lines;
}

std::string CurrentStateText(EditorMode mode) {
    static constexpr const char* kNames[] = {"None", "Viewer", "Editor", "Transformer"};
    int index = int(mode);
    // A mode value outside the table reads as "None".
    return std::string("Current state:") + (index >= 0 && index < 4 ? kNames[index] : kNames[0]);
}

}  // namespace formulapad
