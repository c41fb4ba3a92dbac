/*
 * Gives wxAUI the framework's gripper drawing, with no sashes or pane borders, and lets a pane set
 * the size of its dock.
 */
#include "cool_dock_manager.h"

#include "dock_size_model.h"
#include "gripper.h"
#include "module_settings.h"

namespace framework {

CoolDockArt::CoolDockArt() {
    SetMetric(wxAUI_DOCKART_GRIPPER_SIZE, DockSizeModel::kGripperWidth);
    SetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE, 0);
    SetMetric(wxAUI_DOCKART_SASH_SIZE, 0);
    SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, CModuleSettings::GetColor(1));
}

void CoolDockArt::DrawGripper(wxDC& dc, wxWindow* /*window*/, const wxRect& rect, wxAuiPaneInfo& pane) {
    draw_gripper(dc, rect, !pane.HasGripperTop());
}

CoolDockManager::CoolDockManager(wxWindow* managed) : wxAuiManager(managed, wxAUI_MGR_ALLOW_FLOATING) {
    // The manager takes ownership of the art provider and deletes it.
    SetArtProvider(new CoolDockArt);
}

// Docks are made by the layout in Update; a pane that is in none yet matches nothing, and the call
// has no effect.
void CoolDockManager::SetDockSize(wxWindow* pane_window, int size) {
    for (std::size_t d = 0; d < m_docks.GetCount(); ++d) {
        wxAuiDockInfo& dock = m_docks.Item(d);
        for (std::size_t p = 0; p < dock.panes.GetCount(); ++p)
            if (dock.panes.Item(p)->window == pane_window) dock.size = size;
    }
}

}  // namespace framework
