/*
 * Turns mouse presses and a neighbouring edit field's typing into spin events for the parent
 * window. A press picks a half of the control, moves the value by one within the range and sends
 * events if it changed; the half stays recorded until the release, so that painting can shift its
 * picture. Typing takes another path: the number read from the text is sent on as it stands, and
 * neither the stored value nor the range plays a part.
 */
#include "spin_button.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

#include "arrows.h"
#include "tab_colours.h"

namespace framework {

CLBSpinButtonCtrl::CLBSpinButtonCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                     long style)
    : wxControl(parent, id, position, size, style | wxBORDER_NONE) {
    // wxAutoBufferedPaintDC needs this style; it also keeps the background from being erased
    // before on_paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CLBSpinButtonCtrl::on_paint, this);
    Bind(wxEVT_LEFT_DOWN, &CLBSpinButtonCtrl::on_left_down, this);
    // The second press of a quick pair arrives as a double click; unbound, it would not step the
    // value.
    Bind(wxEVT_LEFT_DCLICK, &CLBSpinButtonCtrl::on_left_down, this);
    Bind(wxEVT_LEFT_UP, &CLBSpinButtonCtrl::on_left_up, this);
    // The buddy may outlive the spin: the spin leaves it when it goes.
    Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        // Destroy events of child windows can arrive here too, hence the check of the sender. The
        // weak reference reads null if the field went first.
        if (event.GetEventObject() == this && buddy_) buddy_->Unbind(wxEVT_TEXT, &CLBSpinButtonCtrl::on_buddy_text, this);
        event.Skip();
    });
}

void CLBSpinButtonCtrl::Attach(wxTextCtrl* buddy, int alignment) {
    // Without this the former field would go on sending spins, and attaching the same field twice
    // would send two for each change.
    if (buddy_) buddy_->Unbind(wxEVT_TEXT, &CLBSpinButtonCtrl::on_buddy_text, this);
    buddy_ = buddy;
    alignment_ = alignment;
    if (buddy != nullptr) buddy->Bind(wxEVT_TEXT, &CLBSpinButtonCtrl::on_buddy_text, this);
    Refresh(false);
}

void CLBSpinButtonCtrl::SetRange(int minimum, int maximum) {
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, minimum_, maximum_);
}

void CLBSpinButtonCtrl::SetValue(int value) { value_ = std::clamp(value, minimum_, maximum_); }

void CLBSpinButtonCtrl::on_paint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    wxRect area(GetClientSize());
    draw_spin_face(dc, area, vertical());
    if (alignment_ != 0) {
        // The border continues the buddy's sunken edge on the side away from it.
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        // DrawLine leaves out its end point, so the + 1 reaches the last column.
        dc.DrawLine(area.x, area.y, area.GetRight() + 1, area.y);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
        dc.DrawLine(area.x, area.y + 1, area.GetRight() + 1, area.y + 1);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
        int outer = alignment_ == 1 ? area.GetRight() : area.x;
        dc.DrawLine(outer, area.y, outer, area.GetBottom());
        dc.DrawLine(area.x, area.GetBottom(), area.GetRight() + 1, area.GetBottom());
    }
    if (pressed_half_ >= 0) {
        // Rounds as on_left_down does: at height 23 the second half starts at row 11 in both.
        wxRect half = vertical() ? wxRect(area.x, area.y + pressed_half_ * area.height / 2, area.width, area.height / 2)
                                 : wxRect(area.x + pressed_half_ * area.width / 2, area.y, area.width / 2, area.height);
        // The pressed half's picture one pixel right and down.
        dc.Blit(half.x + 1, half.y + 1, half.width - 1, half.height - 1, &dc, half.x, half.y);
    }
}

void CLBSpinButtonCtrl::on_left_down(wxMouseEvent& event) {
    wxSize size = GetClientSize();
    pressed_half_ = vertical() ? (event.GetY() < size.y / 2 ? 0 : 1) : (event.GetX() < size.x / 2 ? 0 : 1);
    // Up and right raise the value; the first half is up in a vertical spin and left in a horizontal one.
    bool raise = vertical() ? pressed_half_ == 0 : pressed_half_ == 1;
    int old = value_;
    SetValue(value_ + (raise ? 1 : -1));
    // At the end of the range nothing is sent: with 0 to 10, raising 10 is clamped back to 10.
    if (value_ != old) {
        send_spin(raise ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, value_);
        send_spin(wxEVT_SPIN, value_);
    }
    Refresh(false);
    Update();
}

void CLBSpinButtonCtrl::on_left_up(wxMouseEvent& event) {
    pressed_half_ = -1;
    Refresh();
    Update();
    event.Skip();
}

void CLBSpinButtonCtrl::on_buddy_text(wxCommandEvent& event) {
    // Lets other handlers of the field's text event run as well.
    event.Skip();
    send_spin(wxEVT_SPIN, SpinPositionFromText(event.GetString()));
}

void CLBSpinButtonCtrl::send_spin(wxEventType type, int position) {
    wxSpinEvent spin(type, GetId());
    spin.SetEventObject(this);
    spin.SetPosition(position);
    HandleWindowEvent(spin);
}

}  // namespace framework
