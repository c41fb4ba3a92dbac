// The splitter's arithmetic: shares of 32768, layouts that keep the minimum pane size, and bar drags.
#include "pane_layout.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using Ints = std::vector<int>;

// Extents of the panes after a layout.
Ints extents(const PaneLayout& layout) {
    Ints result;
    for (int i = 0; i < layout.PaneCount(); ++i) result.push_back(layout.PaneExtent(i));
    return result;
}

TEST(PaneLayoutTest, SharesAreProportionalAndAddUpToTheWhole) {
    const struct {
        int panes;
        Ints sizes;  // empty: the shares a new splitter starts with
        Ints fractions;
    } cases[] = {
        {3, {}, {10923, 10923, 10922}},
        {2, {}, {16384, 16384}},
        {1, {}, {32768}},
        {3, {40, 100, 10}, {8738, 21845, 2185}},
        {2, {1, 1}, {16384, 16384}},
        {2, {1, 2}, {10923, 21845}},
        {2, {301, 301}, {16384, 16384}},
        // Nothing to share out: a window not laid out yet keeps its shares.
        {2, {0, 0}, {16384, 16384}},
    };
    for (const auto& c : cases) {
        PaneLayout layout(c.panes, 30, 5);
        if (!c.sizes.empty()) layout.SetPaneSizes(c.sizes);
        EXPECT_EQ(layout.Fractions(), c.fractions) << c.panes << " panes, " << c.sizes.size() << " sizes";
    }
}

TEST(PaneLayoutTest, LayoutKeepsTheMinimumAndFillsTheExtent) {
    const struct {
        const char* name;
        Ints sizes;
        int extent;
        Ints pane_extents;
    } cases[] = {
        // 590 pixels after the bars: 157, 393 and 39 by the shares, the last pane ending at the edge.
        {"roomy", {40, 100, 10}, 600, {157, 393, 40}},
        // The answer pane would get 19 pixels: it holds at 30 and the others give up room as 40 to 100.
        {"shrunk", {40, 100, 10}, 300, {74, 186, 30}},
        // Too small for three minimums: the minimum in order while the whole lasts, the last gets nothing.
        {"too small", {1, 1, 1}, 70, {30, 30, 0}},
        {"no room", {1, 1, 1}, 4, {0, 0, 0}},
        {"equal halves", {1, 1}, 405, {200, 200}},
    };
    for (const auto& c : cases) {
        PaneLayout layout(static_cast<int>(c.sizes.size()), 30, 5);
        layout.SetPaneSizes(c.sizes);
        layout.RecalcLayout(c.extent);
        EXPECT_EQ(extents(layout), c.pane_extents) << c.name;
        EXPECT_EQ(layout.Positions().front(), 0) << c.name;
        // The last pane ends at the client edge whenever the bars fit.
        if (c.extent >= 10) {
            EXPECT_EQ(layout.Positions().back() - 5, c.extent) << c.name;
        }
    }
}

// Two stacked panes of 200 pixels over 405: the bar occupies [200, 205).
class BarDragTest : public ::testing::Test {
  protected:
    void SetUp() override {
        layout.SetPaneSizes({1, 1});
        layout.RecalcLayout(405);
    }
    PaneLayout layout{2, 30, 5};
};

TEST_F(BarDragTest, TrackerStaysAMinimumAwayFromTheEdges) {
    const struct {
        int pointer;
        int tracker;
    } cases[] = {
        {100, 103},  // grabbed 3 pixels above the pane's start
        {10, 35},    // the first pane keeps 30 pixels
        {400, 375},  // and so does the second
        {202, 205},
    };
    for (const auto& c : cases) {
        layout.BeginDrag(202);
        ASSERT_EQ(layout.DraggedBar(), 1);
        layout.DragTo(c.pointer);
        EXPECT_EQ(layout.TrackerPosition(), c.tracker) << c.pointer;
        layout.CancelDrag();
    }
    EXPECT_EQ(layout.Positions(), (Ints{0, 205, 410}));
}

TEST_F(BarDragTest, ReleaseMovesTheBarAndSharesTheTwoPanes) {
    layout.BeginDrag(202);
    layout.DragTo(100);
    layout.EndDrag(405);
    EXPECT_FALSE(layout.Dragging());
    EXPECT_EQ(layout.Positions(), (Ints{0, 103, 410}));
    EXPECT_EQ(extents(layout), (Ints{98, 302}));
    EXPECT_EQ(layout.Fractions(), (Ints{8028, 24740}));
    // The shares carry the drag into the next layout.
    layout.RecalcLayout(405);
    EXPECT_EQ(extents(layout), (Ints{98, 302}));
}

TEST_F(BarDragTest, ReleaseWithoutMovingLeavesThePanes) {
    layout.BeginDrag(203);
    layout.EndDrag(405);
    EXPECT_EQ(layout.Positions(), (Ints{0, 205, 410}));
    EXPECT_EQ(layout.Fractions(), (Ints{16384, 16384}));
}

TEST(PaneLayoutTest, PressPicksTheBarAtOrBeforeThePointer) {
    PaneLayout layout(3, 30, 5);
    layout.RecalcLayout(310);
    ASSERT_EQ(layout.Positions(), (Ints{0, 105, 210, 315}));
    const struct {
        int pointer;
        int bar;
        int lowest;  // where the tracker stops when dragged to the top
    } cases[] = {{103, 1, 35}, {207, 2, 140}, {300, 2, 140}};
    for (const auto& c : cases) {
        layout.BeginDrag(c.pointer);
        EXPECT_EQ(layout.DraggedBar(), c.bar) << c.pointer;
        layout.DragTo(0);
        EXPECT_EQ(layout.TrackerPosition(), c.lowest) << c.pointer;
        layout.CancelDrag();
    }
}

}  // namespace
}  // namespace framework
