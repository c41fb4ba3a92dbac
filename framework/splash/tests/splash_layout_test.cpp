// The splash's place, its shape from a transparent colour and the placement of its texts, without windows.
#include <gtest/gtest.h>

#include "splash_layout.h"

namespace framework {
namespace {

TEST(SplashLayout, CentredOnTheWorkAreaOrTheParent) {
    const wxRect work_area(0, 0, 1024, 738), parent(100, 50, 400, 300);
    // Half the spare room on each axis: (1024 - 300) / 2 = 362 and (738 - 200) / 2 = 269. A work
    // area starting at y 30 moves the second result to 299.
    EXPECT_EQ(splash_position(kSplashCentreOnScreen, wxSize(300, 200), work_area, parent), wxPoint(362, 269));
    EXPECT_EQ(splash_position(kSplashCentreOnScreen | kSplashFadeIn | kSplashFadeOut, wxSize(300, 200),
                              wxRect(0, 30, 1024, 738), parent),
              wxPoint(362, 299));
    // The parent's origin is added: 100 + (400 - 300) / 2 = 150 and 50 + (300 - 200) / 2 = 100.
    // With neither centring bit the place is the origin.
    EXPECT_EQ(splash_position(kSplashCentreOnParent, wxSize(300, 200), work_area, parent), wxPoint(150, 100));
    EXPECT_EQ(splash_position(kSplashFadeIn, wxSize(300, 200), work_area, parent), wxPoint(0, 0));
}

TEST(SplashLayout, AnyComponentOfMinusOneKeepsTheWindowRectangular) {
    EXPECT_FALSE(transparent_colour(-1, 0, 255));
    EXPECT_FALSE(transparent_colour(255, -1, 255));
    EXPECT_FALSE(transparent_colour(255, 0, -1));
    EXPECT_EQ(transparent_colour(255, 0, 255), wxColour(255, 0, 255));
}

TEST(SplashLayout, OpaqueRunsFromTheBottomRowUp) {
    // Rows top to bottom: "M..M", "MMMM", ".M.." with M the transparent colour.
    const char* rows[] = {"M..M", "MMMM", ".M.."};
    wxImage picture(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            if (rows[y][x] == 'M') picture.SetRGB(x, y, 255, 0, 255);
            else picture.SetRGB(x, y, 10, 20, 30);
    std::vector<wxRect> runs = opaque_runs(picture, wxColour(255, 0, 255));
    // Row 2 keeps x 0 and x 2 to 3, row 1 is wholly transparent and gives no run, and row 0 keeps
    // x 1 to 2.
    std::vector<wxRect> expected = {wxRect(0, 2, 1, 1), wxRect(2, 2, 2, 1), wxRect(1, 0, 2, 1)};
    EXPECT_EQ(runs, expected);
    // With the other colour transparent the M pixels stay: one run in row 2, one in row 1 and two
    // in row 0.
    EXPECT_TRUE(opaque_runs(picture, wxColour(10, 20, 30)).size() == 4u);
}

TEST(SplashLayout, TextsArePlacedByTheirFormat) {
    // A fixed measure of 10 pixels a character and 12 a line makes the places exact: "Loading" is
    // 70 × 12.
    auto measure = [](const wxString& text) { return wxSize(static_cast<int>(text.length()) * 10, 12); };
    const wxRect rect(0, 200, 450, 140);
    auto status = place_text("Loading", rect, kTextCentre | kTextBottom | kTextSingleLine, measure);
    ASSERT_EQ(status.size(), 1u);
    // x is (450 - 70) / 2 = 190, and the bottom line starts at 200 + 140 - 12 = 328; the middle
    // one below starts at 200 + (140 - 12) / 2 = 264.
    EXPECT_EQ(status[0].at, wxPoint(190, 328));
    auto middle = place_text("Loading", rect, kTextCentre | kTextMiddle | kTextSingleLine, measure);
    EXPECT_EQ(middle[0].at, wxPoint(190, 264));
    // The whole text needs 200 pixels and has 150, so it breaks at the space. "environment" is 110
    // wide, giving x 250 + 20 = 270 and y 20 + 12 = 32.
    auto title = place_text("Solution environment", wxRect(250, 20, 150, 130), kTextCentre | kTextWordBreak, measure);
    ASSERT_EQ(title.size(), 2u);
    EXPECT_EQ(title[0].text, "Solution");
    EXPECT_EQ(title[1].at, wxPoint(270, 32));
}

}  // namespace
}  // namespace framework
