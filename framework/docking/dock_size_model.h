// The sizes of a docking pane: its minimum, its height when docked at the top or bottom, its width when
// docked at the left or right, its floating size, and the resize drag of its inner edge. No window here.
#pragma once

#include <wx/gdicmn.h>

namespace framework {

enum class DockSide { floating, top, bottom, left, right };

inline bool is_horizontal(DockSide side) { return side == DockSide::top || side == DockSide::bottom; }
inline bool is_vertical(DockSide side) { return side == DockSide::left || side == DockSide::right; }

class DockSizeModel {
  public:
    static constexpr int kEdgeWidth = 6;     // the strip of the inner side that the user drags
    static constexpr int kBorder = 3;        // the gap on the other sides
    static constexpr int kGripperWidth = 20;

    // The sizes that fit a child of this size: floating the child's size, docked the child's size and the
    // edge and border across the docking direction.
    void fit_child(wxSize child);

    wxSize minimum() const { return minimum_; }
    int horizontal_height() const { return horizontal_.y; }
    int vertical_width() const { return vertical_.x; }
    wxSize floating() const { return floating_; }

    // The pane's size at a side for a given length along that side.
    wxSize size_at(DockSide side, int length) const;

    // The child's rectangle inside the pane's window (the gripper is drawn outside it) and the sizing edge.
    static wxRect client_rect(DockSide side, const wxRect& window);
    static wxRect sizing_edge(DockSide side, const wxRect& window);

    // A resize drag of the sizing edge from its centre. Moving the cursor moves the tracker along one axis;
    // ending it with `accept` adds the tracker's movement to the docked size, at most by the frame's extent
    // and at least to the minimum; ending it without `accept` (capture lost) keeps the size.
    void begin_track(DockSide side, wxPoint edge_centre);
    // The tracker's offset from where the drag began, along its one axis.
    wxPoint track_to(wxPoint cursor);
    bool tracking() const { return tracking_; }
    // The new width (left, right) or height (top, bottom).
    int end_track(bool accept, wxSize frame_size);

  private:
    wxSize minimum_{50, 50};
    wxSize horizontal_{100, 100};
    wxSize vertical_{100, 100};
    wxSize floating_{100, 100};

    bool tracking_ = false;
    DockSide track_side_ = DockSide::floating;
    wxPoint track_start_;
    wxPoint track_offset_;
};

}  // namespace framework
