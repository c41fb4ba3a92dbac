/*
 * Joins three things: the docking manager, which knows where the pane sits; the size model, which
 * knows how large it is there; and the child, which fills what edge and border leave. Create has
 * to succeed first, since docking, floating and showing use the stored manager without testing it.
 * Changes go into the pane info or the model, and the manager's Update then lays out the frame.
 * Dragging the inner edge only records an offset; the new size is applied on release. Gripper
 * clicks come through the manager, because the band lies outside this window.
 */
#include "cool_dialog_bar.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "gripper.h"
#include "module_settings.h"

namespace framework {
namespace {

int direction_of(DockSide side) {
    switch (side) {
        case DockSide::top: return wxAUI_DOCK_TOP;
        case DockSide::bottom: return wxAUI_DOCK_BOTTOM;
        case DockSide::left: return wxAUI_DOCK_LEFT;
        case DockSide::right: return wxAUI_DOCK_RIGHT;
        case DockSide::floating: break;
    }
    return wxAUI_DOCK_NONE;
}

}  // namespace

bool CCoolDialogBar::Create(CoolDockManager& manager, wxWindow* child, const wxString& title, int child_id,
                            DockSide side) {
    wxWindow* frame = manager.GetManagedWindow();
    if (frame == nullptr ||
        !wxPanel::Create(frame, wxID_ANY, wxPoint(100, 100), wxSize(200, 400),
                         wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // Stored only once the window exists, so after a failed first Create side() still answers
    // floating and IsPaneShown() false.
    manager_ = &manager;
    SetBackgroundColour(CModuleSettings::GetColor(1));
    if (child == nullptr) child = new wxWindow(this, child_id, wxPoint(0, 0), wxSize(300, 150), 0, "Guide");
    else if (child->GetParent() != this) child->Reparent(this);
    child_ = child;
    // Has to come before the pane info, which reads the floating size from the model. The plain
    // 300 × 150 child gives a height of 159 at the top or bottom and a width of 309 at the left or
    // right.
    sizes_.fit_child(child->GetSize());

    wxAuiPaneInfo pane;
    pane.Name(title).Caption(title).CaptionVisible(false).Gripper(true).CloseButton(false).PaneBorder(false);
    pane.FloatingSize(sizes_.floating()).MinSize(sizes_.minimum());
    // Dock looks the pane up in the manager, so it has to be added first.
    manager.AddPane(this, pane);
    Dock(side);

    Bind(wxEVT_SIZE, &CCoolDialogBar::on_size, this);
    Bind(wxEVT_PAINT, &CCoolDialogBar::on_paint, this);
    Bind(wxEVT_LEFT_DOWN, &CCoolDialogBar::on_left_down, this);
    Bind(wxEVT_MOTION, &CCoolDialogBar::on_motion, this);
    Bind(wxEVT_LEFT_UP, &CCoolDialogBar::on_left_up, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CCoolDialogBar::on_capture_lost, this);
    // The manager may outlive the pane: its handlers reach the pane only while the pane lives.
    wxWeakRef<CCoolDialogBar> self(this);
    // Handlers bound at run time are tried before the manager's own event table: a click consumed
    // here does not start wxAUI's pane drag, and a skipped one goes on to it.
    manager.Bind(wxEVT_LEFT_DOWN, [self](wxMouseEvent& event) {
        if (self) self->on_frame_click(event);
        else event.Skip();
    });
    manager.Bind(wxEVT_LEFT_DCLICK, [self](wxMouseEvent& event) {
        if (self) self->on_frame_double_click(event);
        else event.Skip();
    });
    return true;
}

DockSide CCoolDialogBar::side() const {
    if (manager_ == nullptr) return DockSide::floating;
    // GetPane takes a non-const window, hence the cast, and answers an unknown window with an
    // invalid pane, which counts as floating here.
    const wxAuiPaneInfo& pane = manager_->GetPane(const_cast<CCoolDialogBar*>(this));
    if (!pane.IsOk() || pane.IsFloating()) return DockSide::floating;
    switch (pane.dock_direction) {
        case wxAUI_DOCK_TOP: return DockSide::top;
        case wxAUI_DOCK_BOTTOM: return DockSide::bottom;
        case wxAUI_DOCK_LEFT: return DockSide::left;
        case wxAUI_DOCK_RIGHT: return DockSide::right;
    }
    return DockSide::floating;
}

void CCoolDialogBar::Dock(DockSide side) {
    wxAuiPaneInfo& pane = manager_->GetPane(this);
    if (side == DockSide::floating) return Float();
    // These flags are set before apply_size, which reads the side back from them. At the left or
    // right the gripper lies across the pane's top, otherwise at its left.
    pane.Direction(direction_of(side)).GripperTop(is_vertical(side)).Dock();
    apply_size();
}

void CCoolDialogBar::Float() {
    wxAuiPaneInfo& pane = manager_->GetPane(this);
    pane.FloatingSize(sizes_.floating()).Float();
    manager_->Update();
}

void CCoolDialogBar::ToggleDocking() {
    wxAuiPaneInfo& pane = manager_->GetPane(this);
    if (pane.IsFloating()) {
        // The pane info keeps its dock direction while floating, so clearing the floating state
        // returns it to that side.
        pane.Dock();
        apply_size();
    } else {
        Float();
    }
}

void CCoolDialogBar::ShowPane(bool show) {
    manager_->GetPane(this).Show(show);
    manager_->Update();
}

bool CCoolDialogBar::IsPaneShown() const {
    return manager_ != nullptr && manager_->GetPane(const_cast<CCoolDialogBar*>(this)).IsShown();
}

wxRect CCoolDialogBar::GripperRect() const {
    DockSide current = side();
    if (current == DockSide::floating || !IsPaneShown()) return wxRect();
    wxRect window = GetRect();
    // The band lies just outside the pane's window: a left-docked window at (0, 20) and 209 wide
    // has its band at (0, 0), 209 × 20.
    const int width = DockSizeModel::kGripperWidth;
    if (is_vertical(current)) return wxRect(window.x, window.y - width, window.width, width);
    return wxRect(window.x - width, window.y, width, window.height);
}

// The best size serves a dock that the layout has yet to make; SetDockSize changes one that
// already holds the pane and would otherwise keep its size. Neither shows before Update.
void CCoolDialogBar::apply_size() {
    DockSide current = side();
    wxAuiPaneInfo& pane = manager_->GetPane(this);
    if (is_vertical(current)) {
        pane.BestSize(sizes_.vertical_width(), sizes_.floating().y);
        manager_->SetDockSize(this, sizes_.vertical_width());
    } else if (is_horizontal(current)) {
        pane.BestSize(sizes_.floating().x, sizes_.horizontal_height());
        manager_->SetDockSize(this, sizes_.horizontal_height());
    }
    manager_->Update();
}

void CCoolDialogBar::on_size(wxSizeEvent& event) {
    if (child_ != nullptr) child_->SetSize(DockSizeModel::client_rect(side(), wxRect(GetClientSize())));
    Refresh();
    event.Skip();
}

void CCoolDialogBar::on_paint(wxPaintEvent&) {
    // A paint handler has to create its wxPaintDC even when it draws nothing, so this precedes the
    // early return.
    wxPaintDC dc(this);
    wxRect edge = DockSizeModel::sizing_edge(side(), wxRect(GetClientSize()));
    if (edge.IsEmpty()) return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(edge.GetLeft(), edge.GetTop(), edge.GetRight(), edge.GetTop());
    dc.DrawLine(edge.GetLeft(), edge.GetTop(), edge.GetLeft(), edge.GetBottom());
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(edge.GetRight(), edge.GetTop(), edge.GetRight(), edge.GetBottom() + 1);
    dc.DrawLine(edge.GetLeft(), edge.GetBottom(), edge.GetRight(), edge.GetBottom());
}

void CCoolDialogBar::on_left_down(wxMouseEvent& event) {
    DockSide current = side();
    wxRect edge = DockSizeModel::sizing_edge(current, wxRect(GetClientSize()));
    if (sizes_.tracking() || !edge.Contains(event.GetPosition())) return event.Skip();
    // The drag is measured from the strip's centre, not from the pressed pixel, and in screen
    // coordinates.
    sizes_.begin_track(current, ClientToScreen(edge.GetPosition() + wxPoint(edge.width / 2, edge.height / 2)));
    CaptureMouse();
}

void CCoolDialogBar::on_motion(wxMouseEvent& event) {
    if (sizes_.tracking()) {
        // Only the offset is kept; the pane does not change size while the button is down.
        sizes_.track_to(ClientToScreen(event.GetPosition()));
        return;
    }
    DockSide current = side();
    bool on_edge = DockSizeModel::sizing_edge(current, wxRect(GetClientSize())).Contains(event.GetPosition());
    SetCursor(!on_edge ? wxNullCursor : wxCursor(is_horizontal(current) ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE));
    event.Skip();
}

void CCoolDialogBar::on_left_up(wxMouseEvent& event) {
    if (!sizes_.tracking()) return event.Skip();
    sizes_.track_to(ClientToScreen(event.GetPosition()));
    end_tracking(true);
}

void CCoolDialogBar::on_capture_lost(wxMouseCaptureLostEvent&) { end_tracking(false); }

void CCoolDialogBar::end_tracking(bool accept) {
    wxWindow* frame = manager_->GetManagedWindow();
    sizes_.end_track(accept, frame->GetClientSize());
    // After a lost capture there is nothing to release, and ReleaseMouse without a capture trips a
    // wxWidgets assertion.
    if (HasCapture()) ReleaseMouse();
    if (accept) apply_size();
}

void CCoolDialogBar::on_frame_click(wxMouseEvent& event) {
    wxRect band = GripperRect();
    if (band.IsEmpty() || !band.Contains(event.GetPosition())) return event.Skip();
    // The orientation has to match the one DrawGripper passes, or the clickable areas would part
    // from the drawn buttons.
    GripperLayout layout = gripper_layout(band, !is_vertical(side()));
    if (layout.close_button.Contains(event.GetPosition())) return ShowPane(false);
    if (layout.float_button.Contains(event.GetPosition())) return Float();
    event.Skip();
}

void CCoolDialogBar::on_frame_double_click(wxMouseEvent& event) {
    wxRect band = GripperRect();
    if (band.IsEmpty() || !band.Contains(event.GetPosition())) return event.Skip();
    // A band exists only while the pane is docked and shown, so from here the toggle floats it.
    ToggleDocking();
}

}  // namespace framework
