// The arithmetic of a pane splitter, free of windows: n panes along one axis, separated by bars, each pane's
// share of the space left after the bars held as a fraction of 32768 so that the panes keep their
// proportions when the window is resized, a minimum pane size kept on every layout and while a bar is
// dragged.
#pragma once

#include <vector>

namespace framework {

class PaneLayout {
  public:
    static constexpr int kWhole = 32768;

    // Every pane but the last gets an equal share, the last the rest of kWhole.
    PaneLayout(int pane_count, int minimum_pane, int bar_width);

    int PaneCount() const { return static_cast<int>(fractions_.size()); }
    int MinimumPane() const { return minimum_; }
    int BarWidth() const { return bar_; }
    const std::vector<int>& Fractions() const { return fractions_; }
    // Start of each pane along the axis, and after the last the client extent plus one bar width: pane i
    // occupies [position i, position i+1 - bar width), the bar before it the bar width in front of it.
    const std::vector<int>& Positions() const { return positions_; }
    // Pane i's extent along the axis.
    int PaneStart(int index) const { return positions_[index]; }
    int PaneExtent(int index) const { return positions_[index + 1] - bar_ - positions_[index]; }

    // Fractions in proportion to the sizes, one per pane (the last takes the rest of kWhole). Sizes that
    // add up to nothing leave the fractions as they are.
    void SetPaneSizes(const std::vector<int>& sizes);
    // Lays the panes out over a client extent along the axis, first raising every pane below the minimum
    // to it at the expense of the others in proportion; when the minimums do not all fit, the panes get the
    // minimum in order until the whole is used up.
    void RecalcLayout(int extent);

    // Dragging a bar: the press at c along the axis picks the bar (only bars are uncovered, so a press lies
    // on one); the tracker follows the pointer without coming closer than the minimum to the neighbouring
    // bars or edges; the release moves the bar there and gives the two panes beside it their new fractions.
    void BeginDrag(int c);
    void DragTo(int c);
    void EndDrag(int extent);
    bool Dragging() const { return dragged_ > 0; }
    // The dragged bar, 1 to n - 1 (the bar before pane i); 0 when none.
    int DraggedBar() const { return dragged_; }
    // The proposed new start of the pane behind the dragged bar.
    int TrackerPosition() const { return tracker_; }
    // Ends a drag without moving the bar (the pointer was taken away).
    void CancelDrag() { dragged_ = 0; }

  private:
    int pixels_of(int fraction, int available) const;
    int minimum_fraction(int available) const;

    int minimum_;
    int bar_;
    std::vector<int> fractions_;
    std::vector<int> positions_;
    int dragged_ = 0;
    int tracker_ = 0;
    int grab_offset_ = 0;
};

}  // namespace framework
