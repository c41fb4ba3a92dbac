// The control's one property page: a page with a single static text and nothing to change.
#pragma once

#include "inplace_control.h"
#include "inplace_window.h"
#include "object.h"

namespace formulapad {

class CFormulapadPropPage final
    : public com::DispatchObject<CFormulapadPropPage, com::IDispatch, com::IInPlaceControl> {
  public:
    static const com::ClassInfo class_info;
    // The page's caption and its one text.
    static constexpr char kCaption[] = "General";
    static constexpr char kText[] = "MathEditor Property Page";

    com::HRESULT Activate(wxWindow* parent, const wxRect& rect, int id) override;
    com::HRESULT Move(const wxRect& rect) override { return window_.move(rect); }
    com::HRESULT Deactivate() override;
    wxWindow* Window() override { return window_.get(); }

  private:
    com::InPlaceWindow window_;
};

}  // namespace formulapad
