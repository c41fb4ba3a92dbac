/*
 * Holds the colour and text rules as functions of their arguments alone, so they can be tested
 * without a window. The look flags and the selected state choose a palette colour, which may then
 * be darkened or blended channel by channel. The text helpers shorten a title by trial measuring
 * and read a number out of typed text.
 */
#include "tab_colours.h"

#include <algorithm>
#include <cstdlib>

namespace framework {
namespace {

unsigned char scaled(unsigned char channel, double factor) {
    // The cast cuts the fraction, 79.5 to 79; the limit comes first because a value above 255 does
    // not fit the type.
    return static_cast<unsigned char>(std::min(channel * factor, 255.0));
}

}  // namespace

wxColour Darker(const wxColour& colour, double factor) {
    factor = std::clamp(factor, 0.0, 1.0);
    return wxColour(scaled(colour.Red(), factor), scaled(colour.Green(), factor), scaled(colour.Blue(), factor));
}

wxColour Lighter(const wxColour& colour, double factor) {
    factor = std::max(factor, 1.0);
    return wxColour(scaled(colour.Red(), factor), scaled(colour.Green(), factor), scaled(colour.Blue(), factor));
}

wxColour GetTabColor(int look, bool selected, const TabPalette& palette) {
    if (selected) {
        if (!(look & kLookColouredSelected)) return palette.button_face;
        return (look & kLookLightSelected) ? palette.light : palette.frame;
    }
    bool frame_coloured =
        (look & kLookLightSelected) || ((look & kLookUnselectedColoured) && !(look & kLookFullBorders));
    return frame_coloured ? palette.frame : palette.light;
}

wxColour GetTabTextColor(int look, bool selected, const std::optional<wxColour>& background,
                         const TabPalette& palette) {
    if (selected) return palette.window_text;
    // A given background counts only with one of these flags; otherwise the button face is halved,
    // 240 to 120.
    if ((look & (kLookUnselectedColoured | kLookLightSelected)) && background) return Darker(*background, 0.5);
    return Darker(palette.button_face, 0.5);
}

bool selected_tab_graded(int look, int bits_per_pixel) {
    return (look & kLookGradientSelected) && bits_per_pixel >= 16;
}

wxColour selected_band_colour(const wxColour& tab, const wxColour& frame, int offset, int height) {
    if (height <= 0) return tab;
    // Multiplies before dividing to keep precision, in int because the difference may be negative:
    // from 214 to 159 at 10 of 20 is 214 - 27 = 187.
    auto channel = [&](int from, int to) { return static_cast<unsigned char>(from + (to - from) * offset / height); };
    return wxColour(channel(tab.Red(), frame.Red()), channel(tab.Green(), frame.Green()),
                    channel(tab.Blue(), frame.Blue()));
}

wxString ShortenWithEllipsis(const wxString& text, int width, const std::function<int(const wxString&)>& measure) {
    if (measure(text) <= width) return text;
    const wxString dots = "...";
    // Tries the longest cut first; the test before the decrement ends the unsigned count at 0.
    for (std::size_t keep = text.length(); keep-- > 0;) {
        wxString shorter = text.Left(keep) + dots;
        if (measure(shorter) <= width) return shorter;
    }
    return dots;
}

int SpinPositionFromText(const wxString& text) {
    wxString digits = text;
    digits.Replace(wxString(wxUniChar(0x00A0)), wxString());
    return std::atoi(digits.utf8_str());
}

}  // namespace framework
