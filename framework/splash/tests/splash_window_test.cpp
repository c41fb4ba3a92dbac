// The splash screen on the virtual display: its picture, texts and shape, its timer, and closing by a
// click.
#include <gtest/gtest.h>
#include <wx/display.h>

#include "splash_screen.h"
#include "window_testing.h"

namespace framework {
namespace {

using testing::near;
using testing::pixel;
using testing::pump_until;

// A 300 × 200 dark blue picture whose top-left 20 × 20 corner is magenta.
wxBitmap picture() {
    wxImage image(300, 200);
    image.SetRGB(wxRect(0, 0, 300, 200), 20, 40, 120);
    image.SetRGB(wxRect(0, 0, 20, 20), 255, 0, 255);
    return wxBitmap(image);
}

TEST(SplashWindow, ShowsItsPictureAndTextsShapedAndCentred) {
    CSplashScreen splash;
    ASSERT_TRUE(splash.Create(nullptr, "Tarvelon", 0, kSplashFadeIn | kSplashFadeOut | kSplashCentreOnScreen));
    ASSERT_TRUE(splash.SetBitmap(picture(), 255, 0, 255));
    splash.SetTitleFont("Times", 130, 1);
    splash.SetTitleColor(*wxWHITE);
    splash.SetTitleFormat(kTextCentre | kTextWordBreak);
    splash.SetTitleRect(wxRect(100, 20, 150, 130));
    splash.SetTextFont("Arial", 80, 0);
    splash.SetTextColor(wxColour(255, 255, 0));
    splash.SetTextFormat(kTextCentre | kTextBottom | kTextSingleLine);
    splash.SetTextRect(wxRect(0, 150, 300, 40));
    splash.SetText("Creating the main window");
    splash.Show();
    EXPECT_FALSE(splash.IsTimerRunning());

    wxRect work = wxDisplay(0u).GetClientArea();
    EXPECT_EQ(splash.position(), wxPoint(work.x + (work.width - 300) / 2, work.y + (work.height - 200) / 2));
    wxImage shot = testing::window_shot(splash.window(), [](const wxImage& image) {
        return near(pixel(image, 150, 100), wxColour(20, 40, 120), 2);
    });
    testing::save_png(shot, SCREENSHOT_FOLDER, "splash");
    ASSERT_EQ(shot.GetSize(), wxSize(300, 200));
    // The magenta corner is cut away: the root window's black shows there.
    EXPECT_FALSE(near(pixel(shot, 5, 5), wxColour(255, 0, 255), 30)) << pixel(shot, 5, 5).GetAsString();
    EXPECT_TRUE(near(pixel(shot, 25, 25), wxColour(20, 40, 120), 2));
    EXPECT_GT(testing::count_near(shot, wxRect(100, 20, 150, 130), *wxWHITE, 40), 20);
    EXPECT_GT(testing::count_near(shot, wxRect(0, 150, 300, 40), wxColour(255, 255, 0), 40), 20);

    splash.Hide();
    EXPECT_EQ(splash.window(), nullptr);
    pump_until([] { return wxTopLevelWindows.empty(); });
}

// The main window's creation holds the event loop while the splash is up: what Show and SetText draw must
// be on the display when they return, read here without running the loop.
TEST(SplashWindow, PictureAndStatusTextAreOnTheDisplayWhenShowAndSetTextReturn) {
    CSplashScreen splash;
    ASSERT_TRUE(splash.Create(nullptr, "", 0, kSplashCentreOnScreen));
    ASSERT_TRUE(splash.SetBitmap(picture()));
    splash.SetTextColor(wxColour(255, 255, 0));
    splash.SetTextFont("Arial", 140, 1);
    splash.SetTextRect(wxRect(0, 150, 300, 40));
    const wxRect area(splash.position(), wxSize(300, 200));
    const wxRect status(0, 150, 300, 40);

    splash.Show();
    wxImage shot = testing::screenshot().GetSubImage(area);
    EXPECT_TRUE(near(pixel(shot, 150, 100), wxColour(20, 40, 120), 2)) << pixel(shot, 150, 100).GetAsString();
    EXPECT_EQ(testing::count_near(shot, status, wxColour(255, 255, 0), 40), 0);

    splash.SetText(wxString::FromUTF8("Завантаження сервера"));
    shot = testing::screenshot().GetSubImage(area);
    testing::save_png(shot, SCREENSHOT_FOLDER, "splash_status_text");
    EXPECT_GT(testing::count_near(shot, status, wxColour(255, 255, 0), 40), 20);
}

TEST(SplashWindow, TimerClosesTheSplash) {
    CSplashScreen splash;
    ASSERT_TRUE(splash.Create(nullptr, "", 150, kSplashCentreOnScreen));
    ASSERT_TRUE(splash.SetBitmap(picture()));
    splash.Show();
    EXPECT_TRUE(splash.IsTimerRunning());
    EXPECT_TRUE(pump_until([&] { return splash.window() == nullptr; }));
}

TEST(SplashWindow, ClickClosesOnlyWithItsStyle) {
    for (int style : {int{kSplashCentreOnScreen}, kSplashCentreOnScreen | kSplashCloseOnInput}) {
        CSplashScreen splash;
        ASSERT_TRUE(splash.Create(nullptr, "", 0, style));
        ASSERT_TRUE(splash.SetBitmap(picture()));
        splash.Show();
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetPosition(wxPoint(50, 50));
        splash.window()->HandleWindowEvent(click);
        EXPECT_EQ(splash.window() == nullptr, (style & kSplashCloseOnInput) != 0) << style;
    }
    // The splash without the style went with its object.
    EXPECT_TRUE(pump_until([] { return wxTopLevelWindows.empty(); }));
}

TEST(SplashWindow, InvalidPictureIsRefused) {
    CSplashScreen splash;
    EXPECT_FALSE(splash.SetBitmap(picture()));  // no window yet
    ASSERT_TRUE(splash.Create(nullptr, "", 0, 0));
    EXPECT_FALSE(splash.SetBitmap(wxBitmap()));
}

}  // namespace
}  // namespace framework
