// A flat owner-drawn push button with two icons: the "in" icon while the mouse is over it or it is
// pressed, the "out" icon otherwise; lit while hovered, with a tooltip. A click sends wxEVT_BUTTON.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include "icon_button_look.h"

namespace formulapad {

class CIconButton : public wxControl {
  public:
    CIconButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    // Without a valid "out" icon the "in" icon shows in both states.
    void SetIcons(const wxBitmap& in, const wxBitmap& out = wxNullBitmap);
    void SetTooltipText(const wxString& text, bool activate = true);
    IconButtonStyle& Style() { return style_; }
    bool Lit() const { return hover_.Lit(); }
    bool Pressed() const { return pressed_; }

  private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void Track(bool over, bool left_held);
    void DrawFrame(wxDC& dc, ButtonFrame frame, wxRect rect) const;

    IconButtonStyle style_;
    IconButtonHover hover_{style_};
    wxBitmap icon_in_;
    wxBitmap icon_out_;
    bool pressed_ = false;
};

}  // namespace formulapad
