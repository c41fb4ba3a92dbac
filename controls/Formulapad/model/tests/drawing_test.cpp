/*
 * Checks the drawing helpers under the formula elements: the surface with fixed metrics, the
 * mapping of symbol codes to UTF-8, the stack that restores fonts, pens and colours, and the
 * scaling of fonts. The stack changes the surface on a push and puts the former tool back on the
 * matching pop, so the tests read its state from the surface.
 */
#include <gtest/gtest.h>

#include "drawing_tools.h"
#include "fixed_metric_surface.h"
#include "formula_context.h"
#include "symbol_font.h"

namespace formulapad {
namespace {

TEST(FixedMetricSurface, EveryCharacterHasTheFontsCellSize) {
    FixedMetricSurface dc;
    dc.SelectFont({"Symbol", 12, 7});
    Extent extent = dc.TextExtent("ab" + SymbolToUtf8(0xA3));
    // Three characters of width 7 make 21. The "≤" takes three bytes in UTF-8 but counts as one
    // character.
    EXPECT_EQ(extent.width, 21);
    EXPECT_EQ(extent.height, 12);
}

TEST(SymbolFont, CodesMapToUnicode) {
    struct Case {
        unsigned char code;
        const char* utf8;
    } cases[] = {{0xA3, "≤"}, {0xC7, "∩"}, {0xA5, "∞"}, {0xC2, "ℝ"}, {0xB7, "·"}, {0xB3, "≥"},
                 {0xDE, "⇒"}, {'+', "+"}, {'=', "="}};
    for (const auto& c : cases) EXPECT_EQ(SymbolToUtf8(c.code), c.utf8) << int(c.code);
}

TEST(DrawingToolStack, RestoresInReverseOrder) {
    FixedMetricSurface dc;
    DrawingToolStack tools;
    FontSpec start = dc.Font();
    tools.PushFont(dc, {"Symbol", 8, 8});
    tools.PushPen(dc, {PenStyle::dot, 3, Rgb(1, 2, 3)});
    tools.PushColour(dc, Rgb(9, 9, 9), true);
    EXPECT_EQ(dc.TextColour(), Rgb(9, 9, 9));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(tools.Pop(dc));
    EXPECT_EQ(dc.Font(), start);
    EXPECT_EQ(dc.Pen(), PenSpec{});
    EXPECT_EQ(dc.TextColour(), 0u);
    EXPECT_FALSE(tools.Pop(dc));
}

TEST(DrawingToolStack, RefusesBeyondItsCapacityAndKeepsPopsPaired) {
    FixedMetricSurface dc;
    DrawingToolStack tools;
    for (int i = 0; i < DrawingToolStack::kCapacity; ++i) ASSERT_TRUE(tools.PushFont(dc, {"f", i + 1, 1}));
    EXPECT_FALSE(tools.PushFont(dc, {"overflow", 99, 99}));
    EXPECT_EQ(dc.Font().height, DrawingToolStack::kCapacity);
    // A refused push still uses up one pop, so drawing code can pair pushes and pops without
    // looking at the result. Without that, this pop would take off the last accepted font.
    EXPECT_TRUE(tools.Pop(dc));  // the refused push
    EXPECT_EQ(dc.Font().height, DrawingToolStack::kCapacity);
    EXPECT_TRUE(tools.Pop(dc));
    EXPECT_EQ(dc.Font().height, DrawingToolStack::kCapacity - 1);
}

TEST(ScaledFont, NeverBelowTheMinimum) {
    FormulaContext context;
    struct Case {
        int height, width, percent, expected_height, expected_width;
    } cases[] = {{20, 10, 85, 17, 8}, {6, 6, 85, 6, 6}, {7, 7, 85, 7, 7}, {20, 10, 100, 20, 10}, {40, 20, 50, 20, 10}};
    for (const auto& c : cases) {
        // A font that would get too small keeps its own size instead of being raised to a fixed
        // one: 7 at 85 percent gives 5.95 and stays 7. Otherwise fractions are cut, so a width of
        // 10 gives 8.
        FontSpec font = context.ScaledFont({"Times New Roman", c.height, c.width}, c.percent);
        EXPECT_EQ(font.height, c.expected_height) << c.height << "x" << c.width;
        EXPECT_EQ(font.width, c.expected_width) << c.height << "x" << c.width;
    }
}

}  // namespace
}  // namespace formulapad
