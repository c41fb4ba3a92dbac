/*
 * Creates a control through its site and records why when that fails, adding the loader's own
 * error if it has one. The text is cleared at each attempt, so it describes the latest one.
 */
#include "hosted_control.h"

#include "dispatch_call.h"

namespace control_hosts {

bool HostedControl::CreateControl(com::ClassLoader& loader, const com::Guid& clsid, wxWindow* parent,
                                  const wxRect& rect, int child_id) {
    last_error_.clear();
    if (parent == nullptr) {
        // This path never reaches open, so the earlier control is closed here.
        site_.close();
        last_error_ = "no host window for control " + com::to_string(clsid);
        return false;
    }
    com::HRESULT code = site_.open(loader, com::to_string(clsid), parent, rect, child_id);
    if (com::succeeded(code)) return true;
    last_error_ = "control " + com::to_string(clsid) + " not made (" + result_code_text(code) + ")";
    if (!loader.last_error().empty()) last_error_ += ": " + loader.last_error();
    return false;
}

void HostedControl::AttachInterface(const com::Guid& iid, com::ComPtr<com::IDispatch>& held) const {
    // Querying into a temporary leaves held untouched on failure.
    com::ComPtr<com::IDispatch> found;
    if (GetControl() != nullptr && com::succeeded(GetControl()->QueryInterface(iid, found.put_void())))
        held = std::move(found);
}

}  // namespace control_hosts
