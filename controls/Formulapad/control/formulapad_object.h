// The formula editor control as a component object: the dispatch interface and events hosts bind to, its
// window in the host's window, and its saved properties. Every member goes to the headless facade.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "formulapad_ctrl.h"
#include "formulapad_window.h"
#include "inplace_control.h"
#include "inplace_window.h"
#include "object.h"
#include "property_bag.h"
#include "window_caret.h"
#include "window_message_sink.h"

namespace formulapad {

class FormulapadObject final : public com::DispatchObject<FormulapadObject, com::IDispatch,
                                                          com::IInPlaceControl, IPersistPropertyBag> {
  public:
    static const com::ClassInfo class_info;

    FormulapadObject();
    ~FormulapadObject() override;

    using VariantBool = com::VariantBool;
    using HRESULT = com::HRESULT;

    // Adapters that carry one member of the facade across the dispatch interface: the arguments come in
    // as automation types (a truth as VariantBool, an out text as std::string*), the result goes out as
    // `Result`. Run has no result.
    template <auto Member, class... Args>
    HRESULT Run(Args... args) {
        std::invoke(Member, control_, Plain(args)...);
        return com::S_OK;
    }
    template <auto Member, class Result, class... Args>
    HRESULT Answer(Args... args, Result* result) {
        auto answer = std::invoke(Member, control_, Plain(args)...);
        if constexpr (std::is_same_v<Result, VariantBool>)
            *result = answer ? com::VARIANT_TRUE : com::VARIANT_FALSE;
        else
            *result = static_cast<Result>(answer);
        return com::S_OK;
    }

    // Members that are more than one call of the facade.
    HRESULT GetOptimalSize(std::int32_t* width, std::int32_t* height);
    HRESULT GetOptimalHeight(std::int32_t* height);
    HRESULT GetOptimalWidth(std::int32_t* width);
    HRESULT SetGridData(std::int32_t x, std::int32_t y, std::int32_t step_x, std::int32_t step_y,
                        VariantBool vertical, VariantBool horizontal, std::int32_t colour);
    HRESULT put_LexemText(const std::string& text);
    HRESULT get_StockBackColor(std::uint32_t* colour);
    HRESULT put_StockBackColor(std::uint32_t colour);
    HRESULT get_hWND(com::Handle* window);

    // In-place activation.
    HRESULT Activate(wxWindow* parent, const wxRect& rect, int id) override;
    HRESULT Move(const wxRect& rect) override;
    HRESULT Deactivate() override;
    wxWindow* Window() override { return window_.get(); }

    // Saved properties.
    HRESULT InitNew() override;
    HRESULT Load(IPropertyBag* bag) override;
    HRESULT Save(IPropertyBag* bag, bool clear_dirty) override;

  private:
    static bool Plain(VariantBool value) { return value.value != 0; }
    template <class T>
    static const T& Plain(const T& value) {
        return value;
    }
    template <class T>
    static T& Plain(T* out) {
        return *out;
    }

    // What the facade and the window see of the object: its events, clipboard, view, and the window's owner.
    class Bridge;

    void OnWindowDestroyed(wxWindowDestroyEvent& event);

    // The caret and the sink go before the facade, whose core holds them.
    WindowCaret caret_;
    WindowMessageSink messages_;
    std::unique_ptr<Bridge> bridge_;
    CFormulapadCtrl control_;
    com::InPlaceWindow window_;
    FormulapadWindow* formulapad_window_ = nullptr;
    std::uint32_t stock_back_colour_ = 0xFFFFFF;
};

}  // namespace formulapad
