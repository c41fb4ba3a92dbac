// The arrows of spin buttons and of the tab strip's scroll buttons: triangles in colour kind 4 on colour
// kind 1.
#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace framework {

enum class ArrowDirection { left, right, up, down };

// A filled triangle centred in the half: 5 pixels deep and 10 across for left and right, 4 deep and 8
// across for up and down.
void draw_arrow(wxDC& dc, const wxRect& half, ArrowDirection direction);

// A spin button's face: the background, then an arrow in each half (up and down, or left and right).
void draw_spin_face(wxDC& dc, const wxRect& area, bool vertical);

}  // namespace framework
