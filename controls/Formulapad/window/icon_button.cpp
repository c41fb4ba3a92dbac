/*
 * Turns mouse, focus and capture events into two pieces of state, pressed and lit, and paints the
 * button from them. The hover object decides the lighting, and a repaint is asked for when its
 * answer changes. A press takes the mouse capture and the release gives it back before the click
 * goes out as a button event. Painting measures the icon and label, has LookOf work out the look,
 * and draws it back to front.
 */
#include "icon_button.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "buffered_dc.h"
#include "wx_drawing_surface.h"

namespace formulapad {
namespace {

wxColour System(wxSystemColour which) { return wxSystemSettings::GetColour(which); }

// A one-pixel frame: the top and left edges in one colour, the bottom and right edges in another.
void Edge(wxDC& dc, const wxRect& rect, const wxColour& top_left, const wxColour& bottom_right) {
    dc.SetPen(wxPen(top_left));
    dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetLeft(), rect.GetTop());
    dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
    dc.SetPen(wxPen(bottom_right));
    dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
    // DrawLine leaves out its end point, so the line aims one pixel past the left edge to cover
    // the bottom-left corner.
    dc.DrawLine(rect.GetRight(), rect.GetBottom(), rect.GetLeft() - 1, rect.GetBottom());
}

}  // namespace

CIconButton::CIconButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxControl(parent, id, position, size, wxBORDER_NONE) {
    // Both states start with the same colours, so hovering changes only the frame and the icon
    // until the style is given others.
    style_.background_in = style_.background_out = FromWxColour(System(wxSYS_COLOUR_BTNFACE));
    style_.text_in = style_.text_out = FromWxColour(System(wxSYS_COLOUR_BTNTEXT));
    // The system no longer erases the background before a paint, so OnPaint has to cover the whole
    // client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CIconButton::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &CIconButton::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &CIconButton::OnMouse, this);
    Bind(wxEVT_MOTION, &CIconButton::OnMouse, this);
    Bind(wxEVT_LEFT_DOWN, &CIconButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CIconButton::OnLeftDown, this);  // a double click is a second press
    Bind(wxEVT_LEFT_UP, &CIconButton::OnLeftUp, this);
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        if (hover_.FocusLost()) Refresh();
        event.Skip();
    });
    // Once the capture is taken away the release may never arrive here, so the press is dropped
    // now, without a click. The repaint is unconditional because the pressed look must go even
    // when the button was not lit.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        pressed_ = false;
        hover_.CaptureLost();
        Refresh();
    });
}

void CIconButton::SetIcons(const wxBitmap& in, const wxBitmap& out) {
    icon_in_ = in;
    icon_out_ = out;
    Refresh();
    Update();
}

void CIconButton::SetTooltipText(const wxString& text, bool activate) {
    // An empty text leaves the present tooltip alone, even when activate is false.
    if (text.empty()) return;
    if (activate) {
        SetToolTip(text);
    } else {
        UnsetToolTip();
    }
}

void CIconButton::Track(bool over, bool left_held) {
    if (hover_.MouseMoved(over, left_held)) Refresh();
}

void CIconButton::OnMouse(wxMouseEvent& event) {
    // With the mouse captured, moves outside the window arrive too, so the position is tested. A
    // leave event counts as outside whatever position it carries.
    bool over = event.GetEventType() != wxEVT_LEAVE_WINDOW && GetClientRect().Contains(event.GetPosition());
    Track(over, event.LeftIsDown());
    event.Skip();
}

void CIconButton::OnLeftDown(wxMouseEvent& event) {
    pressed_ = true;
    // The capture brings the release here even when the mouse is let go outside the button.
    // wxWidgets does not allow capturing twice, hence the test.
    if (!HasCapture()) CaptureMouse();
    // Passes left_held as false although the button is down: with true, a dark button would refuse
    // to light.
    Track(true, false);
    Refresh();
    event.Skip();
}

void CIconButton::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) ReleaseMouse();
    // Dragging off the button before letting go cancels the click.
    bool clicked = pressed_ && GetClientRect().Contains(event.GetPosition());
    pressed_ = false;
    Track(GetClientRect().Contains(event.GetPosition()), false);
    Refresh();
    // Sent last, so the handler finds the capture released and Pressed() already false.
    if (clicked) {
        wxCommandEvent command(wxEVT_BUTTON, GetId());
        command.SetEventObject(this);
        ProcessWindowEvent(command);
    }
}

void CIconButton::DrawFrame(wxDC& dc, ButtonFrame frame, wxRect rect) const {
    switch (frame) {
        case ButtonFrame::none:
            break;
        case ButtonFrame::sunken_flat:
            Edge(dc, rect, System(wxSYS_COLOUR_BTNSHADOW), System(wxSYS_COLOUR_BTNHIGHLIGHT));
            break;
        case ButtonFrame::sunken:
            Edge(dc, rect, System(wxSYS_COLOUR_BTNSHADOW), System(wxSYS_COLOUR_BTNSHADOW));
            break;
        case ButtonFrame::raised_3d:
            Edge(dc, rect, System(wxSYS_COLOUR_3DLIGHT), System(wxSYS_COLOUR_3DDKSHADOW));
            // Deflate shrinks rect itself, which is this method's own copy; the caller's rectangle
            // stays as it was.
            Edge(dc, rect.Deflate(1), System(wxSYS_COLOUR_BTNHIGHLIGHT), System(wxSYS_COLOUR_BTNSHADOW));
            break;
        case ButtonFrame::raised_thin:
            Edge(dc, rect, System(wxSYS_COLOUR_BTNHIGHLIGHT), System(wxSYS_COLOUR_BTNSHADOW));
            break;
    }
}

void CIconButton::OnPaint(wxPaintEvent&) {
    wxPaintDC paint(this);
    CBufferedDC buffered(paint);
    wxDC& dc = buffered.Dc();
    wxRect rect = GetClientRect();
    wxString label = GetLabel();
    // The "in" icon's size places both icons, so an "out" icon of another size shares its top-left
    // corner, not its centre.
    Extent icon = icon_in_.IsOk() ? Extent{icon_in_.GetWidth(), icon_in_.GetHeight()} : Extent{};
    Extent text;
    if (!label.empty()) {
        wxSize size = dc.GetTextExtent(label);
        text = {size.x, size.y};
    }
    IconButtonItem item{pressed_, HasFocus(), !IsEnabled(), false};
    IconButtonLook look = LookOf(style_, Lit(), item, {0, 0, rect.width, rect.height}, icon, text);

    if (look.black_outline) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
        // The same inset LookOf made for its boxes, so background and frame stay inside the
        // outline.
        rect.Deflate(1);
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    // A transparent button shows its parent's background: its colour, as GTK gives a child no copy of
    // what its parent drew under it.
    wxWindow* parent = GetParent();
    bool parent_background = look.parent_background && parent != nullptr;
    dc.SetBrush(wxBrush(parent_background ? parent->GetBackgroundColour() : ToWxColour(look.background)));
    dc.DrawRectangle(rect);
    DrawFrame(dc, look.frame, rect);
    const wxBitmap& shown = look.icon_in || !icon_out_.IsOk() ? icon_in_ : icon_out_;
    if (shown.IsOk()) dc.DrawBitmap(shown, look.icon_x, look.icon_y, true);
    if (!label.empty()) {
        dc.SetTextForeground(look.text_greyed ? System(wxSYS_COLOUR_GRAYTEXT) : ToWxColour(look.text_colour));
        dc.DrawLabel(label, ToWxRect(look.text), wxALIGN_CENTRE);
    }
    if (look.focus_rectangle) wxRendererNative::Get().DrawFocusRect(this, dc, ToWxRect(look.focus));
}

}  // namespace formulapad
