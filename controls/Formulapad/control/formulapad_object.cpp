#include "formulapad_object.h"

#include "formulapad_ids.h"
#include "lexeme_clipboard.h"
#include "template_palette.h"

namespace formulapad {
namespace {

using com::HRESULT;
using com::S_OK;
using com::VariantBool;

VariantBool Truth(bool value) { return value ? com::VARIANT_TRUE : com::VARIANT_FALSE; }
bool IsTrue(VariantBool value) { return value.value != 0; }

// Lexeme text copied by controls without a window, shared by every control of the process as the system
// clipboard would be.
std::optional<std::string>& HeadlessClipboard() {
    static std::optional<std::string> text;
    return text;
}

}  // namespace

class FormulapadObject::Bridge final : public FormulapadEvents,
                                       public FormulapadClipboard,
                                       public FormulapadView,
                                       public FormulapadWindowOwner {
  public:
    explicit Bridge(FormulapadObject& object) : object_(object) {}

    // Events.
    void FormulaChanged() override { object_.fire(ids::event::FormulaChanged); }
    void OperationDragDrop(int code, const std::string& source, const std::string& destination) override {
        object_.fire(ids::event::OperationDragDrop, std::int32_t{code}, source, destination);
    }
    void OperationLClick() override { object_.fire(ids::event::OperationLClick); }
    void OperationRClick(int code, const std::string& data) override {
        object_.fire(ids::event::OperationRClick, std::int32_t{code}, data);
    }
    void OperationDblClick(int code, const std::string& data) override {
        object_.fire(ids::event::OperationDblClick, std::int32_t{code}, data);
    }
    void FormulaTransformed() override { object_.fire(ids::event::FormulaTransformed); }
    void ToolsDialogClosed() override { object_.fire(ids::event::ToolsDialogClosed); }

    // The clipboard.
    bool SetText(const std::string& text) override {
        if (object_.formulapad_window_ != nullptr) return PutLexemTextOnClipboard(text);
        HeadlessClipboard() = text;
        return true;
    }
    std::optional<std::string> GetText() override {
        if (object_.formulapad_window_ != nullptr) return LexemTextFromClipboard();
        return HeadlessClipboard();
    }

    // The view; set on the facade only while the window exists.
    void Redraw() override { object_.formulapad_window_->RepaintNow(); }
    Extent OptimalSize() override {
        wxSize size = object_.formulapad_window_->OptimalSize();
        return {size.GetWidth(), size.GetHeight()};
    }
    bool CreateToolsDialog() override {
        return SharedToolsPalette().CreateToolsPalette(*this, object_.formulapad_window_);
    }
    void DestroyToolsDialog() override { SharedToolsPalette().DestroyPalettes(); }

    // The window's owner and the palette's target.
    CFormulaEditorCore& Core() override { return object_.control_.Core(); }
    WindowCaret& Caret() override { return object_.caret_; }
    CTransformerSession* Transformer() override { return &object_.control_.Transformer(); }
    bool Locked() const override { return object_.control_.GetLocked(); }
    bool ScrollingLocked() const override { return object_.control_.GetScrollingLocked(); }
    Colour BackColor() const override { return object_.control_.GetBackColor(); }
    GridData Grid() const override { return object_.control_.Grid(); }
    std::string Caption() const override { return object_.control_.GetCaption(); }
    bool Copy() override { return object_.control_.Copy(); }
    bool Cut() override { return object_.control_.Cut(); }
    bool Paste() override { return object_.control_.Paste(); }
    void Clear() override { object_.control_.Clear(); }
    bool CopyAll() override { return object_.control_.CopyAll(); }
    void InsertTemplateCommand(int id) override { object_.control_.InsertTemplateCommand(id); }
    bool HasWindow() const override { return object_.formulapad_window_ != nullptr; }

  private:
    FormulapadObject& object_;
};

FormulapadObject::FormulapadObject()
    : bridge_(std::make_unique<Bridge>(*this)), control_(*bridge_, *bridge_, &messages_, &caret_) {}

FormulapadObject::~FormulapadObject() {
    Deactivate();
    // The palette outlives its targets: it must not aim at a control that is gone.
    CToolsDialog& palette = SharedToolsPalette();
    if (palette.GetTarget() == bridge_.get()) palette.SetTarget(nullptr);
}

// Methods.

HRESULT FormulapadObject::AboutBox() { return S_OK; }

HRESULT FormulapadObject::UseEditor() {
    control_.UseEditor();
    return S_OK;
}

HRESULT FormulapadObject::Copy(VariantBool* result) {
    *result = Truth(control_.Copy());
    return S_OK;
}

HRESULT FormulapadObject::Paste(VariantBool* result) {
    *result = Truth(control_.Paste());
    return S_OK;
}

HRESULT FormulapadObject::Clear() {
    control_.Clear();
    return S_OK;
}

HRESULT FormulapadObject::DeleteSelection(VariantBool* result) {
    *result = Truth(control_.DeleteSelection());
    return S_OK;
}

HRESULT FormulapadObject::Cut(VariantBool* result) {
    *result = Truth(control_.Cut());
    return S_OK;
}

HRESULT FormulapadObject::CreateToolsDialog(VariantBool* result) {
    *result = Truth(control_.CreateToolsDialog());
    return S_OK;
}

HRESULT FormulapadObject::DestroyToolsDialog() {
    control_.DestroyToolsDialog();
    return S_OK;
}

HRESULT FormulapadObject::GetMathMLText(std::string* text) {
    *text = control_.GetMathMLText();
    return S_OK;
}

HRESULT FormulapadObject::GetOvlanText(std::string* text) {
    *text = control_.GetOvlanText();
    return S_OK;
}

HRESULT FormulapadObject::SetOvlanText(const std::string& text, VariantBool* result) {
    *result = Truth(control_.SetOvlanText(text));
    return S_OK;
}

HRESULT FormulapadObject::UseViewer() {
    control_.UseViewer();
    return S_OK;
}

HRESULT FormulapadObject::SetOperationResult(VariantBool successful, const std::string& data) {
    control_.SetOperationResult(IsTrue(successful), data);
    return S_OK;
}

HRESULT FormulapadObject::SetDefultFontSize(std::int32_t width, std::int32_t height) {
    control_.SetDefultFontSize(width, height);
    return S_OK;
}

HRESULT FormulapadObject::GetDefaulFontWidth(std::int32_t* width) {
    *width = control_.GetDefaulFontWidth();
    return S_OK;
}

HRESULT FormulapadObject::GetDefaultFontHeight(std::int32_t* height) {
    *height = control_.GetDefaultFontHeight();
    return S_OK;
}

HRESULT FormulapadObject::SetTopLeftPosition(std::int32_t x, std::int32_t y) {
    control_.SetTopLeftPosition(x, y);
    return S_OK;
}

HRESULT FormulapadObject::GetOptimalSize(std::int32_t* width, std::int32_t* height) {
    Extent size = control_.GetOptimalSize();
    *width = size.width;
    *height = size.height;
    return S_OK;
}

HRESULT FormulapadObject::Undo(VariantBool* result) {
    *result = Truth(control_.Undo());
    return S_OK;
}

HRESULT FormulapadObject::CanUndo(VariantBool* result) {
    *result = Truth(control_.CanUndo());
    return S_OK;
}

HRESULT FormulapadObject::Redo(VariantBool* result) {
    *result = Truth(control_.Redo());
    return S_OK;
}

HRESULT FormulapadObject::CanRedo(VariantBool* result) {
    *result = Truth(control_.CanRedo());
    return S_OK;
}

HRESULT FormulapadObject::AddLexem(std::int32_t type, VariantBool* result) {
    *result = Truth(control_.AddLexem(type));
    return S_OK;
}

HRESULT FormulapadObject::SetGridData(std::int32_t x, std::int32_t y, std::int32_t step_x,
                                      std::int32_t step_y, VariantBool vertical, VariantBool horizontal,
                                      std::int32_t colour) {
    control_.SetGridData({.vertical = IsTrue(vertical),
                          .horizontal = IsTrue(horizontal),
                          .step_x = step_x,
                          .step_y = step_y,
                          .origin_x = x,
                          .origin_y = y,
                          .colour = static_cast<Colour>(colour)});
    return S_OK;
}

HRESULT FormulapadObject::AddTool(std::int32_t id, VariantBool* result) {
    *result = Truth(control_.AddTool(id));
    return S_OK;
}

HRESULT FormulapadObject::AddToolsGroup(std::int32_t id, VariantBool* result) {
    *result = Truth(control_.AddToolsGroup(id));
    return S_OK;
}

HRESULT FormulapadObject::IsFormulaValid(VariantBool* result) {
    *result = Truth(control_.IsFormulaValid());
    return S_OK;
}

HRESULT FormulapadObject::RemoveAllTools() {
    control_.RemoveAllTools();
    return S_OK;
}

HRESULT FormulapadObject::SetLanguge(std::int32_t id) {
    control_.SetLanguge(id);
    return S_OK;
}

HRESULT FormulapadObject::GetLanguage(std::int32_t* id) {
    *id = control_.GetLanguage();
    return S_OK;
}

HRESULT FormulapadObject::SetSchoolClass(std::int32_t grade, VariantBool* result) {
    *result = Truth(control_.SetSchoolClass(grade));
    return S_OK;
}

HRESULT FormulapadObject::GetSelectedLexemText(std::string* text, VariantBool* result) {
    *result = Truth(control_.GetSelectedLexemText(*text));
    return S_OK;
}

HRESULT FormulapadObject::GetValidOvlanText(std::string* text, VariantBool* result) {
    *result = Truth(control_.GetValidOvlanText(*text));
    return S_OK;
}

HRESULT FormulapadObject::CopyAll(VariantBool* result) {
    *result = Truth(control_.CopyAll());
    return S_OK;
}

HRESULT FormulapadObject::CutAll(VariantBool* result) {
    *result = Truth(control_.CutAll());
    return S_OK;
}

HRESULT FormulapadObject::PasteAll(std::string* text, VariantBool* result) {
    *result = Truth(control_.PasteAll(*text));
    return S_OK;
}

HRESULT FormulapadObject::UseTransformer(VariantBool* result) {
    *result = Truth(control_.UseTransformer());
    return S_OK;
}

HRESULT FormulapadObject::CheckGraphicFormulaValid(std::int32_t flags, std::int32_t* result) {
    *result = control_.CheckGraphicFormulaValid(flags);
    return S_OK;
}

HRESULT FormulapadObject::SetLexemOperationResult(VariantBool successful, const std::string& text,
                                                  VariantBool* result) {
    *result = Truth(control_.SetLexemOperationResult(IsTrue(successful), text));
    return S_OK;
}

HRESULT FormulapadObject::SetMathMLText(const std::string& text, VariantBool* result) {
    *result = Truth(control_.SetMathMLText(text));
    return S_OK;
}

HRESULT FormulapadObject::GetOptimalHeight(std::int32_t* height) {
    *height = control_.GetOptimalSize().height;
    return S_OK;
}

HRESULT FormulapadObject::GetOptimalWidth(std::int32_t* width) {
    *width = control_.GetOptimalSize().width;
    return S_OK;
}

// Properties.

HRESULT FormulapadObject::get_BackColor(std::uint32_t* colour) {
    *colour = control_.GetBackColor();
    return S_OK;
}

HRESULT FormulapadObject::put_BackColor(std::uint32_t colour) {
    control_.SetBackColor(colour);
    return S_OK;
}

HRESULT FormulapadObject::get_Locked(VariantBool* on) {
    *on = Truth(control_.GetLocked());
    return S_OK;
}

HRESULT FormulapadObject::put_Locked(VariantBool on) {
    control_.SetLocked(IsTrue(on));
    return S_OK;
}

HRESULT FormulapadObject::get_ScrollingLocked(VariantBool* on) {
    *on = Truth(control_.GetScrollingLocked());
    return S_OK;
}

HRESULT FormulapadObject::put_ScrollingLocked(VariantBool on) {
    control_.SetScrollingLocked(IsTrue(on));
    return S_OK;
}

HRESULT FormulapadObject::get_EliminateBrackets(VariantBool* on) {
    *on = Truth(control_.GetEliminateBrackets());
    return S_OK;
}

HRESULT FormulapadObject::put_EliminateBrackets(VariantBool on) {
    control_.SetEliminateBrackets(IsTrue(on));
    return S_OK;
}

HRESULT FormulapadObject::get_LexemText(std::string* text) {
    *text = control_.GetLexemText();
    return S_OK;
}

HRESULT FormulapadObject::put_LexemText(const std::string& text) {
    return control_.SetLexemText(text) ? S_OK : com::E_INVALIDARG;
}

HRESULT FormulapadObject::get_State(std::int16_t* state) {
    *state = static_cast<std::int16_t>(control_.GetState());
    return S_OK;
}

HRESULT FormulapadObject::put_State(std::int16_t state) {
    control_.SetState(state);
    return S_OK;
}

HRESULT FormulapadObject::get_ShowAggregativeSymbol(VariantBool* on) {
    *on = Truth(control_.GetShowAggregativeSymbol());
    return S_OK;
}

HRESULT FormulapadObject::put_ShowAggregativeSymbol(VariantBool on) {
    control_.SetShowAggregativeSymbol(IsTrue(on));
    return S_OK;
}

HRESULT FormulapadObject::get_ColorAggregativeSymbol(std::uint32_t* colour) {
    *colour = control_.GetColorAggregativeSymbol();
    return S_OK;
}

HRESULT FormulapadObject::put_ColorAggregativeSymbol(std::uint32_t colour) {
    control_.SetColorAggregativeSymbol(colour);
    return S_OK;
}

HRESULT FormulapadObject::get_Caption(std::string* caption) {
    *caption = control_.GetCaption();
    return S_OK;
}

HRESULT FormulapadObject::put_Caption(const std::string& caption) {
    control_.SetCaption(caption);
    return S_OK;
}

HRESULT FormulapadObject::get_BorderStyle(std::int16_t* style) {
    *style = control_.GetBorderStyle();
    return S_OK;
}

HRESULT FormulapadObject::put_BorderStyle(std::int16_t style) {
    control_.SetBorderStyle(style);
    return S_OK;
}

HRESULT FormulapadObject::get_Appearance(std::int16_t* appearance) {
    *appearance = control_.GetAppearance();
    return S_OK;
}

HRESULT FormulapadObject::put_Appearance(std::int16_t appearance) {
    control_.SetAppearance(appearance);
    return S_OK;
}

HRESULT FormulapadObject::get_StockBackColor(std::uint32_t* colour) {
    *colour = stock_back_colour_;
    return S_OK;
}

HRESULT FormulapadObject::put_StockBackColor(std::uint32_t colour) {
    stock_back_colour_ = colour;
    return S_OK;
}

HRESULT FormulapadObject::get_hWND(com::Handle* window) {
    *window = window_.handle();
    return S_OK;
}

// In-place activation.

HRESULT FormulapadObject::Activate(wxWindow* parent, const wxRect& rect, int id) {
    if (window_.get() != nullptr || parent == nullptr) return com::E_UNEXPECTED;
    formulapad_window_ = new FormulapadWindow(parent, *bridge_, id, rect.GetPosition(), rect.GetSize());
    formulapad_window_->Bind(wxEVT_DESTROY, &FormulapadObject::OnWindowDestroyed, this);
    window_.attach(formulapad_window_);
    control_.SetView(bridge_.get());
    return S_OK;
}

HRESULT FormulapadObject::Move(const wxRect& rect) { return window_.move(rect); }

HRESULT FormulapadObject::Deactivate() {
    window_.destroy();
    return S_OK;
}

void FormulapadObject::OnWindowDestroyed(wxWindowDestroyEvent& event) {
    // A child's destruction reaches here too; only the control's own window counts.
    if (event.GetEventObject() == formulapad_window_) {
        control_.SetView(nullptr);
        formulapad_window_ = nullptr;
    }
    event.Skip();
}

// Saved properties.

namespace {

// The facade's store over a host's property bag; values of another type read as absent.
class BagStore final : public FormulapadPropertyStore {
  public:
    explicit BagStore(IPropertyBag& bag) : bag_(bag) {}

    std::optional<std::string> ReadText(const std::string& name) override {
        com::Variant value;
        if (com::failed(bag_.Read(name, &value))) return std::nullopt;
        const std::string* text = value.as<std::string>();
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
    std::optional<std::int32_t> ReadNumber(const std::string& name) override {
        com::Variant value;
        std::int32_t number = 0;
        if (com::failed(bag_.Read(name, &value)) || com::failed(com::binding::read_integer(value, number)))
            return std::nullopt;
        return number;
    }
    void WriteText(const std::string& name, const std::string& value) override {
        bag_.Write(name, com::Variant(value));
    }
    void WriteNumber(const std::string& name, std::int32_t value) override {
        bag_.Write(name, com::Variant(value));
    }

  private:
    IPropertyBag& bag_;
};

}  // namespace

HRESULT FormulapadObject::InitNew() {
    control_.ResetState();
    return S_OK;
}

HRESULT FormulapadObject::Load(IPropertyBag* bag) {
    if (bag == nullptr) return com::E_POINTER;
    BagStore store(*bag);
    control_.Load(store);
    return S_OK;
}

HRESULT FormulapadObject::Save(IPropertyBag* bag, bool clear_dirty) {
    if (bag == nullptr) return com::E_POINTER;
    BagStore store(*bag);
    control_.Save(store);
    if (clear_dirty) control_.SetModified(false);
    return S_OK;
}

// The dispatch interface and the events.

namespace {

using O = FormulapadObject;
namespace m = ids::member;

const com::MemberInfo formulapad_members[] = {
    com::property<&O::get_BackColor, &O::put_BackColor>(m::BackColor, "BackColor"),
    com::property<&O::get_Locked, &O::put_Locked>(m::Locked, "Locked"),
    com::property<&O::get_ScrollingLocked, &O::put_ScrollingLocked>(m::ScrollingLocked, "ScrollingLocked"),
    com::property<&O::get_EliminateBrackets, &O::put_EliminateBrackets>(m::EliminateBrackets,
                                                                        "EliminateBrackets"),
    com::method_returning<&O::get_LexemText>(m::GetLexemText, "GetLexemText"),
    com::method<&O::put_LexemText>(m::SetLexemText, "SetLexemText"),
    com::method_returning<&O::get_State>(m::GetState, "GetState"),
    com::method<&O::put_State>(m::SetState, "SetState"),
    com::method<&O::UseEditor>(m::UseEditor, "UseEditor"),
    com::method_returning<&O::Copy>(m::Copy, "Copy"),
    com::method_returning<&O::Paste>(m::Paste, "Paste"),
    com::method<&O::Clear>(m::Clear, "Clear"),
    com::method_returning<&O::DeleteSelection>(m::DeleteSelection, "DeleteSelection"),
    com::method_returning<&O::Cut>(m::Cut, "Cut"),
    com::method_returning<&O::CreateToolsDialog>(m::CreateToolsDialog, "CreateToolsDialog"),
    com::method<&O::DestroyToolsDialog>(m::DestroyToolsDialog, "DestroyToolsDialog"),
    com::method_returning<&O::GetMathMLText>(m::GetMathMLText, "GetMathMLText"),
    com::method_returning<&O::GetOvlanText>(m::GetOvlanText, "GetOvlanText"),
    com::method_returning<&O::SetOvlanText>(m::SetOvlanText, "SetOvlanText"),
    com::method<&O::UseViewer>(m::UseViewer, "UseViewer"),
    com::method<&O::SetOperationResult>(m::SetOperationResult, "SetOperationResult"),
    com::method<&O::SetDefultFontSize>(m::SetDefultFontSize, "SetDefultFontSize"),
    com::method_returning<&O::GetDefaulFontWidth>(m::GetDefaulFontWidth, "GetDefaulFontWidth"),
    com::method_returning<&O::GetDefaultFontHeight>(m::GetDefaultFontHeight, "GetDefaultFontHeight"),
    com::method<&O::SetTopLeftPosition>(m::SetTopLeftPosition, "SetTopLeftPosition"),
    com::method<&O::GetOptimalSize>(m::GetOptimalSize, "GetOptimalSize"),
    com::method_returning<&O::Undo>(m::Undo, "Undo"),
    com::method_returning<&O::CanUndo>(m::CanUndo, "CanUndo"),
    com::method_returning<&O::Redo>(m::Redo, "Redo"),
    com::method_returning<&O::CanRedo>(m::CanRedo, "CanRedo"),
    com::method_returning<&O::AddLexem>(m::AddLexem, "AddLexem"),
    com::method<&O::SetGridData>(m::SetGridData, "SetGridData"),
    com::method_returning<&O::AddTool>(m::AddTool, "AddTool"),
    com::method_returning<&O::AddToolsGroup>(m::AddToolsGroup, "AddToolsGroup"),
    com::method_returning<&O::IsFormulaValid>(m::IsFormulaValid, "IsFormulaValid"),
    com::method<&O::RemoveAllTools>(m::RemoveAllTools, "RemoveAllTools"),
    com::method<&O::SetLanguge>(m::SetLanguge, "SetLanguge"),
    com::method_returning<&O::GetLanguage>(m::GetLanguage, "GetLanguage"),
    com::method_returning<&O::SetSchoolClass>(m::SetSchoolClass, "SetSchoolClass"),
    com::method_returning<&O::GetSelectedLexemText>(m::GetSelectedLexemText, "GetSelectedLexemText"),
    com::method_returning<&O::GetValidOvlanText>(m::GetValidOvlanText, "GetValidOvlanText"),
    com::method_returning<&O::CopyAll>(m::CopyAll, "CopyAll"),
    com::method_returning<&O::CutAll>(m::CutAll, "CutAll"),
    com::method_returning<&O::PasteAll>(m::PasteAll, "PasteAll"),
    com::method_returning<&O::UseTransformer>(m::UseTransformer, "UseTransformer"),
    com::method_returning<&O::CheckGraphicFormulaValid>(m::IsGraficFormulaValid, "IsGraficFormulaValid"),
    com::method_returning<&O::SetLexemOperationResult>(m::SetLexemOperationResult, "SetLexemOperationResult"),
    com::property<&O::get_LexemText, &O::put_LexemText>(m::LexemText, "LexemText"),
    com::property<&O::get_State, &O::put_State>(m::State, "State"),
    com::method_returning<&O::SetMathMLText>(m::SetMathMLText, "SetMathMLText"),
    com::property<&O::get_ShowAggregativeSymbol, &O::put_ShowAggregativeSymbol>(m::ShowAggregativeSymbol,
                                                                                "ShowAggregativeSymbol"),
    com::property<&O::get_ColorAggregativeSymbol, &O::put_ColorAggregativeSymbol>(m::ColorAggregativeSymbol,
                                                                                  "ColorAggregativeSymbol"),
    // The name some hosts look the colour up by.
    com::property<&O::get_ColorAggregativeSymbol, &O::put_ColorAggregativeSymbol>(m::ColorAggregativeSymbol,
                                                                                  "ColorAggregativeSystem"),
    com::method_returning<&O::GetOptimalHeight>(m::GetOptimalHeight, "GetOptimalHeight"),
    com::method_returning<&O::GetOptimalWidth>(m::GetOptimalWidth, "GetOptimalWidth"),
    com::method_returning<&O::CheckGraphicFormulaValid>(m::CheckGraphicFormulaValid,
                                                        "CheckGraphicFormulaValid"),
    com::method<&O::AboutBox>(com::dispid::about_box, "AboutBox"),
    com::property<&O::get_Caption, &O::put_Caption>(com::dispid::caption, "Caption"),
    com::property<&O::get_BorderStyle, &O::put_BorderStyle>(com::dispid::border_style, "BorderStyle"),
    com::property<&O::get_Appearance, &O::put_Appearance>(com::dispid::appearance, "Appearance"),
    com::property<&O::get_StockBackColor, &O::put_StockBackColor>(com::dispid::back_color, "StockBackColor"),
    com::readonly_property<&O::get_hWND>(com::dispid::hwnd, "hWND"),
};

namespace e = ids::event;

const com::EventInfo formulapad_events[] = {
    com::event<>(e::FormulaChanged, "FormulaChanged"),
    com::event<std::int32_t, std::string, std::string>(e::OperationDragDrop, "OperationDragDrop"),
    com::event<>(e::OperationLClick, "OperationLClick"),
    com::event<std::int32_t, std::string>(e::OperationRClick, "OperationRClick"),
    com::event<std::int32_t, std::string>(e::OperationDblClick, "OperationDblClick"),
    com::event<>(e::FormulaTransformed, "FormulaTransformed"),
    com::event<>(e::ToolsDialogClosed, "ToolsDialogClosed"),
};

}  // namespace

const com::ClassInfo FormulapadObject::class_info = {
    .clsid = ids::kClsid,
    .prog_id = ids::kProgId,
    .version_independent_prog_id = ids::kIndependentProgId,
    .description = "Formulapad Control",
    .dispatch_iid = ids::kDispatchIid,
    .members = formulapad_members,
    .events_iid = ids::kEventsIid,
    .events = formulapad_events,
    .create = &com::create_object<FormulapadObject>,
};

}  // namespace formulapad
