// The calculator started as a pupil starts it: the real program from a scratch install of the build tree on
// the virtual display, every frame of its start read from the display until its main window has painted.
// The frames that matter are kept as pictures beside the test.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <filesystem>

#include "program_start.h"
#include "window_testing.h"

namespace {

using framework::testing::near;
using framework::testing::pixel;

wxImage image_of(const program_start::Picture& picture) {
    wxImage image(picture.width, picture.height);
    std::copy(picture.rgb.begin(), picture.rgb.end(), image.GetData());
    return image;
}

// Share of the area's pixels near the reference's, in per cent.
int percent_alike(const wxImage& shot, const wxImage& reference, const wxRect& area) {
    int alike = 0;
    for (int y = area.y; y < area.GetBottom(); ++y) {
        for (int x = area.x; x < area.GetRight(); ++x)
            alike += near(pixel(shot, x, y), pixel(reference, x, y), 24);
    }
    return alike * 100 / (area.width * area.height);
}

int percent_black(const wxImage& shot) {
    int black = 0;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        for (int x = 0; x < shot.GetWidth(); ++x) black += near(pixel(shot, x, y), *wxBLACK, 16);
    }
    return black * 100 / (shot.GetWidth() * shot.GetHeight());
}

TEST(CalcdeskStart, SplashShowsItsPictureFirstAndTheMainWindowIsNeverBlack) {
    const std::filesystem::path install = std::filesystem::path(SCRATCH_FOLDER) / "start-install";
    ASSERT_TRUE(program_start::install_build(BUILD_FOLDER, install));
    wxImage picture(wxString::FromUTF8((install / "kernel/data/res/136.bmp").string()), wxBITMAP_TYPE_BMP);
    ASSERT_TRUE(picture.IsOk());

    program_start::ProgramStart start;
    ASSERT_TRUE(start.ok());
    wxImage first_splash;
    wxImage first_main;
    Window main_window = 0;
    int main_frames = 0;
    int worst_black = 0;
    const bool painted = start.Run(install / "kernel/bin/Calcdesk", std::chrono::seconds(60),
                                   [&](const program_start::Shown& shown) {
                                       main_window = shown.main;
                                       if (!first_splash.IsOk()) {
                                           const program_start::Picture splash = start.Capture(shown.splash);
                                           if (splash.width > 0) first_splash = image_of(splash);
                                       }
                                       const program_start::Picture main = start.Capture(shown.main);
                                       if (main.width == 0) return;
                                       const wxImage frame = image_of(main);
                                       if (!first_main.IsOk()) first_main = frame;
                                       ++main_frames;
                                       worst_black = std::max(worst_black, percent_black(frame));
                                   });
    ASSERT_TRUE(painted) << "the main window did not mark its first paint";
    const wxImage settled = image_of(start.Capture(main_window));
    start.Stop();
    framework::testing::save_png(first_splash, SCREENSHOT_FOLDER, "start_first_splash_frame");
    framework::testing::save_png(first_main, SCREENSHOT_FOLDER, "start_first_main_frame");
    framework::testing::save_png(settled, SCREENSHOT_FOLDER, "start_settled_main_frame");

    // The picture where the title and the status text leave it alone: above the status text and left of
    // the title.
    ASSERT_TRUE(first_splash.IsOk()) << "the splash never came up";
    ASSERT_EQ(first_splash.GetSize(), picture.GetSize());
    EXPECT_GE(percent_alike(first_splash, picture, wxRect(0, 0, 250, 200)), 95);
    // Before its first paint the window shows its background colour, never the black of the display.
    EXPECT_GT(main_frames, 0);
    EXPECT_LT(worst_black, 10);
    // The mark follows a real paint: the window shows more than its background.
    ASSERT_TRUE(settled.IsOk());
    EXPECT_LT(percent_alike(settled, first_main, wxRect(wxPoint(0, 0), settled.GetSize())), 95);
}

}  // namespace
