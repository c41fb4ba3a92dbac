// The docking pane's size rules and its gripper's layout, without windows.
#include <gtest/gtest.h>

#include "dock_size_model.h"
#include "gripper.h"

namespace framework {
namespace {

// Docked sizes add 6 for the edge and 3 for the border across the docking direction: 120 + 9 = 129
// and 200 + 9 = 209. The length along the side comes from the caller and is ignored when floating.
TEST(DockSizeModel, ChildSizeGivesFloatingAndDockedSizes) {
    DockSizeModel sizes;
    sizes.fit_child(wxSize(200, 120));
    EXPECT_EQ(sizes.floating(), wxSize(200, 120));
    EXPECT_EQ(sizes.horizontal_height(), 129);
    EXPECT_EQ(sizes.vertical_width(), 209);
    EXPECT_EQ(sizes.size_at(DockSide::top, 700), wxSize(700, 129));
    EXPECT_EQ(sizes.size_at(DockSide::right, 500), wxSize(209, 500));
    EXPECT_EQ(sizes.size_at(DockSide::floating, 500), wxSize(200, 120));
}

// The same move of 30 widens a left pane to 239 and narrows a right one to 179, as their inner
// edges face opposite ways. The 7 and the 5 lie off the tracked axis and must not count. Large
// moves stop at the minimum of 50 or at a growth of 800, and refused drags keep the old size.
TEST(DockSizeModel, DraggingTheEdge) {
    struct Case {
        DockSide side;
        wxPoint move;  // of the cursor from the edge's centre
        bool accept;
        int expected;
    };
    // A 200 × 120 child: 209 wide at the sides, 129 high at the top and bottom; the frame is 800 × 600.
    const Case cases[] = {
        {DockSide::left, {30, 7}, true, 239},     {DockSide::right, {30, 0}, true, 179},
        {DockSide::right, {-30, 0}, true, 239},   {DockSide::top, {5, 30}, true, 159},
        {DockSide::bottom, {0, 30}, true, 99},    {DockSide::left, {-400, 0}, true, 50},
        {DockSide::bottom, {0, 400}, true, 50},   {DockSide::left, {5000, 0}, true, 209 + 800},
        {DockSide::left, {30, 0}, false, 209},    {DockSide::top, {0, 30}, false, 129},
    };
    for (const Case& c : cases) {
        // A fresh model for each case, because an accepted drag changes the size the next would
        // start from.
        DockSizeModel sizes;
        sizes.fit_child(wxSize(200, 120));
        sizes.begin_track(c.side, wxPoint(100, 100));
        EXPECT_TRUE(sizes.tracking());
        sizes.track_to(wxPoint(100, 100) + c.move);
        EXPECT_EQ(sizes.end_track(c.accept, wxSize(800, 600)), c.expected)
            << static_cast<int>(c.side) << " " << c.move.x << "," << c.move.y;
        EXPECT_FALSE(sizes.tracking());
        // The pane ignores end_track's result and reads the size back from the model, so the
        // stored value has to match too.
        int stored = is_horizontal(c.side) ? sizes.horizontal_height() : sizes.vertical_width();
        EXPECT_EQ(stored, c.expected);
    }
}

TEST(DockSizeModel, TrackerMovesAlongOneAxis) {
    DockSizeModel sizes;
    sizes.begin_track(DockSide::top, wxPoint(10, 10));
    EXPECT_EQ(sizes.track_to(wxPoint(50, 25)), wxPoint(0, 15));
    // Starting again without end_track replaces the side and the start point and clears the old
    // offset.
    sizes.begin_track(DockSide::left, wxPoint(10, 10));
    EXPECT_EQ(sizes.track_to(wxPoint(50, 25)), wxPoint(40, 0));
    sizes.begin_track(DockSide::floating, wxPoint(10, 10));
    EXPECT_FALSE(sizes.tracking());
}

TEST(DockSizeModel, ClientAreaAndSizingEdgeBySide) {
    // Unequal sides reveal swapped axes. At the top the child gets 100 - 3 = 97 by 80 - 3 - 6 =
    // 71, and the strip fills the last 6 rows.
    const wxRect window(0, 0, 100, 80);
    struct Case {
        DockSide side;
        wxRect client;
        wxRect edge;
    };
    const Case cases[] = {
        {DockSide::top, wxRect(0, 3, 97, 71), wxRect(0, 74, 100, 6)},
        {DockSide::bottom, wxRect(0, 6, 97, 71), wxRect(0, 0, 100, 6)},
        {DockSide::left, wxRect(3, 0, 91, 77), wxRect(94, 0, 6, 80)},
        {DockSide::right, wxRect(6, 0, 91, 77), wxRect(0, 0, 6, 80)},
        {DockSide::floating, window, wxRect()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DockSizeModel::client_rect(c.side, window), c.client) << static_cast<int>(c.side);
        EXPECT_EQ(DockSizeModel::sizing_edge(c.side, window), c.edge) << static_cast<int>(c.side);
    }
}

TEST(Gripper, GradientFromLightToFrameColour) {
    const wxColour light(214, 224, 234), frame(159, 180, 198);
    EXPECT_EQ(gripper_colour(0, light, frame), light);
    // Halfway, red falls by 55 * 10 / 20, cut to 27, which gives 187. Step 19 is the last one
    // drawn and still differs from the frame colour.
    EXPECT_EQ(gripper_colour(10, light, frame), wxColour(187, 202, 216));
    EXPECT_EQ(gripper_colour(19, light, frame), wxColour(162, 183, 200));
}

TEST(Gripper, ButtonsAndBars) {
    // The float button sits 13 below the close button, and the bars fill 38 to 90, leaving 10 free
    // at the end.
    GripperLayout vertical = gripper_layout(wxRect(0, 0, 20, 100), true);
    EXPECT_EQ(vertical.close_button, wxRect(7, 10, 10, 10));
    EXPECT_EQ(vertical.float_button, wxRect(7, 23, 10, 10));
    EXPECT_EQ(vertical.bars[0], wxRect(10, 38, 3, 52));
    EXPECT_EQ(vertical.bars[1], wxRect(14, 38, 3, 52));

    // Lying down, the order runs from the right: close button at 200 - 21 = 179, float button 13
    // further left, bars up to 162.
    GripperLayout horizontal = gripper_layout(wxRect(0, 0, 200, 20), false);
    EXPECT_EQ(horizontal.close_button, wxRect(179, 7, 10, 10));
    EXPECT_EQ(horizontal.float_button, wxRect(166, 7, 10, 10));
    EXPECT_EQ(horizontal.bars[0], wxRect(10, 10, 152, 3));
    EXPECT_EQ(horizontal.bars[1], wxRect(10, 14, 152, 3));

    // At 40 high the bars would start at 38 and end at 30, so they keep their empty rectangles.
    GripperLayout short_band = gripper_layout(wxRect(0, 0, 20, 40), true);
    EXPECT_TRUE(short_band.bars[0].IsEmpty());
}

}  // namespace
}  // namespace framework
