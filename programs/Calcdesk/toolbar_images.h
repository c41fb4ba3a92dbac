// The calculator's toolbar pictures, drawn by the program itself: 16 by 15 pixels each.
#pragma once

#include <wx/bitmap.h>

namespace calcdesk {

inline constexpr int kToolImageWidth = 16;
inline constexpr int kToolImageHeight = 15;

// The picture of a toolbar command: copy answer, paste condition, calculate, new task, remove task; an
// empty bitmap for another id.
wxBitmap ToolbarImage(int command_id);

}  // namespace calcdesk
