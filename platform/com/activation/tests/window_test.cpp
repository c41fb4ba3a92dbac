// Hosts the test control in a frame on a (virtual) display and checks what the screen shows.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <algorithm>

#include "control_site.h"
#include "dynlib.h"
#include "scratch_install.h"
#include "screen_capture.h"
#include "swatch_ids.h"

namespace com {
namespace {

constexpr int kControlId = 4711;
// Used both to place the control and to check its size on the screen.
const wxSize kControlSize(90, 60);
constexpr std::uint32_t kRed = 0x0000FF;  // 0x00BBGGRR

// Keeps the control 20 pixels from the bottom-right corner of its panel.
class HostFrame : public wxFrame {
  public:
    // The panel is the frame's only child, so wx stretches it over the client area and each frame
    // resize reaches the handler below.
    HostFrame() : wxFrame(nullptr, wxID_ANY, "host"), panel_(new wxPanel(this)) {
        panel_->SetBackgroundColour(*wxWHITE);
        panel_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            // Before open has succeeded this returns E_UNEXPECTED and changes nothing, so early
            // size events do no harm.
            site.move(control_rect());
            event.Skip();
        });
    }
    wxRect control_rect() const {
        wxSize size = panel_->GetClientSize();
        // A 320 by 240 panel puts the control at 320 - 90 - 20 = 210 and 240 - 60 - 20 = 160.
        return wxRect(wxPoint(size.x - kControlSize.x - 20, size.y - kControlSize.y - 20), kControlSize);
    }

    wxPanel* panel_;
    // Members are destroyed before the wxFrame base deletes its children, so the site closes while
    // the panel still exists.
    ControlSite site;
};

// Runs the event loop until `done` holds, for at most five seconds: a loaded machine paints late.
template <class Predicate>
bool pump_until(Predicate done) {
    for (int round = 0; round < 500; ++round) {
        // No main loop runs during the tests, so events are dispatched by hand. The idle step
        // matters as well: wx deletes closed top-level windows in idle time.
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        if (done()) return true;
        wxMilliSleep(10);
    }
    return false;
}

wxImage screenshot() {
    ScreenPixels pixels = capture_screen();
    wxImage image(pixels.width, pixels.height);
    // Both sides hold rows of red, green and blue bytes without padding, so one flat copy is
    // enough.
    std::copy(pixels.rgb.begin(), pixels.rgb.end(), image.GetData());
    return image;
}

void save(const wxImage& image, const std::string& name) {
    image.SaveFile(wxString::FromUTF8(std::string(SCREENSHOT_FOLDER) + "/" + name + ".png"),
                   wxBITMAP_TYPE_PNG);
}

// Uses limits instead of exact values, so small colour differences on the display do not matter.
bool is_red(const wxImage& image, wxPoint at) {
    return image.GetRed(at.x, at.y) > 200 && image.GetGreen(at.x, at.y) < 60 &&
           image.GetBlue(at.x, at.y) < 60;
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        library_ = install_.add_library(SWATCH_LIBRARY, "swatch.so");
        ASSERT_TRUE(install_.hivetool(HIVETOOL, "register", library_));
    }
    // Asks the control's library whether it is still in use: S_FALSE while an object lives, S_OK
    // once none is left. This shows a leaked reference that the host side cannot see.
    HRESULT can_unload_now() {
        platform::DynamicLibrary library =
            platform::DynamicLibrary::open(install_.bin(), "swatch.so", {"swatch"});
        auto can_unload = reinterpret_cast<CanUnloadNowFunction>(library.symbol("DllCanUnloadNow"));
        return can_unload != nullptr ? can_unload() : E_FAIL;
    }

    // Declared before loader_, whose initialiser reads the install folder; members are initialised
    // in order of declaration.
    ScratchInstall install_{SCRATCH_FOLDER, "window"};
    std::filesystem::path library_;
    ClassLoader loader_{install_.folder(), {"swatch"}};
};

TEST_F(WindowTest, ControlShowsAtItsRectangleMovesWithTheHostAndGoesWithTheFrame) {
    // Not deleted here: wx owns the frame and deletes it after Close.
    auto* frame = new HostFrame;
    frame->SetClientSize(320, 240);
    ASSERT_EQ(
        frame->site.open(loader_, to_string(swatch::clsid), frame->panel_, frame->control_rect(), kControlId),
        S_OK)
        << loader_.last_error();
    // Set before the frame is shown, so the control is already red at its first paint.
    ASSERT_EQ(put_property(*frame->site.dispatch(), dispid::back_color, Variant(kRed)), S_OK);

    wxWindow* control = frame->site.window();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetParent(), frame->panel_);
    EXPECT_EQ(control->GetId(), kControlId);
    Variant handle;
    ASSERT_EQ(get_property(*frame->site.dispatch(), dispid::hwnd, &handle), S_OK);
    EXPECT_EQ(*handle.as<Handle>(), (Handle{reinterpret_cast<std::intptr_t>(control)}));

    // The control's colour fills its rectangle on the screen, and only that.
    frame->Show();
    wxImage shown;
    wxRect first;
    // Position and picture are taken again in each round, as the window manager may still be
    // placing the frame.
    EXPECT_TRUE(pump_until([&] {
        first = wxRect(control->GetScreenPosition(), control->GetSize());
        shown = screenshot();
        // Two pixels inside opposite corners must be red; the checks after the loop probe four
        // pixels outside them, which the white panel covers.
        return is_red(shown, first.GetTopLeft() + wxPoint(2, 2)) &&
               is_red(shown, first.GetBottomRight() - wxPoint(2, 2));
    }));
    save(shown, "control_first");
    EXPECT_EQ(first.GetSize(), kControlSize);
    EXPECT_FALSE(is_red(shown, first.GetTopLeft() - wxPoint(4, 4)));
    EXPECT_FALSE(is_red(shown, first.GetBottomRight() + wxPoint(4, 4)));

    // The host keeps the control at its bottom-right corner: a larger frame moves it there.
    frame->SetClientSize(480, 360);
    wxImage resized;
    wxRect moved;
    EXPECT_TRUE(pump_until([&] {
        moved = wxRect(control->GetScreenPosition(), control->GetSize());
        resized = screenshot();
        return is_red(resized, moved.GetTopLeft() + wxPoint(2, 2)) &&
               is_red(resized, moved.GetBottomRight() - wxPoint(2, 2)) &&
               !is_red(resized, first.GetTopLeft() + wxPoint(2, 2));
    }));
    save(resized, "control_moved");
    // The frame grew by 480 - 320 = 160 and 360 - 240 = 120, and the control keeps its distance
    // from the corner.
    EXPECT_EQ(moved.GetPosition() - first.GetPosition(), wxPoint(160, 120));
    EXPECT_EQ(moved.GetSize(), kControlSize);

    EXPECT_EQ(can_unload_now(), S_FALSE);
    frame->Close(true);
    // Close only schedules the deletion, so the release has to be waited for.
    EXPECT_TRUE(pump_until([&] { return can_unload_now() == S_OK; }));
}

TEST_F(WindowTest, DestroyingTheHostWindowReleasesTheControl) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "host");
    auto* panel = new wxPanel(frame);
    ControlSite site;
    ASSERT_EQ(site.open(loader_, swatch::prog_id, panel, wxRect(10, 10, 40, 40), kControlId), S_OK);
    EXPECT_EQ(can_unload_now(), S_FALSE);
    // A child window is deleted at once, unlike a frame, so the checks below need no event loop.
    panel->Destroy();
    EXPECT_EQ(site.window(), nullptr);
    EXPECT_EQ(site.move(wxRect(0, 0, 10, 10)), E_UNEXPECTED);
    EXPECT_EQ(can_unload_now(), S_OK);
    frame->Destroy();
    // Waits for the frame's delayed deletion so that it does not reach into the next test.
    pump_until([] { return wxTopLevelWindows.empty(); });
}

TEST_F(WindowTest, AnObjectThatIsNoControlIsRefused) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "host");
    ControlSite site;
    // The loader's own code comes back before any activation, and the site stays empty.
    EXPECT_EQ(site.open(loader_, "ComTest.Unknown", frame, wxRect(0, 0, 10, 10), 1), CO_E_CLASSSTRING);
    EXPECT_EQ(site.dispatch(), nullptr);
    frame->Destroy();
    pump_until([] { return wxTopLevelWindows.empty(); });
}

}  // namespace
}  // namespace com

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // wx is started in separate steps so that RUN_ALL_TESTS takes the place of the main loop. A
    // failed start returns 1 without running a test.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
    // Saving the screenshots as PNG needs the image handlers.
    wxInitAllImageHandlers();
    int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
