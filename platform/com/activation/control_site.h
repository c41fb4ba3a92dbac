// The host's side of in-place activation: one control created by ProgID or class id and shown in one of
// the host's windows. The control is released when the site goes or when that window is destroyed.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include <string_view>

#include "class_loader.h"
#include "dispatch.h"
#include "inplace_control.h"

namespace com {

class ControlSite {
  public:
    ControlSite() = default;
    ControlSite(const ControlSite&) = delete;
    ControlSite& operator=(const ControlSite&) = delete;
    ~ControlSite() { close(); }

    // Creates the control and activates it in `parent` at `rect` with window id `id`. E_NOINTERFACE when
    // the class is no control; other results as ClassLoader::create and the control's Activate give them.
    HRESULT open(ClassLoader& loader, std::string_view name, wxWindow* parent, const wxRect& rect, int id);
    HRESULT move(const wxRect& rect);
    // Destroys the control's window and releases the control.
    void close();

    IDispatch* dispatch() const { return dispatch_.get(); }
    wxWindow* window() const { return control_ ? control_->Window() : nullptr; }

  private:
    void on_parent_destroyed(wxWindowDestroyEvent& event);

    wxWindow* parent_ = nullptr;
    ComPtr<IInPlaceControl> control_;
    ComPtr<IDispatch> dispatch_;
};

}  // namespace com
