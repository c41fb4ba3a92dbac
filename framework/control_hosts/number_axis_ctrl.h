// The host's wrapper of the number axis control: made in a host window by its class id, it holds the
// axis's dual interface, through which the host drives the axis and its intervals.
#pragma once

#include "hosted_control.h"

class CNumberAxisCtrl : public control_hosts::HostedControl {
  public:
    // Creates the number axis control as a child of `parent`, then takes its interface; false when the
    // control cannot be made (GetLastError).
    bool Create(com::ClassLoader& loader, wxWindow* parent, const wxRect& rect, int child_id);
    // Takes the axis interface of the control; keeps the one held before when the control has none.
    void AttachDispatch();
    // Null until an interface was taken.
    com::IDispatch* GetNumberAxis() const { return axis_.get(); }

  private:
    com::ComPtr<com::IDispatch> axis_;
};
