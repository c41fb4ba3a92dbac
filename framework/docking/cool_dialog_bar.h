// A docking pane of the program modules: hosts one child, docks at any side of its frame, floats and
// hides; its gripper (drawn by the dock art) carries a close and a float button, and the user resizes it
// by dragging its inner edge.
#pragma once

#include <wx/panel.h>
#include <wx/weakref.h>

#include "cool_dock_manager.h"
#include "dock_size_model.h"

namespace framework {

class CCoolDialogBar : public wxPanel {
  public:
    CCoolDialogBar() = default;

    // Creates the pane in the manager's frame, docked at the side (floating when DockSide::floating).
    // Without a child it makes a plain one named "Guide" of 300 × 150 with the child identifier; a given
    // child becomes the pane's. The pane's sizes fit the child's size. False when the window cannot be made.
    bool Create(CoolDockManager& manager, wxWindow* child, const wxString& title, int child_id, DockSide side);
    bool CreateForWindow(CoolDockManager& manager, wxWindow* child, const wxString& title, int child_id,
                         DockSide side) {
        return Create(manager, child, title, child_id, side);
    }

    wxWindow* child() const { return child_; }
    DockSide side() const;
    DockSizeModel& sizes() { return sizes_; }

    void Dock(DockSide side);
    void Float();
    void ToggleDocking();
    // Hides the pane in its frame (its close button) or shows it again.
    void ShowPane(bool show);
    bool IsPaneShown() const;

    // The gripper band in the frame's client coordinates; empty when floating or hidden.
    wxRect GripperRect() const;

  private:
    void on_size(wxSizeEvent& event);
    void on_paint(wxPaintEvent& event);
    void on_left_down(wxMouseEvent& event);
    void on_motion(wxMouseEvent& event);
    void on_left_up(wxMouseEvent& event);
    void on_capture_lost(wxMouseCaptureLostEvent& event);
    // Clicks on the gripper reach the frame's manager first; the buttons are handled here.
    void on_frame_click(wxMouseEvent& event);
    void on_frame_double_click(wxMouseEvent& event);
    void end_tracking(bool accept);
    // The docked size of the model made the pane's and its dock's.
    void apply_size();

    CoolDockManager* manager_ = nullptr;
    wxWindow* child_ = nullptr;
    DockSizeModel sizes_;
};

}  // namespace framework
