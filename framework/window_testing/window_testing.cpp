#include "window_testing.h"

#include <wx/app.h>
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
