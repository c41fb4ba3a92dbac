// The gripper band of a docking pane: 20 pixels in a gradient from the light colour kind 0 to the frame
// colour kind 1, with a close button, a float button and two raised grip bars.
#pragma once

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace framework {

struct GripperLayout {
    wxRect close_button;
    wxRect float_button;
    wxRect bars[2];  // 3 pixels across each; empty when the band is too short for them
};

// A vertical band stands at the left of a pane docked at the top or bottom; a horizontal band lies across
// the top of a pane docked at the left or right.
GripperLayout gripper_layout(const wxRect& band, bool vertical_band);

// Column (vertical band) or row (horizontal band) i of 20: each channel C0 + (C1 - C0) * i / 20.
wxColour gripper_colour(int i, const wxColour& light, const wxColour& frame);

// Draws the band, its buttons and its grip bars in the settings' colours.
void draw_gripper(wxDC& dc, const wxRect& band, bool vertical_band);

}  // namespace framework
