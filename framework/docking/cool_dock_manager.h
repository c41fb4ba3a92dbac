// The docking manager of a program's main frame: wxAUI with the framework's dock art (20-pixel gradient
// grippers, no sashes: panes are resized by their own inner edge) and docks that take a pane's new size.
#pragma once

#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>

namespace framework {

class CoolDockArt : public wxAuiDefaultDockArt {
  public:
    CoolDockArt();
    void DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override;
};

class CoolDockManager : public wxAuiManager {
  public:
    explicit CoolDockManager(wxWindow* managed = nullptr);

    // Sets the docked width (left, right) or height (top, bottom) of the dock that holds the pane's window;
    // Update() then lays the frame out with it.
    void SetDockSize(wxWindow* pane_window, int size);
};

}  // namespace framework
