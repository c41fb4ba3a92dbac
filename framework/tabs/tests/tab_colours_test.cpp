// The colour rules of the coloured tabs, the ellipsis of long titles and the spin button's reading of its
// edit field.
#include <gtest/gtest.h>

#include "tab_colours.h"

namespace framework {
namespace {

// Four different colours, so a result shows which entry was chosen.
const TabPalette kPalette{wxColour(240, 240, 240), wxColour(0, 0, 0), wxColour(214, 224, 234),
                          wxColour(159, 180, 198)};

TEST(TabColours, DarkerAndLighterClampTheirFactors) {
    // 159 * 0.5 is 79.5, so 79 proves that the fraction is cut and not rounded.
    EXPECT_EQ(Darker(wxColour(159, 180, 198), 0.5), wxColour(79, 90, 99));
    EXPECT_EQ(Darker(wxColour(100, 100, 100), 2.0), wxColour(100, 100, 100));
    EXPECT_EQ(Darker(wxColour(100, 100, 100), -1.0), wxColour(0, 0, 0));
    // 180 and 198 would become 270 and 297 and stop at 255; 159 gives 238.5, cut to 238.
    EXPECT_EQ(Lighter(wxColour(159, 180, 198), 1.5), wxColour(238, 255, 255));
    EXPECT_EQ(Lighter(wxColour(100, 100, 100), 0.5), wxColour(100, 100, 100));
}

TEST(TabColours, TabColourByLook) {
    struct Case {
        int look;
        bool selected;
        wxColour expected;
    };
    // Looks 1 and 1 | 16 differ in the border flag alone and give different colours, while 2 | 16
    // shows that flag without effect. Look 2 selected falls back to the button face because flag 4
    // is missing.
    const Case cases[] = {
        {14, true, kPalette.light},        {14, false, kPalette.frame},   {4, true, kPalette.frame},
        {0, true, kPalette.button_face},   {2, true, kPalette.button_face}, {1, false, kPalette.frame},
        {1 | 16, false, kPalette.light},   {0, false, kPalette.light},    {2 | 16, false, kPalette.frame},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTabColor(c.look, c.selected, kPalette), c.expected) << c.look << " " << c.selected;
}

TEST(TabColours, TextColourByLookAndBackground) {
    const wxColour frame = kPalette.frame;
    EXPECT_EQ(GetTabTextColor(14, true, frame, kPalette), kPalette.window_text);
    EXPECT_EQ(GetTabTextColor(14, false, frame, kPalette), wxColour(79, 90, 99));
    EXPECT_EQ(GetTabTextColor(1, false, frame, kPalette), wxColour(79, 90, 99));
    // The same look without a background halves the button face instead, 240 to 120.
    EXPECT_EQ(GetTabTextColor(14, false, std::nullopt, kPalette), wxColour(120, 120, 120));
    // Look 4 has neither flag that lets the background count, so the one passed is ignored.
    EXPECT_EQ(GetTabTextColor(4, false, frame, kPalette), wxColour(120, 120, 120));
}

TEST(TabColours, SelectedTabGradesOnDeepScreensOnly) {
    // 16 bits is the lowest depth that still grades.
    EXPECT_TRUE(selected_tab_graded(14, 16));
    EXPECT_TRUE(selected_tab_graded(14, 24));
    EXPECT_FALSE(selected_tab_graded(14, 8));
    // 6 is 2 + 4, without the gradient flag 8.
    EXPECT_FALSE(selected_tab_graded(6, 24));
    EXPECT_EQ(selected_band_colour(kPalette.light, kPalette.frame, 0, 20), kPalette.light);
    EXPECT_EQ(selected_band_colour(kPalette.light, kPalette.frame, 10, 20), wxColour(187, 202, 216));
    // The last band of a 20-pixel tab stops short of the frame colour: 55 * 18 / 20 is cut to 49,
    // and 214 - 49 = 165.
    EXPECT_EQ(selected_band_colour(kPalette.light, kPalette.frame, 18, 20), wxColour(165, 185, 202));
}

TEST(TabColours, LongTitlesEndInAnEllipsis) {
    // Seven pixels a character keeps the expected cuts independent of fonts.
    auto measure = [](const wxString& text) { return static_cast<int>(text.length()) * 7; };
    // Five characters measure exactly 35, so a text as wide as the limit stays whole.
    EXPECT_EQ(ShortenWithEllipsis("Steps", 35, measure), "Steps");
    // 70 pixels hold ten characters: seven of the title and three dots.
    EXPECT_EQ(ShortenWithEllipsis("Transformations", 70, measure), "Transfo...");
    // The dots alone measure 21, yet they are returned: a width below that is exceeded.
    EXPECT_EQ(ShortenWithEllipsis("Transformations", 5, measure), "...");
}

TEST(SpinText, NoBreakSpacesAreDroppedAndLeadingDigitsRead) {
    struct Case {
        const char* utf8;
        int expected;
    };
    // An ordinary space is not dropped, so "1 234" ends at 1.
    const Case cases[] = {{"1\u00A0234", 1234}, {"1\u00A0234\u00A0567", 1234567}, {"x", 0}, {"", 0},
                          {"-12", -12},         {"42abc", 42},                     {"1 234", 1}};
    for (const Case& c : cases) EXPECT_EQ(SpinPositionFromText(wxString::FromUTF8(c.utf8)), c.expected) << c.utf8;
}

}  // namespace
}  // namespace framework
