// Helpers of the framework's window tests: run the event loop until a condition holds, act on a modal dialog
// without waiting on it, read what the virtual display shows, keep screenshots in the build tree and compare
// colours with a tolerance.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <string>

namespace framework::testing {

// Runs the event loop until `done` holds, at most for the timeout: a loaded machine paints late.
bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Runs the event loop for a while, for windows that have nothing to wait on.
void pump_for(std::chrono::milliseconds duration);

// How a modal dialog driven by drive_modal went.
struct ModalRun {
    bool shown = false;   // a modal dialog came up on the display and `act` ran on it
    bool closed = false;  // what `act` did closed it, within the timeout
};
// Runs `open`, which shows a modal dialog and returns once it closes, and runs `act` on that dialog while it
// is shown and has the display's input focus, as a window manager would give it. A dialog that does not come
// up on the display, or is still open `timeout` after `act`, is ended with wxID_CANCEL, so a failing test
// never waits on it.
ModalRun drive_modal(const std::function<void()>& open, const std::function<void(wxDialog&)>& act,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5));

// The whole display as the X server has it.
wxImage screenshot();
// The window's area of the display once it satisfies `ready` (by default: its centre is not black, so the
// window was painted); the last picture when it never does.
wxImage window_shot(wxWindow* window, const std::function<bool(const wxImage&)>& ready = {},
                    std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Saves the image as "<folder>/<name>.png".
void save_png(const wxImage& image, const std::string& folder, const std::string& name);

wxColour pixel(const wxImage& image, int x, int y);
// Each channel within the tolerance.
bool near(const wxColour& actual, const wxColour& expected, int tolerance = 8);
// How many pixels of the area (the whole image when empty) are near the colour.
int count_near(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance);

}  // namespace framework::testing
