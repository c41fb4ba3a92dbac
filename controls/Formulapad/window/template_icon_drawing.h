// The palette's pictures as drawings, apart from any window: each button's template in its own shape (a
// bar between two boxes for a fraction, a radical over a box, a raised or lowered box for an index) and
// each sign as its glyph, in strokes thick enough to read at the size of a button.
#pragma once

#include "drawing.h"
#include "template_commands.h"

namespace formulapad {

// The pictures are squares of this many pixels.
inline constexpr int kIconSize = 20;

// Draws the command's picture in the square at (0, 0) in the one ink; the square's background is the
// caller's. The boxes where the user types are drawn as the surface draws an empty slot. A command
// without a palette button draws nothing.
void DrawTemplateIcon(const TemplateCommand& command, DrawingSurface& surface, Colour ink);

}  // namespace formulapad
