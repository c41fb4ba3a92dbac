// How a program's main window comes up: laid out before it is shown, its background colour in place from the
// moment it appears, and a mark on the window once its first picture is on the display.
#pragma once

#include <wx/toplevel.h>

#include "painted_mark.h"

namespace framework {

// Lays the window out at its size, shows it with its background colour in place until its first paint (no
// black frame), and sets kPaintedProperty on it after that paint.
void ShowMainWindow(wxTopLevelWindow& window);

}  // namespace framework
