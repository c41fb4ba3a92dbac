/*
 * Derives docked sizes from a child's size, divides the pane's window into child area and drag
 * strip, and turns a drag into a new size. The sizes for top or bottom and for left or right are
 * stored apart, so dragging at one leaves the other alone. A drag runs through begin_track,
 * track_to and end_track, and of these only an accepted end changes a stored size.
 */
#include "dock_size_model.h"

#include <algorithm>

namespace framework {

void DockSizeModel::fit_child(wxSize child) {
    floating_ = child;
    horizontal_ = wxSize(child.x, child.y + kEdgeWidth + kBorder);
    vertical_ = wxSize(child.x + kEdgeWidth + kBorder, child.y);
}

wxSize DockSizeModel::size_at(DockSide side, int length) const {
    if (is_horizontal(side)) return wxSize(length, horizontal_.y);
    if (is_vertical(side)) return wxSize(vertical_.x, length);
    return floating_;
}

wxRect DockSizeModel::client_rect(DockSide side, const wxRect& window) {
    int left = window.x, top = window.y, right = window.x + window.width, bottom = window.y + window.height;
    switch (side) {
        // A wxRect made from two points includes both corners, hence the - 1. In a 100 × 80 window
        // the corners here are (0, 3) and (96, 73), which makes 97 × 71. The side next to the
        // gripper gets no gap.
        case DockSide::top: return wxRect(wxPoint(left, top + kBorder), wxPoint(right - kBorder - 1, bottom - kEdgeWidth - 1));
        case DockSide::bottom: return wxRect(wxPoint(left, top + kEdgeWidth), wxPoint(right - kBorder - 1, bottom - kBorder - 1));
        case DockSide::left: return wxRect(wxPoint(left + kBorder, top), wxPoint(right - kEdgeWidth - 1, bottom - kBorder - 1));
        case DockSide::right: return wxRect(wxPoint(left + kEdgeWidth, top), wxPoint(right - kBorder - 1, bottom - kBorder - 1));
        case DockSide::floating: break;
    }
    return window;
}

wxRect DockSizeModel::sizing_edge(DockSide side, const wxRect& window) {
    switch (side) {
        case DockSide::top: return wxRect(window.x, window.GetBottom() + 1 - kEdgeWidth, window.width, kEdgeWidth);
        case DockSide::bottom: return wxRect(window.x, window.y, window.width, kEdgeWidth);
        case DockSide::left: return wxRect(window.GetRight() + 1 - kEdgeWidth, window.y, kEdgeWidth, window.height);
        case DockSide::right: return wxRect(window.x, window.y, kEdgeWidth, window.height);
        case DockSide::floating: break;
    }
    return wxRect();
}

void DockSizeModel::begin_track(DockSide side, wxPoint edge_centre) {
    // A floating pane has no edge to drag, so tracking stays off and the later calls change
    // nothing.
    tracking_ = side != DockSide::floating;
    track_side_ = side;
    track_start_ = edge_centre;
    track_offset_ = wxPoint();
}

wxPoint DockSizeModel::track_to(wxPoint cursor) {
    if (!tracking_) return wxPoint();
    track_offset_ = is_horizontal(track_side_) ? wxPoint(0, cursor.y - track_start_.y)
                                               : wxPoint(cursor.x - track_start_.x, 0);
    return track_offset_;
}

int DockSizeModel::end_track(bool accept, wxSize frame_size) {
    bool horizontal = is_horizontal(track_side_);
    int old_size = horizontal ? horizontal_.y : vertical_.x;
    if (!tracking_) return old_size;
    tracking_ = false;
    if (!accept) return old_size;
    int movement = 0;
    switch (track_side_) {
        case DockSide::top: movement = track_offset_.y; break;
        // At the bottom and right the inner edge faces the smaller coordinates, so a negative
        // offset enlarges the pane.
        case DockSide::bottom: movement = -track_offset_.y; break;
        case DockSide::left: movement = track_offset_.x; break;
        case DockSide::right: movement = -track_offset_.x; break;
        case DockSide::floating: break;
    }
    // The limit caps the growth, not the total: 209 wide in an 800 wide frame can reach 1009. The
    // minimum is applied last, so 209 - 400 ends at 50.
    int limit = old_size + (horizontal ? frame_size.y : frame_size.x);
    int size = std::max(std::min(old_size + movement, limit), horizontal ? minimum_.y : minimum_.x);
    (horizontal ? horizontal_.y : vertical_.x) = size;
    return size;
}

}  // namespace framework
