// The palette's pictures: each command's template drawn by the editor itself, with its empty slots, and
// scaled into a small square. The "in" picture is in the editor's colours, the "out" one a pale grey.
#pragma once

#include <wx/bitmap.h>

#include "template_commands.h"

namespace formulapad {

inline constexpr int kIconSize = 20;

struct IconPair {
    wxBitmap in;
    wxBitmap out;
};

// Drawn on the given background; the school grade must admit the command's sign.
IconPair MakeTemplateIcons(const TemplateCommand& command, const wxColour& background);

}  // namespace formulapad
