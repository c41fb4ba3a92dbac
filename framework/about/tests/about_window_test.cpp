// The about box on the virtual display: the picture, the version text, the text window's colour when the
// about text is empty, and the rising text.
#include <gtest/gtest.h>

#include "about_dialog.h"
#include "window_testing.h"

namespace framework {
namespace {

using testing::count_near;
using testing::near;
using testing::pixel;
using testing::pump_until;

wxBitmap white_picture() {
    wxImage image(450, 350);
    image.SetRGB(wxRect(0, 0, 450, 350), 255, 255, 255);
    return wxBitmap(image);
}

TEST(AboutWindow, EmptyAboutTextShowsThePlainTextWindowAndTheVersion) {
    LanguageStrings texts;
    texts.Store("aboutTitle", "About");
    texts.Store("version", "Version 2.0");
    texts.Store("strabout", "");
    auto* dialog = new CAboutDlg(nullptr, white_picture(), texts);
    dialog->Show();
    wxImage shot = testing::window_shot(dialog, [](const wxImage& image) {
        return image.GetWidth() >= 450 && near(pixel(image, 200, 300), wxColour(204, 214, 224), 2);
    });
    testing::save_png(shot, SCREENSHOT_FOLDER, "about_empty");
    wxPoint client = dialog->GetClientAreaOrigin() + dialog->ClientToScreen(wxPoint(0, 0)) - dialog->GetScreenPosition();
    wxRect window = AboutLayout::kTextWindow;
    window.Offset(client);
    EXPECT_EQ(count_near(shot, window, wxColour(204, 214, 224), 0), window.width * window.height);
    wxRect version = AboutLayout::kVersionRect;
    version.Offset(client);
    EXPECT_GT(count_near(shot, version, wxColour(159, 180, 198), 40), 10);
    EXPECT_EQ(dialog->GetTitle(), "About");
    dialog->Destroy();
    pump_until([] { return wxTopLevelWindows.empty(); });
}

TEST(AboutWindow, AboutTextRisesThroughTheWindow) {
    LanguageStrings texts;
    texts.Store("strabout",
                "<font size=5 color=#ff0000><b>Tarvelon</b></font><br>an algebra course <a href=x>home</a>");
    auto* dialog = new CAboutDlg(nullptr, white_picture(), texts);
    wxImage start = dialog->Compose().ConvertToImage();
    const wxRect& window = AboutLayout::kTextWindow;
    // The text starts 70 pixels down in the text picture: nothing of it shows yet.
    EXPECT_EQ(count_near(start, window, wxColour(255, 0, 0), 60), 0);
    for (int tick = 0; tick < 70; ++tick) dialog->Tick();
    wxImage risen = dialog->Compose().ConvertToImage();
    testing::save_png(risen, SCREENSHOT_FOLDER, "about_text");
    EXPECT_GT(count_near(risen, window, wxColour(255, 0, 0), 60), 20);
    EXPECT_EQ(dialog->scroll().text_rect().y, 0);
    // The link on the second line is found where it shows; nothing else is a link.
    ASSERT_EQ(count_near(risen, wxRect(0, 0, 450, 350), *wxBLUE, 60) > 0, true);
    wxPoint link;
    for (int y = window.y; y <= window.GetBottom() && link == wxPoint(); ++y)
        for (int x = window.x; x <= window.GetRight(); ++x)
            if (near(pixel(risen, x, y), *wxBLUE, 60)) {
                link = wxPoint(x, y);
                break;
            }
    ASSERT_TRUE(dialog->LinkAt(link));
    EXPECT_EQ(dialog->LinkAt(link)->target, "x");
    EXPECT_FALSE(dialog->LinkAt(wxPoint(window.x + 2, window.GetBottom() - 2)));
    EXPECT_FALSE(dialog->LinkAt(wxPoint(5, 5)));
    dialog->Destroy();
    pump_until([] { return wxTopLevelWindows.empty(); });
}

}  // namespace
}  // namespace framework
