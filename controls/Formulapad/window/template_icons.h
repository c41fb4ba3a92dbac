// The palette's pictures as bitmaps: each command's drawing in a dark ink on the button's face, in blue
// while the mouse is over the button and near black otherwise; both stand out from a light face.
#pragma once

#include <wx/bitmap.h>

#include "template_icon_drawing.h"

namespace formulapad {

struct IconPair {
    wxBitmap in;
    wxBitmap out;
};

IconPair MakeTemplateIcons(const TemplateCommand& command, const wxColour& background);

}  // namespace formulapad
