// A child window divided into a fixed number of panes, side by side or stacked, with bars between them that
// the user drags with the mouse. Each pane is a child window of the splitter placed in its slot; the panes
// keep their proportions when the splitter is resized and never shrink below the minimum pane size.
#pragma once

#include <wx/window.h>

#include <functional>
#include <vector>

#include "pane_layout.h"

namespace framework {

class CPaneSplitter : public wxWindow {
  public:
    // Orientation 1 puts the panes side by side (vertical bars); any other value stacks them.
    static constexpr int kSideBySide = 1;
    // The control id of the splitter in its parent, and the first of its panes' ids: the class library's
    // first pane id with its top bit cleared, since wx takes no ids above 32767.
    static constexpr wxWindowID kFirstPaneId = 0xE900 & 0x7FFF;

    CPaneSplitter(int pane_count, int orientation, int minimum_pane, int bar_width);

    // Makes the window over the parent's whole client area, with a sunken edge and the sizing cursor of
    // its orientation.
    bool Create(wxWindow* parent, wxWindowID id);

    // Makes a pane's window: `create` builds it as a child of the splitter with the pane's id (kFirstPaneId
    // + index) in its slot. False when it gives none.
    using PaneFactory = std::function<wxWindow*(wxWindow* parent, wxWindowID id, const wxRect& slot)>;
    bool CreatePane(int index, const PaneFactory& create);
    // Takes an existing child window as a pane and moves it to its slot.
    void SetPane(int index, wxWindow* pane);
    wxWindow* GetPane(int index) const { return panes_.at(index); }

    // New fractions in proportion to the sizes, one per pane; then the panes are laid out again.
    void SetPaneSizes(const std::vector<int>& sizes);
    // The pane's slot in client coordinates.
    wxRect GetPaneRect(int index) const;
    void SetPaneFocus(int index);

    void RecalcLayout();
    void MovePanes();

    const PaneLayout& Layout() const { return layout_; }
    // The band that shows where a dragged bar will go; null while no bar is dragged.
    wxWindow* Tracker() const { return tracker_; }

  private:
    bool side_by_side() const { return orientation_ == kSideBySide; }
    // Client extent along the axis of the panes, and across it.
    int along(const wxSize& size) const { return side_by_side() ? size.x : size.y; }
    int across(const wxSize& size) const { return side_by_side() ? size.y : size.x; }
    int along(const wxPoint& point) const { return side_by_side() ? point.x : point.y; }
    wxRect slot(int start, int extent) const;
    void show_tracker();
    void end_drag(bool keep);

    void on_size(wxSizeEvent& event);
    void on_paint(wxPaintEvent& event);
    void on_left_down(wxMouseEvent& event);
    void on_left_up(wxMouseEvent& event);
    void on_motion(wxMouseEvent& event);
    void on_capture_lost(wxMouseCaptureLostEvent& event);

    int orientation_;
    PaneLayout layout_;
    std::vector<wxWindow*> panes_;
    wxWindow* tracker_ = nullptr;
};

}  // namespace framework
