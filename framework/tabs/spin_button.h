// A spin button that paints its own arrows in the framework's colours. Beside an edit field it also
// follows typing: each change of the field's text sends the position it reads (no-break spaces between
// digit groups dropped) as a spin event to the parent.
#pragma once

#include <wx/control.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace framework {

class CLBSpinButtonCtrl : public wxControl {
  public:
    // wxSP_VERTICAL (the default) or wxSP_HORIZONTAL.
    CLBSpinButtonCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                      const wxSize& size = wxSize(16, 22), long style = wxSP_VERTICAL);

    // The edit field whose typing the spin follows, beside it at the right (1) or the left (2), or at no
    // side (0); null detaches it.
    void Attach(wxTextCtrl* buddy, int alignment = 1);
    wxTextCtrl* GetBuddy() const { return buddy_.get(); }

    void SetRange(int minimum, int maximum);
    int GetValue() const { return value_; }
    void SetValue(int value);

    bool AcceptsFocus() const override { return false; }

  private:
    void on_paint(wxPaintEvent& event);
    void on_left_down(wxMouseEvent& event);
    void on_left_up(wxMouseEvent& event);
    void on_buddy_text(wxCommandEvent& event);
    void send_spin(wxEventType type, int position);
    bool vertical() const { return !HasFlag(wxSP_HORIZONTAL); }

    wxWeakRef<wxTextCtrl> buddy_;
    int alignment_ = 0;
    int minimum_ = 0;
    int maximum_ = 100;
    int value_ = 0;
    int pressed_half_ = -1;  // 0 the first half (up or left), 1 the second, -1 none
};

}  // namespace framework
