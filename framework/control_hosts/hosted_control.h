// The host's window wrapper of one control: creates the control by class id inside a host window and gives
// its window and dispatch interface. The control goes with the wrapper or with the host window.
#pragma once

#include <wx/gdicmn.h>

#include <string>

#include "control_site.h"

namespace control_hosts {

class HostedControl {
  public:
    HostedControl() = default;
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;
    virtual ~HostedControl() = default;

    // Creates the control of `clsid` as a child of `parent` at `rect` with the child id; any control made
    // before is destroyed first. False, with GetLastError saying why, when it cannot be made.
    bool CreateControl(com::ClassLoader& loader, const com::Guid& clsid, wxWindow* parent, const wxRect& rect,
                       int child_id);
    // Destroys the control's window and releases the control.
    void DestroyControl() { site_.close(); }
    bool MoveWindow(const wxRect& rect) { return com::succeeded(site_.move(rect)); }

    // The control's window and dispatch interface; null before creation and after the control has gone.
    wxWindow* GetWindow() const { return site_.window(); }
    com::IDispatch* GetControl() const { return site_.dispatch(); }
    const std::string& GetLastError() const { return last_error_; }

  protected:
    // Queries the control for the interface; on success `held` gives up what it held and keeps the new
    // one, otherwise it keeps what it held.
    void AttachInterface(const com::Guid& iid, com::ComPtr<com::IDispatch>& held) const;

  private:
    com::ControlSite site_;
    std::string last_error_;
};

}  // namespace control_hosts
