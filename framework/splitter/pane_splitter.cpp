/*
 * Splits a window into panes with draggable bars, leaving the arithmetic to layout_ and applying
 * its results to child windows. Changes of size or proportion first recalculate the layout and
 * then move the panes, because pane rectangles are read from the positions stored there. A drag
 * runs from button press through motion to release under mouse capture, with a tracker window
 * showing the proposed place; the panes stay put until the release, and losing the capture
 * abandons the drag.
 */
#include "pane_splitter.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

namespace framework {

// The slots start null and may stay so; the code that moves or focuses panes skips empty ones.
CPaneSplitter::CPaneSplitter(int pane_count, int orientation, int minimum_pane, int bar_width)
    : orientation_(orientation), layout_(pane_count, minimum_pane, bar_width), panes_(pane_count, nullptr) {}

bool CPaneSplitter::Create(wxWindow* parent, wxWindowID id) {
    if (!wxWindow::Create(parent, id, wxPoint(0, 0), parent->GetClientSize(), wxBORDER_SUNKEN)) return false;
    // Only the bars are ever uncovered, and the paint handler fills them.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(side_by_side() ? wxCURSOR_SIZEWE : wxCURSOR_SIZENS));
    Bind(wxEVT_SIZE, &CPaneSplitter::on_size, this);
    Bind(wxEVT_PAINT, &CPaneSplitter::on_paint, this);
    Bind(wxEVT_LEFT_DOWN, &CPaneSplitter::on_left_down, this);
    Bind(wxEVT_LEFT_UP, &CPaneSplitter::on_left_up, this);
    Bind(wxEVT_MOTION, &CPaneSplitter::on_motion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CPaneSplitter::on_capture_lost, this);
    // Gives the layout its positions now, so that CreatePane can hand a real rectangle to the
    // factory.
    RecalcLayout();
    return true;
}

// A factory that returns null leaves the slot as it was. An index out of range throws from at, but
// only after the factory has run.
bool CPaneSplitter::CreatePane(int index, const PaneFactory& create) {
    wxWindow* pane = create(this, kFirstPaneId + index, GetPaneRect(index));
    if (pane == nullptr) return false;
    panes_.at(index) = pane;
    return true;
}

void CPaneSplitter::SetPane(int index, wxWindow* pane) {
    panes_.at(index) = pane;
    if (pane->GetParent() != this) pane->Reparent(this);
    pane->SetSize(GetPaneRect(index));
}

// The layout call changes only the fractions; the recalculation turns them into positions, which
// MovePanes then applies.
void CPaneSplitter::SetPaneSizes(const std::vector<int>& sizes) {
    layout_.SetPaneSizes(sizes);
    RecalcLayout();
    MovePanes();
}

wxRect CPaneSplitter::slot(int start, int extent) const {
    const wxSize client = GetClientSize();
    return side_by_side() ? wxRect(start, 0, extent, client.y) : wxRect(0, start, client.x, extent);
}

wxRect CPaneSplitter::GetPaneRect(int index) const {
    return slot(layout_.PaneStart(index), layout_.PaneExtent(index));
}

void CPaneSplitter::SetPaneFocus(int index) {
    if (wxWindow* pane = panes_.at(index)) pane->SetFocus();
}

void CPaneSplitter::RecalcLayout() { layout_.RecalcLayout(along(GetClientSize())); }

void CPaneSplitter::MovePanes() {
    for (int i = 0; i < layout_.PaneCount(); ++i) {
        if (panes_[i] == nullptr) continue;
        panes_[i]->SetSize(GetPaneRect(i));
        panes_[i]->Refresh();
    }
}

void CPaneSplitter::on_size(wxSizeEvent& event) {
    event.Skip();
    RecalcLayout();
    MovePanes();
    // The bars are painted by this window itself, so they need a repaint at their new places.
    Refresh();
}

void CPaneSplitter::on_paint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    const wxRect update = GetUpdateClientRect();
    const int bar = layout_.BarWidth();
    for (int i = 1; i < layout_.PaneCount(); ++i) {
        // A bar lies directly in front of its pane: with pane 1 starting at 104 and a bar width of
        // 4, it covers 100 to 103.
        const int start = layout_.PaneStart(i) - bar;
        dc.DrawRectangle(side_by_side() ? wxRect(start, update.y, bar, update.height)
                                        : wxRect(update.x, start, update.width, bar));
    }
}

void CPaneSplitter::show_tracker() {
    // The band is a small window of its own above the panes: GTK draws no inverted strokes across
    // sibling windows.
    if (tracker_ == nullptr) {
        tracker_ = new wxWindow(this, wxID_ANY);
        tracker_->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    }
    const int bar = layout_.BarWidth();
    // The tracker position is the start of the pane behind the bar, so the band begins one bar
    // width earlier.
    const int start = layout_.TrackerPosition() - bar;
    const int length = across(GetClientSize());
    tracker_->SetSize(side_by_side() ? wxRect(start, 0, bar, length) : wxRect(0, start, length, bar));
    // Panes are siblings of the band and would otherwise be able to cover it.
    tracker_->Raise();
    tracker_->Show();
}

void CPaneSplitter::end_drag(bool keep) {
    if (tracker_ != nullptr) {
        tracker_->Destroy();
        tracker_ = nullptr;
    }
    if (!keep) {
        layout_.CancelDrag();
        return;
    }
    // EndDrag stores the new bar position as well as the two fractions, so the panes can move
    // without a RecalcLayout.
    layout_.EndDrag(along(GetClientSize()));
    MovePanes();
    Refresh();
}

void CPaneSplitter::on_left_down(wxMouseEvent& event) {
    // A single pane has no bar to drag, so the mouse is not captured.
    if (layout_.PaneCount() < 2) return;
    CaptureMouse();
    layout_.BeginDrag(along(event.GetPosition()));
    show_tracker();
}

void CPaneSplitter::on_motion(wxMouseEvent& event) {
    // Motion without a button press also arrives here, and must not bring up the tracker.
    if (!layout_.Dragging() || !HasCapture()) return;
    layout_.DragTo(along(event.GetPosition()));
    show_tracker();
}

void CPaneSplitter::on_left_up(wxMouseEvent&) {
    if (!layout_.Dragging() || !HasCapture()) return;
    // Released before the panes move, as this window no longer needs the pointer.
    ReleaseMouse();
    end_drag(true);
}

// The capture is already gone here, so ReleaseMouse must not be called; wxWidgets requires this
// handler of a window that captures the mouse.
void CPaneSplitter::on_capture_lost(wxMouseCaptureLostEvent&) { end_drag(false); }

}  // namespace framework
