/*
 * Checks the rules of an icon button without a window: when hovering lights it, and what it then
 * looks like. IconButtonHover keeps the lit state between pointer events and returns whether a
 * redraw is needed. LookOf turns a style, that lit state, the item's state and the sizes into a
 * look, with background, frame, icon position and focus marks. The tables run the same calls over
 * many states, so a new rule usually means a new row.
 */
#include "icon_button_look.h"

#include <gtest/gtest.h>

namespace formulapad {
namespace {

TEST(IconButtonHover, LitOnlyWhileTheMouseIsOverAFlatButton) {
    struct Step {
        const char* what;
        bool over, left_held;
        // In these rows redraw is true exactly when lit differs from the step before, so a move
        // within the button costs no repaint.
        bool redraw, lit;
    };
    struct Case {
        const char* name;
        bool flat;
        std::vector<Step> steps;
    } cases[] = {
        {"enter and leave",
         true,
         {{"enter", true, false, true, true},
          {"move inside", true, false, false, true},
          {"leave", false, false, true, false},
          {"move outside", false, false, false, false}}},
        {"a press from outside does not light it",
         true,
         {{"enter held", true, true, false, false}, {"release inside", true, false, true, true}}},
        {"leaving with the button held turns it dark",
         true,
         {{"enter", true, false, true, true}, {"leave held", false, true, true, false}}},
        {"a button that is not flat never lights",
         false,
         {{"enter", true, false, false, false}, {"leave", false, false, false, false}}},
    };
    for (const auto& c : cases) {
        IconButtonStyle style;
        style.flat = c.flat;
        // One hover object serves all steps of a case, so each step starts from the state the last
        // one left. Their order matters.
        IconButtonHover hover(style);
        for (const auto& step : c.steps) {
            EXPECT_EQ(hover.MouseMoved(step.over, step.left_held), step.redraw)
                << c.name << ": " << step.what;
            EXPECT_EQ(hover.Lit(), step.lit) << c.name << ": " << step.what;
        }
    }
}

TEST(IconButtonHover, LosingTheFocusOrTheCaptureTurnsALitButtonDark) {
    IconButtonStyle style;
    IconButtonHover hover(style);
    // A button that is already dark has nothing to redraw, so the loss reports false. After the
    // move has lit it, the same call reports true.
    EXPECT_FALSE(hover.FocusLost());
    hover.MouseMoved(true, false);
    EXPECT_TRUE(hover.FocusLost());
    EXPECT_FALSE(hover.Lit());
    hover.MouseMoved(true, false);
    EXPECT_TRUE(hover.CaptureLost());
    EXPECT_FALSE(hover.Lit());
}

TEST(IconButtonLook, BackgroundFrameIconAndFocusFollowTheState) {
    IconButtonStyle style;
    // The two backgrounds differ, so a mix-up of the lit and the dark one shows.
    style.background_in = Rgb(1, 1, 1);
    style.background_out = Rgb(2, 2, 2);
    struct Case {
        const char* name;
        bool flat, lit, pressed, focused;
        Colour background;
        ButtonFrame frame;
        bool icon_in;
        int icon_x;
        bool focus, outline;
    } cases[] = {
        {"flat dark", true, false, false, false, Rgb(2, 2, 2), ButtonFrame::none, false, 4, false, false},
        {"flat lit", true, true, false, false, Rgb(1, 1, 1), ButtonFrame::raised_thin, true, 4, false, false},
        {"flat pressed", true, true, true, true, Rgb(1, 1, 1), ButtonFrame::sunken_flat, true, 5, true,
         false},
        {"raised", false, false, false, false, Rgb(2, 2, 2), ButtonFrame::raised_3d, false, 4, false, false},
        {"raised focused", false, false, false, true, Rgb(2, 2, 2), ButtonFrame::raised_3d, false, 4, true,
         true},
        {"raised pressed", false, false, true, false, Rgb(1, 1, 1), ButtonFrame::sunken, true, 5, false,
         false},
    };
    for (const auto& c : cases) {
        style.flat = c.flat;
        IconButtonItem item{c.pressed, c.focused, false, false};
        // The icon is centred: (24 - 16) / 2 = 4, and 5 while pressed. The text size is empty, so
        // no room is set aside for a label.
        IconButtonLook look = LookOf(style, c.lit, item, {0, 0, 24, 24}, {16, 16}, {});
        EXPECT_EQ(look.background, c.background) << c.name;
        EXPECT_EQ(look.frame, c.frame) << c.name;
        EXPECT_EQ(look.icon_in, c.icon_in) << c.name;
        EXPECT_EQ(look.icon_x, c.icon_x) << c.name;  // centred, one pixel on while pressed
        EXPECT_EQ(look.focus_rectangle, c.focus) << c.name;
        EXPECT_EQ(look.black_outline, c.outline) << c.name;
    }
}

TEST(IconButtonLook, TheIconSitsLeftOfTheTextOrAboveIt) {
    IconButtonStyle style;
    // Beside the text the icon starts at 3, the text follows at 3 + 16 = 19 and gets the rest of
    // the width, 100 - 19 = 81.
    IconButtonLook beside = LookOf(style, false, {}, {0, 0, 100, 30}, {16, 16}, {40, 12});
    EXPECT_EQ(beside.icon_x, 3);
    EXPECT_EQ(beside.text.left, 19);
    EXPECT_EQ(beside.text.width, 81);
    style.icon_above_text = true;
    IconButtonLook above = LookOf(style, false, {}, {0, 0, 100, 40}, {16, 16}, {40, 12});
    // Above the text the icon is centred on the full width, (100 - 16) / 2 = 42, and the text
    // begins right under its 16 pixels.
    EXPECT_EQ(above.icon_x, 42);
    EXPECT_EQ(above.text.top, above.icon_y + 16);
    style.flat = true;
    // The item below is focused, so the missing rectangle comes from the style's switch.
    style.draw_focus = false;
    EXPECT_FALSE(
        LookOf(style, false, {false, true, false, false}, {0, 0, 24, 24}, {16, 16}, {}).focus_rectangle);
}

}  // namespace
}  // namespace formulapad
