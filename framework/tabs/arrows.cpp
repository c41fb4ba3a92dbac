/*
 * Draws triangles by offsets from the centre of the given rectangle, and builds a spin face by
 * filling the area and handing each half to the same arrow routine.
 */
#include "arrows.h"

#include "module_settings.h"

namespace framework {

void draw_arrow(wxDC& dc, const wxRect& half, ArrowDirection direction) {
    const int cx = half.x + half.width / 2, cy = half.y + half.height / 2;
    wxPoint points[3];
    switch (direction) {
        case ArrowDirection::left:
            // The first point is the tip. In a half of 16 by 20 at the origin the centre is (8,
            // 10), so the tip is (5, 10) and the base runs from (10, 5) to (10, 15).
            points[0] = {cx - 3, cy}, points[1] = {cx + 2, cy - 5}, points[2] = {cx + 2, cy + 5};
            break;
        case ArrowDirection::right:
            points[0] = {cx + 3, cy}, points[1] = {cx - 2, cy - 5}, points[2] = {cx - 2, cy + 5};
            break;
        case ArrowDirection::up:
            points[0] = {cx, cy - 2}, points[1] = {cx - 4, cy + 2}, points[2] = {cx + 4, cy + 2};
            break;
        case ArrowDirection::down:
            points[0] = {cx, cy + 2}, points[1] = {cx - 4, cy - 2}, points[2] = {cx + 4, cy - 2};
            break;
    }
    // Pen and brush share one colour so that the outline merges with the filling.
    const wxColour ink = CModuleSettings::GetColor(4);
    dc.SetPen(wxPen(ink));
    dc.SetBrush(wxBrush(ink));
    dc.DrawPolygon(3, points);
}

void draw_spin_face(wxDC& dc, const wxRect& area, bool vertical) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(CModuleSettings::GetColor(1)));
    dc.DrawRectangle(area);
    if (vertical) {
        wxRect upper(area.x, area.y, area.width, area.height / 2);
        // The second half takes the odd pixel: a height of 21 splits into 10 and 11.
        wxRect lower(area.x, area.y + area.height / 2, area.width, area.height - area.height / 2);
        draw_arrow(dc, upper, ArrowDirection::up);
        draw_arrow(dc, lower, ArrowDirection::down);
    } else {
        wxRect left(area.x, area.y, area.width / 2, area.height);
        wxRect right(area.x + area.width / 2, area.y, area.width - area.width / 2, area.height);
        draw_arrow(dc, left, ArrowDirection::left);
        draw_arrow(dc, right, ArrowDirection::right);
    }
}

}  // namespace framework
