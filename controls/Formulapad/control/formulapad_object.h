// The formula editor control as a component object: the dispatch interface and events hosts bind to, its
// window in the host's window, and its saved properties. Every member goes to the headless facade.
#pragma once

#include <memory>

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

    // Methods.
    HRESULT AboutBox();
    HRESULT UseEditor();
    HRESULT Copy(VariantBool* result);
    HRESULT Paste(VariantBool* result);
    HRESULT Clear();
    HRESULT DeleteSelection(VariantBool* result);
    HRESULT Cut(VariantBool* result);
    HRESULT CreateToolsDialog(VariantBool* result);
    HRESULT DestroyToolsDialog();
    HRESULT GetMathMLText(std::string* text);
    HRESULT GetOvlanText(std::string* text);
    HRESULT SetOvlanText(const std::string& text, VariantBool* result);
    HRESULT UseViewer();
    HRESULT SetOperationResult(VariantBool successful, const std::string& data);
    HRESULT SetDefultFontSize(std::int32_t width, std::int32_t height);
    HRESULT GetDefaulFontWidth(std::int32_t* width);
    HRESULT GetDefaultFontHeight(std::int32_t* height);
    HRESULT SetTopLeftPosition(std::int32_t x, std::int32_t y);
    HRESULT GetOptimalSize(std::int32_t* width, std::int32_t* height);
    HRESULT Undo(VariantBool* result);
    HRESULT CanUndo(VariantBool* result);
    HRESULT Redo(VariantBool* result);
    HRESULT CanRedo(VariantBool* result);
    HRESULT AddLexem(std::int32_t type, VariantBool* result);
    HRESULT SetGridData(std::int32_t x, std::int32_t y, std::int32_t step_x, std::int32_t step_y,
                        VariantBool vertical, VariantBool horizontal, std::int32_t colour);
    HRESULT AddTool(std::int32_t id, VariantBool* result);
    HRESULT AddToolsGroup(std::int32_t id, VariantBool* result);
    HRESULT IsFormulaValid(VariantBool* result);
    HRESULT RemoveAllTools();
    HRESULT SetLanguge(std::int32_t id);
    HRESULT GetLanguage(std::int32_t* id);
    HRESULT SetSchoolClass(std::int32_t grade, VariantBool* result);
    HRESULT GetSelectedLexemText(std::string* text, VariantBool* result);
    HRESULT GetValidOvlanText(std::string* text, VariantBool* result);
    HRESULT CopyAll(VariantBool* result);
    HRESULT CutAll(VariantBool* result);
    HRESULT PasteAll(std::string* text, VariantBool* result);
    HRESULT UseTransformer(VariantBool* result);
    HRESULT CheckGraphicFormulaValid(std::int32_t flags, std::int32_t* result);
    HRESULT SetLexemOperationResult(VariantBool successful, const std::string& text, VariantBool* result);
    HRESULT SetMathMLText(const std::string& text, VariantBool* result);
    HRESULT GetOptimalHeight(std::int32_t* height);
    HRESULT GetOptimalWidth(std::int32_t* width);

    // Properties.
    HRESULT get_BackColor(std::uint32_t* colour);
    HRESULT put_BackColor(std::uint32_t colour);
    HRESULT get_Locked(VariantBool* on);
    HRESULT put_Locked(VariantBool on);
    HRESULT get_ScrollingLocked(VariantBool* on);
    HRESULT put_ScrollingLocked(VariantBool on);
    HRESULT get_EliminateBrackets(VariantBool* on);
    HRESULT put_EliminateBrackets(VariantBool on);
    HRESULT get_LexemText(std::string* text);
    HRESULT put_LexemText(const std::string& text);
    HRESULT get_State(std::int16_t* state);
    HRESULT put_State(std::int16_t state);
    HRESULT get_ShowAggregativeSymbol(VariantBool* on);
    HRESULT put_ShowAggregativeSymbol(VariantBool on);
    HRESULT get_ColorAggregativeSymbol(std::uint32_t* colour);
    HRESULT put_ColorAggregativeSymbol(std::uint32_t colour);
    HRESULT get_Caption(std::string* caption);
    HRESULT put_Caption(const std::string& caption);
    HRESULT get_BorderStyle(std::int16_t* style);
    HRESULT put_BorderStyle(std::int16_t style);
    HRESULT get_Appearance(std::int16_t* appearance);
    HRESULT put_Appearance(std::int16_t appearance);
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
