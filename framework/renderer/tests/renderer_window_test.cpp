// The renderer on a real device context: a table with a gradient background and a coloured cell, and a
// picture, drawn into a bitmap whose regions are then checked.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "fake_canvas.h"
#include "html_text_renderer.h"
#include "window_testing.h"
#include "wx_canvas.h"

namespace framework {
namespace {

using testing::near;
using testing::pixel;

int count_near(const wxImage& image, const wxColour& colour, int tolerance) {
    return testing::count_near(image, wxRect(), colour, tolerance);
}

TEST(RendererWindow, SampleWithTableEffectsAndPictureShowsItsRegions) {
    const std::string text =
        "<table width=200 cellspacing=10 bgeffect=hgradient bgcolor=black bgendcolor=white>"
        "<tr><td bgeffect=solid bgcolor=#00ff00>cell</td></tr></table>"
        "<bmp idres=7 width=200% height=200%> after the picture";
    testing::Resources resources;
    CHtmlTextRenderer renderer(&resources, wx_system_colour);
    wxBitmap bitmap(400, 200);
    wxSize measured;
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        WxCanvas canvas(dc);
        measured = renderer.Measure(canvas, text);
        renderer.Draw(canvas, text, wxRect(0, 0, 400, 200));
    }
    wxImage image = bitmap.ConvertToImage();
    testing::save_png(image, SCREENSHOT_FOLDER, "renderer_sample");

    ASSERT_EQ(renderer.tables().size(), 1u);
    const int table_height = renderer.tables()[0].size.y;
    EXPECT_EQ(measured.x, 402);
    // The table's gradient shows in its spacing: dark at the left, light at the right.
    EXPECT_LT(pixel(image, 2, 2).Red(), 40);
    EXPECT_GT(pixel(image, 196, 2).Red(), 200);
    EXPECT_EQ(pixel(image, 2, 2).Red(), pixel(image, 2, 2).Blue());
    // The cell inside the spacing is green, with its text in black.
    EXPECT_TRUE(near(pixel(image, 100, 12), wxColour(0, 255, 0), 0));
    EXPECT_GT(count_near(image, wxColour(0, 255, 0), 0), 150 * (table_height - 25));
    wxImage cell = image.GetSubImage(wxRect(10, 10, 180, table_height - 20));
    EXPECT_GT(count_near(cell, *wxBLACK, 80), 10);
    // Beyond the table the context is untouched; the picture follows at twice its size, on the line's
    // baseline below the table.
    EXPECT_TRUE(near(pixel(image, 300, 5), *wxWHITE, 0));
    EXPECT_EQ(count_near(image, wxColour(255, 0, 0), 10), 400);
    EXPECT_TRUE(near(pixel(image, 10, table_height + 10), wxColour(255, 0, 0), 10));
}

}  // namespace
}  // namespace framework
