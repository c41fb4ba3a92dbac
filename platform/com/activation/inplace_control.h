// In-place activation: a control shows its own window as a child of its host's window, at the rectangle
// and with the window id the host gives, moves when the host says so and is destroyed with that window.
#pragma once

#include <wx/gdicmn.h>

#include "unknown.h"

class wxWindow;

namespace com {

class IInPlaceControl : public IUnknown {
  public:
    static constexpr Guid iid = make_guid("{3F6C2B10-8E4D-4C1B-9A57-2D0E6B4F8C31}");

    // Creates the control's window as a child of `parent`; E_UNEXPECTED when it already has one.
    virtual HRESULT Activate(wxWindow* parent, const wxRect& rect, int id) = 0;
    // E_UNEXPECTED when the control has no window (never activated, or gone with its parent).
    virtual HRESULT Move(const wxRect& rect) = 0;
    // Destroys the control's window if it still exists.
    virtual HRESULT Deactivate() = 0;
    // The control's window, or null.
    virtual wxWindow* Window() = 0;

  protected:
    ~IInPlaceControl() = default;
};

}  // namespace com
