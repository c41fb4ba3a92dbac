/*
 * Hosts one control in a parent window and drops it on close or when the parent is destroyed. A
 * non-null parent_ means the destroy handler is bound to a window that still exists, so both ways
 * out clear it.
 */
#include "control_site.h"

namespace com {

HRESULT ControlSite::open(ClassLoader& loader, std::string_view name, wxWindow* parent, const wxRect& rect,
                          int id) {
    close();
    // Held locally until Activate succeeds, so a failed open leaves the site empty.
    ComPtr<IInPlaceControl> control;
    if (HRESULT code = loader.create(name, control); failed(code)) return code;
    if (HRESULT code = control->Activate(parent, rect, id); failed(code)) return code;
    control_ = std::move(control);
    dispatch_ = control_.query<IDispatch>();
    parent_ = parent;
    parent_->Bind(wxEVT_DESTROY, &ControlSite::on_parent_destroyed, this);
    return S_OK;
}

HRESULT ControlSite::move(const wxRect& rect) { return control_ ? control_->Move(rect) : E_UNEXPECTED; }

void ControlSite::close() {
    // Without this the parent could later call a handler on a site that is gone.
    if (parent_ != nullptr) parent_->Unbind(wxEVT_DESTROY, &ControlSite::on_parent_destroyed, this);
    parent_ = nullptr;
    if (control_) control_->Deactivate();
    dispatch_.reset();
    control_.reset();
}

void ControlSite::on_parent_destroyed(wxWindowDestroyEvent& event) {
    event.Skip();
    // Destroy events travel up from child windows, so the end of the control's own window arrives
    // here too and must not count.
    if (event.GetEventObject() != parent_) return;
    // The control's window goes with its parent; the control itself goes now.
    parent_ = nullptr;
    dispatch_.reset();
    control_.reset();
}

}  // namespace com
