// Where a splash screen stands, its shape from a transparent colour, and how its texts are placed. No
// window here.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <optional>
#include <vector>

namespace framework {

enum SplashStyle : int {
    kSplashFadeIn = 1,
    kSplashFadeOut = 2,
    kSplashShadow = 4,
    kSplashCentreOnScreen = 8,
    kSplashCentreOnParent = 16,
    kSplashCloseOnInput = 32,
};

// Text placement flags of the splash's texts, as the programs give them.
enum SplashTextFormat : int {
    kTextCentre = 1,
    kTextRight = 2,
    kTextMiddle = 4,
    kTextBottom = 8,
    kTextWordBreak = 16,
    kTextSingleLine = 32,
};

// The window's top-left corner: centred on the work area (style 8) or on the parent's rectangle (16),
// else (0, 0).
wxPoint splash_position(int style, wxSize bitmap, const wxRect& work_area, const wxRect& parent);

// The transparent colour of red, green and blue; none when any of them is -1 (the window stays
// rectangular).
std::optional<wxColour> transparent_colour(int red, int green, int blue);

// The picture's shape without the transparent colour: rectangles one pixel high, one per run of other
// colours in a row, rows from the bottom up and runs from left to right.
std::vector<wxRect> opaque_runs(const wxImage& picture, const wxColour& transparent);

// Where each line of a text goes in its rectangle by the format; `measure` gives a line's size.
struct PlacedLine {
    wxString text;
    wxPoint at;
};
std::vector<PlacedLine> place_text(const wxString& text, const wxRect& rect, int format,
                                   const std::function<wxSize(const wxString&)>& measure);

}  // namespace framework
