// The about text's rise: one pixel a tick, and a new start after 551 ticks.
#include <gtest/gtest.h>

#include "about_scroll.h"

namespace framework {
namespace {

TEST(AboutScroll, RisesOnePixelATickAndStartsAgainAfter551) {
    AboutScroll scroll;
    EXPECT_EQ(scroll.text_rect(), wxRect(5, 70, 335, 480));
    scroll.tick();
    EXPECT_EQ(scroll.text_rect(), wxRect(5, 69, 335, 480));
    for (int tick = 2; tick <= 550; ++tick) scroll.tick();
    // The bottom has reached the picture's top: still shown.
    EXPECT_EQ(scroll.text_rect().y, 70 - 550);
    EXPECT_EQ(scroll.text_rect().y + scroll.text_rect().height, 0);
    scroll.tick();
    EXPECT_EQ(scroll.text_rect(), AboutScroll::kStart);
}

TEST(AboutScroll, TextWindowAndTimer) {
    EXPECT_EQ(AboutLayout::kTextWindow.GetSize(), wxSize(350, 70));
    EXPECT_EQ(AboutLayout::kVersionRect, wxRect(250, 10, 200, 30));
    // 551 ticks of 120 ms: about 66 seconds a round.
    EXPECT_EQ(551 * AboutLayout::kTimerMs / 1000, 66);
}

}  // namespace
}  // namespace framework
