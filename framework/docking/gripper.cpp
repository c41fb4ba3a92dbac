/*
 * Places and paints the gripper band. gripper_layout alone decides where buttons and bars go, for
 * drawing as well as for finding the clicked button, so both agree when given the same band and
 * orientation. Positions count from the top of a vertical band and from the right end of a
 * horizontal one. The gradient is painted first, since buttons and bars lie on it.
 */
#include "gripper.h"

#include <wx/settings.h>

#include "dock_size_model.h"
#include "module_settings.h"

namespace framework {
namespace {

constexpr int kButtonSize = 10;
constexpr int kButtonGap = 13;

// Multiplying before dividing keeps small differences from vanishing, and the division cuts toward
// zero. From 214 to 159, step 19 gives 214 - 52 = 162, so the last line stops just short of the
// target.
int step(int from, int to, int i) { return from + (to - from) * i / DockSizeModel::kGripperWidth; }

void draw_close(wxDC& dc, const wxRect& button, const wxColour& ink) {
    dc.SetPen(wxPen(ink));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(button);
    dc.SetPen(wxPen(ink, 2));
    int left = button.x + 2, top = button.y + 2;
    // In a 10-pixel button at x = 7, which covers 7 to 16, the cross runs between 9 and 13 and
    // stays off the outline.
    int right = button.GetRight() - 3, bottom = button.GetBottom() - 3;
    dc.DrawLine(left, top, right, bottom);
    dc.DrawLine(right, top, left, bottom);
}

void draw_float(wxDC& dc, const wxRect& button, const wxColour& ink) {
    dc.SetPen(wxPen(ink));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(button);
    int left = button.x + 2, right = button.GetRight() - 3, top = button.y + 3, bottom = button.GetBottom() - 2;
    // The thicker top line makes the outline look like a small window with a title bar.
    dc.SetPen(wxPen(ink, 2));
    dc.DrawLine(left, top, right, top);
    dc.SetPen(wxPen(ink, 1));
    dc.DrawLine(right, top, right, bottom);
    dc.DrawLine(right, bottom, left, bottom);
    dc.DrawLine(left, bottom, left, top);
}

void draw_raised(wxDC& dc, const wxRect& bar, const wxColour& light, const wxColour& dark) {
    // Bars without room arrive empty; their lines would otherwise land near the DC's origin.
    if (bar.IsEmpty()) return;
    dc.SetPen(wxPen(light));
    dc.DrawLine(bar.GetLeft(), bar.GetTop(), bar.GetRight(), bar.GetTop());
    dc.DrawLine(bar.GetLeft(), bar.GetTop(), bar.GetLeft(), bar.GetBottom());
    dc.SetPen(wxPen(dark));
    // DrawLine leaves out its end point, so the + 1 is what fills the bottom right corner.
    dc.DrawLine(bar.GetRight(), bar.GetTop(), bar.GetRight(), bar.GetBottom() + 1);
    dc.DrawLine(bar.GetLeft(), bar.GetBottom(), bar.GetRight(), bar.GetBottom());
}

}  // namespace

GripperLayout gripper_layout(const wxRect& band, bool vertical_band) {
    GripperLayout layout;
    if (vertical_band) {
        layout.close_button = wxRect(band.x + 7, band.y + 10, kButtonSize, kButtonSize);
        layout.float_button = layout.close_button;
        layout.float_button.y += kButtonGap;
        // In a band 100 high at y = 0 the bars run from 38 to 90, 52 long. At a height of 48 or
        // less nothing remains between the buttons and the end margin, and they stay empty.
        int top = band.y + 38, bottom = band.GetBottom() + 1 - 10;
        if (bottom > top) {
            layout.bars[0] = wxRect(band.x + 10, top, 3, bottom - top);
            layout.bars[1] = wxRect(band.x + 14, top, 3, bottom - top);
        }
    } else {
        int right = band.GetRight() + 1;
        layout.close_button = wxRect(right - 21, band.y + 7, kButtonSize, kButtonSize);
        layout.float_button = layout.close_button;
        layout.float_button.x -= kButtonGap;
        // The same distances counted from the right: a band 200 wide has its bars from 10 to 162.
        int left = band.x + 10, end = right - 38;
        if (end > left) {
            layout.bars[0] = wxRect(left, band.y + 10, end - left, 3);
            layout.bars[1] = wxRect(left, band.y + 14, end - left, 3);
        }
    }
    return layout;
}

wxColour gripper_colour(int i, const wxColour& light, const wxColour& frame) {
    return wxColour(step(light.Red(), frame.Red(), i), step(light.Green(), frame.Green(), i),
                    step(light.Blue(), frame.Blue(), i));
}

void draw_gripper(wxDC& dc, const wxRect& band, bool vertical_band) {
    const wxColour light = CModuleSettings::GetColor(0), frame = CModuleSettings::GetColor(1);
    // One line for each of the 20 pixels across the band, so its length does not affect the
    // gradient.
    for (int i = 0; i < DockSizeModel::kGripperWidth; ++i) {
        dc.SetPen(wxPen(gripper_colour(i, light, frame)));
        if (vertical_band) dc.DrawLine(band.x + i, band.y, band.x + i, band.GetBottom() + 1);
        else dc.DrawLine(band.x, band.y + i, band.GetRight() + 1, band.y + i);
    }
    GripperLayout layout = gripper_layout(band, vertical_band);
    const wxColour ink = CModuleSettings::GetColor(4);
    draw_close(dc, layout.close_button, ink);
    draw_float(dc, layout.float_button, ink);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    for (const wxRect& bar : layout.bars) draw_raised(dc, bar, highlight, shadow);
}

}  // namespace framework
