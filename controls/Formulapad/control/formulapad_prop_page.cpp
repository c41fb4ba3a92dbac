/*
 * Shows a small page inside a host's window: activation builds a panel with one text at the given
 * place and hands it to window_, which answers for it until deactivation destroys it.
 */
#include "formulapad_prop_page.h"

#include <wx/panel.h>
#include <wx/stattext.h>

#include "formulapad_ids.h"

namespace formulapad {

com::HRESULT CFormulapadPropPage::Activate(wxWindow* parent, const wxRect& rect, int id) {
    // A second activation without a deactivation between is refused, so a panel still held in
    // window_ is not replaced.
    if (window_.get() != nullptr || parent == nullptr) return com::E_UNEXPECTED;
    auto* page = new wxPanel(parent, id, rect.GetPosition(), rect.GetSize());
    page->SetName(kCaption);
    // The panel owns the text as its child window, so destroying the panel takes the text with it.
    new wxStaticText(page, wxID_ANY, kText, wxPoint(8, 8));
    window_.attach(page);
    return com::S_OK;
}

com::HRESULT CFormulapadPropPage::Deactivate() {
    window_.destroy();
    return com::S_OK;
}

const com::ClassInfo CFormulapadPropPage::class_info = {
    .clsid = ids::kPropPageClsid,
    .prog_id = ids::kPropPageProgId,
    .version_independent_prog_id = "FORMULAPAD.FormulapadPropPage",
    .description = "MathEditor Property Page",
    .dispatch_iid = {},
    .members = {},
    .events_iid = {},
    .events = {},
    .create = &com::create_object<CFormulapadPropPage>,
};

}  // namespace formulapad
