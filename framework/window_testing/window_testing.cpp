#include "window_testing.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>

#include "screen_capture.h"

namespace framework::testing {

bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        wxMilliSleep(10);
    }
}

void pump_for(std::chrono::milliseconds duration) {
    pump_until([] { return false; }, duration);
}

namespace {

wxDialog* modal_dialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog->IsModal()) return dialog;
    }
    return nullptr;
}

// What a window manager does for a new dialog: the display's input focus goes to it, so keys reach it
// wherever the pointer rests or whichever window took the focus before.
void give_keys_to(wxDialog& dialog) {
    dialog.Raise();
    pump_until([&] { return dialog.IsActive(); });
}

}  // namespace

ModalRun drive_modal(const std::function<void()>& open, const std::function<void(wxDialog&)>& act,
                     std::chrono::milliseconds timeout) {
    ModalRun run;
    const auto give_up = std::chrono::steady_clock::now() + timeout;
    // Polled from the dialog's own event loop: `open` may run the loop before the dialog exists.
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Not from inside a yield (the clipboard yields while it waits for the display): the input events
        // that `act` makes would be held back until that yield ends.
        const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (loop != nullptr && loop->IsYielding()) return;
        wxDialog* dialog = modal_dialog();
        if (dialog == nullptr || !dialog->IsShownOnScreen()) {
            if (dialog != nullptr && std::chrono::steady_clock::now() > give_up) {
                poll.Stop();
                dialog->EndModal(wxID_CANCEL);
            }
            return;
        }
        // Stopped before acting: the loops run inside `act` must not deliver the tick again.
        poll.Stop();
        run.shown = true;
        give_keys_to(*dialog);
        act(*dialog);
        // The dialog is ended, not yet destroyed, until this handler returns to its loop.
        run.closed = pump_until([&] { return !dialog->IsModal(); }, timeout);
        if (!run.closed) dialog->EndModal(wxID_CANCEL);
    });
    poll.Start(20);
    open();
    poll.Stop();
    return run;
}

wxImage screenshot() {
    ScreenPixels pixels = capture_screen();
    if (pixels.width == 0) return wxImage();
    wxImage image(pixels.width, pixels.height);
    std::copy(pixels.rgb.begin(), pixels.rgb.end(), image.GetData());
    return image;
}

wxImage window_shot(wxWindow* window, const std::function<bool(const wxImage&)>& ready,
                    std::chrono::milliseconds timeout) {
    wxImage shot;
    pump_until([&] {
        wxImage screen = screenshot();
        if (!screen.IsOk()) return false;
        wxRect area = wxRect(window->GetScreenPosition(), window->GetSize())
                          .Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
        if (area.IsEmpty()) return false;
        shot = screen.GetSubImage(area);
        if (ready) return ready(shot);
        return pixel(shot, shot.GetWidth() / 2, shot.GetHeight() / 2) != *wxBLACK;
    }, timeout);
    return shot;
}

void save_png(const wxImage& image, const std::string& folder, const std::string& name) {
    if (image.IsOk()) image.SaveFile(wxString::FromUTF8(folder + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

wxColour pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool near(const wxColour& actual, const wxColour& expected, int tolerance) {
    return std::abs(actual.Red() - expected.Red()) <= tolerance &&
           std::abs(actual.Green() - expected.Green()) <= tolerance &&
           std::abs(actual.Blue() - expected.Blue()) <= tolerance;
}

int count_near(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance) {
    wxRect inside = area.IsEmpty() ? wxRect(image.GetSize()) : area;
    int found = 0;
    for (int y = inside.y; y <= inside.GetBottom(); ++y)
        for (int x = inside.x; x <= inside.GetRight(); ++x) found += near(pixel(image, x, y), colour, tolerance);
    return found;
}

}  // namespace framework::testing
