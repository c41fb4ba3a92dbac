/*
 * Creates the number axis control, then tries to take its interface into axis_ whatever the
 * outcome, returning only the creation's result.
 */
#include "number_axis_ctrl.h"

#include "control_ids.h"

namespace number_axis = control_hosts::number_axis;

bool CNumberAxisCtrl::Create(com::ClassLoader& loader, wxWindow* parent, const wxRect& rect, int child_id) {
    bool created = CreateControl(loader, number_axis::clsid, parent, rect, child_id);
    AttachDispatch();
    return created;
}

void CNumberAxisCtrl::AttachDispatch() { AttachInterface(number_axis::interface_iid, axis_); }
