// The contrast of two colours as accessibility guidelines measure it: the relative luminance of each sRGB
// colour and their ratio, from 1 (the same) to 21 (black on white). Body text wants at least 4.5.
#pragma once

#include <wx/colour.h>

#include <algorithm>
#include <cmath>

namespace framework::testing {

inline double relative_luminance(const wxColour& colour) {
    auto linear = [](unsigned char value) {
        double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) + 0.0722 * linear(colour.Blue());
}

inline double contrast_ratio(const wxColour& a, const wxColour& b) {
    double la = relative_luminance(a), lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace framework::testing
