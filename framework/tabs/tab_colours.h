// The colour rules of the framework's flat tabs and spin buttons. No window here.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <functional>
#include <optional>

namespace framework {

// The process-wide look of the coloured tabs, a set of these flags; the programs use 14.
enum TabLookFlags : int {
    kLookUnselectedColoured = 1,   // unselected tabs in kind 1 (unless kLookFullBorders), text darkened
    kLookLightSelected = 2,        // unselected tabs in kind 1, a coloured selected tab in kind 0
    kLookColouredSelected = 4,     // the selected tab coloured; without it the button face colour
    kLookGradientSelected = 8,     // the selected tab graded on screens of 16 bits a pixel or more
    kLookFullBorders = 16,         // unselected tabs get the selected tab's light-and-dark border
};

// Each channel times the factor (kept within 0 and 1), cut.
wxColour Darker(const wxColour& colour, double factor);
// Each channel times the factor (at least 1), cut and limited to 255.
wxColour Lighter(const wxColour& colour, double factor);

// The colours the rules choose from: the system's and the settings' kinds 0 and 1.
struct TabPalette {
    wxColour button_face;
    wxColour window_text;
    wxColour light;  // colour kind 0
    wxColour frame;  // colour kind 1
};

wxColour GetTabColor(int look, bool selected, const TabPalette& palette);
// `background` is the control's background colour, none for the system's.
wxColour GetTabTextColor(int look, bool selected, const std::optional<wxColour>& background,
                         const TabPalette& palette);

// The selected tab's fill: bands of 2 pixels from the top, the band at row offset i in T + (K1 - T) * i /
// height per channel. Flat in T when the look has no gradient or the screen has fewer than 16 bits a pixel.
bool selected_tab_graded(int look, int bits_per_pixel);
wxColour selected_band_colour(const wxColour& tab, const wxColour& frame, int offset, int height);

// The text cut and ended with "..." so that it measures at most the width (the whole text when it fits).
wxString ShortenWithEllipsis(const wxString& text, int width, const std::function<int(const wxString&)>& measure);

// The position a spin button's edit field asks for: every no-break space (U+00A0, the digit-group
// separator) dropped, then the leading whole number (0 when there is none).
int SpinPositionFromText(const wxString& text);

}  // namespace framework
