/*
 * Wraps the headless facade as a component object: a host's call comes in through a member table,
 * passes through the Run or Answer adapter or a small method here, and reaches the facade. A
 * nested bridge carries traffic the other way, from the facade's events, clipboard use and repaint
 * requests to the host and the window. Activation creates the window and then gives the facade its
 * view; the window's destroy event takes both away again. Saved properties pass through a
 * short-lived adapter over the host's property bag.
 */
#include "formulapad_object.h"

#include <wx/app.h>

#include "formulapad_ids.h"
#include "lexeme_clipboard.h"
#include "template_palette.h"

namespace formulapad {
namespace {

using com::HRESULT;
using com::S_OK;
using com::VariantBool;

// Lexeme text copied by controls without a window, shared by every control of the process as the system
// clipboard would be.
std::optional<std::string>& HeadlessClipboard() {
    // Built on first use and empty until the first copy, so a paste before that gets nullopt and
    // not an empty string. It lasts until the process ends, beyond the control that filled it.
    static std::optional<std::string> text;
    return text;
}

}  // namespace

// One object plays four roles: the constructor hands it to the facade as events and as clipboard,
// Activate hands it over as view and to the window as owner. The palette gets it as target, which
// is why the destructor can recognise its own control by this pointer.
class FormulapadObject::Bridge final : public FormulapadEvents,
                                       public FormulapadClipboard,
                                       public FormulapadView,
                                       public FormulapadWindowOwner {
  public:
    // Only the reference may be stored here: the bridge is built before control_, so a call into
    // the facade from this constructor would reach an object that does not exist yet.
    explicit Bridge(FormulapadObject& object) : object_(object) {}

    // Events.
    void FormulaChanged() override { Fire(ids::event::FormulaChanged); }
    void OperationDragDrop(int code, const std::string& source, const std::string& destination) override {
        // The argument types have to match the event's row in formulapad_events: a 32-bit integer
        // and two strings. The braces make the compiler reject a conversion that could lose part
        // of the code.
        Fire(ids::event::OperationDragDrop, std::int32_t{code}, source, destination);
    }
    void OperationLClick() override { Fire(ids::event::OperationLClick); }
    void OperationRClick(int code, const std::string& data) override {
        Fire(ids::event::OperationRClick, std::int32_t{code}, data);
    }
    void OperationDblClick(int code, const std::string& data) override {
        Fire(ids::event::OperationDblClick, std::int32_t{code}, data);
    }
    void FormulaTransformed() override { Fire(ids::event::FormulaTransformed); }
    void ToolsDialogClosed() override { Fire(ids::event::ToolsDialogClosed); }

    // The clipboard.
    bool SetText(const std::string& text) override {
        // The choice is made at each call, so it follows activation. Text copied without a window
        // goes to the process-wide store; once the window exists, GetText reads the other
        // clipboard and does not find that text, until Deactivate brings the store back into use.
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
    // formulapad_window_ is used without a null test here and in Redraw. That holds because
    // Activate sets the pointer before it sets the view, and OnWindowDestroyed removes the view
    // before it clears the pointer.
    Extent OptimalSize() override {
        wxSize size = object_.formulapad_window_->OptimalSize();
        return {size.GetWidth(), size.GetHeight()};
    }
    bool CreateToolsDialog() override {
        // The palette is one for the process, so this control becomes its target in place of
        // whichever had it before. The target is a plain pointer to this bridge, which the
        // destructor has to withdraw.
        return SharedToolsPalette().CreateToolsPalette(*this, object_.formulapad_window_);
    }
    void DestroyToolsDialog() override { SharedToolsPalette().DestroyPalettes(); }

    // The window's owner and the palette's target.
    CFormulaEditorCore& Core() override { return object_.control_.Core(); }
    WindowCaret& Caret() override { return object_.caret_; }
    // Never null, since the facade owns its session as a member; the pointer stays good as long as
    // the object does.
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
    // A host may let its last reference go in a handler of an event that a key or a click in the window
    // fired, and the window goes on with itself and the object after the event returns. As Invoke does for
    // the host's calls, the object stays alive across the event; the reference goes with the application's
    // pending calls, after the window's input is handled. Without a window every event comes from a call
    // of the host, which Invoke already covers.
    template <class... Args>
    void Fire(com::DispId id, Args&&... args) {
        // The call is queued before the event fires, so the extra reference is already held when
        // the handler runs. The lambda's body is empty on purpose: its captured pointer does the
        // work, releasing the object when the application discards the finished call.
        if (object_.formulapad_window_ != nullptr && wxTheApp != nullptr)
            wxTheApp->CallAfter([hold = com::ComPtr<com::IDispatch>(&object_)] {});
        object_.fire(id, std::forward<Args>(args)...);
    }

    FormulapadObject& object_;
};

// Members are built in the order of their declaration, not of this list: caret_, messages_,
// bridge_, control_. The facade takes references to the bridge and pointers to the other two, so
// moving control_ above them in the class would hand it unbuilt objects. The bridge is passed
// twice, once as events and once as clipboard.
FormulapadObject::FormulapadObject()
    : bridge_(std::make_unique<Bridge>(*this)), control_(*bridge_, *bridge_, &messages_, &caret_) {}

FormulapadObject::~FormulapadObject() {
    // The palette outlives its targets: it must not aim at a control that is going, nor tell it that the
    // palette closed with the control's window.
    CToolsDialog& palette = SharedToolsPalette();
    // A palette aimed at another control is left as it is; only a target that is this object's own
    // bridge is withdrawn.
    if (palette.GetTarget() == bridge_.get()) palette.SetTarget(nullptr);
    // Called in the body, while all members still live: the window reaches the object through
    // bridge_, and its destroy event runs OnWindowDestroyed, which uses control_.
    Deactivate();
}

// Members that are more than one call of the facade.

HRESULT FormulapadObject::GetOptimalSize(std::int32_t* width, std::int32_t* height) {
    // One call supplies both figures, so width and height belong to the same state of the formula.
    // The out pointers are written unchecked and must not be null.
    Extent size = control_.GetOptimalSize();
    *width = size.width;
    *height = size.height;
    return S_OK;
}

HRESULT FormulapadObject::SetGridData(std::int32_t x, std::int32_t y, std::int32_t step_x,
                                      std::int32_t step_y, VariantBool vertical, VariantBool horizontal,
                                      std::int32_t colour) {
    // The host's flat list starts with the origin, while GridData starts with the flags and steps.
    // Naming the fields keeps these like-typed integers from changing places: x = 5 and step_x =
    // 20 arrive as origin_x 5 and step_x 20.
    control_.SetGridData({.vertical = Plain(vertical),
                          .horizontal = Plain(horizontal),
                          .step_x = step_x,
                          .step_y = step_y,
                          .origin_x = x,
                          .origin_y = y,
                          .colour = static_cast<Colour>(colour)});
    return S_OK;
}

// This and GetOptimalWidth each ask the facade anew and drop the other figure, so a host that
// needs both gets them more cheaply, and as a matching pair, from GetOptimalSize.
HRESULT FormulapadObject::GetOptimalHeight(std::int32_t* height) {
    *height = control_.GetOptimalSize().height;
    return S_OK;
}

HRESULT FormulapadObject::GetOptimalWidth(std::int32_t* width) {
    *width = control_.GetOptimalSize().width;
    return S_OK;
}

// Properties.

HRESULT FormulapadObject::put_LexemText(const std::string& text) {
    // A refused text becomes a failed call, because neither a property put nor the SetLexemText
    // method has a result to carry false. SetOvlanText, which does, reports a refusal as
    // VARIANT_FALSE with S_OK.
    return control_.SetLexemText(text) ? S_OK : com::E_INVALIDARG;
}

HRESULT FormulapadObject::get_StockBackColor(std::uint32_t* colour) {
    *colour = stock_back_colour_;
    return S_OK;
}

HRESULT FormulapadObject::put_StockBackColor(std::uint32_t colour) {
    // Kept in this object alone. The window paints with the facade's BackColor, which is a
    // separate value, and Save hands the bag only to the facade, so this colour is not among the
    // saved properties.
    stock_back_colour_ = colour;
    return S_OK;
}

HRESULT FormulapadObject::get_hWND(com::Handle* window) {
    *window = window_.handle();
    return S_OK;
}

// In-place activation.

HRESULT FormulapadObject::Activate(wxWindow* parent, const wxRect& rect, int id) {
    // A second activation fails and leaves the present window as it was; the host has to call
    // Deactivate before it can activate under another parent.
    if (window_.get() != nullptr || parent == nullptr) return com::E_UNEXPECTED;
    // As a wxWidgets child, the window belongs to its parent, which deletes it when it goes
    // itself. The object therefore keeps a plain pointer and must learn of the deletion from the
    // destroy event.
    formulapad_window_ = new FormulapadWindow(parent, *bridge_, id, rect.GetPosition(), rect.GetSize());
    // Covers the case where the host destroys the parent without calling Deactivate first: the
    // handler still clears the pointer and the view, and later calls find a control without a
    // window.
    formulapad_window_->Bind(wxEVT_DESTROY, &FormulapadObject::OnWindowDestroyed, this);
    window_.attach(formulapad_window_);
    // Last, because from here on the facade may ask for a repaint or a size, and the bridge
    // answers from formulapad_window_.
    control_.SetView(bridge_.get());
    return S_OK;
}

HRESULT FormulapadObject::Move(const wxRect& rect) { return window_.move(rect); }

HRESULT FormulapadObject::Deactivate() {
    // Does not clear formulapad_window_ or the view itself; the destroy event does that, so both
    // ways of losing the window share one cleanup. The destructor calls this even for a control
    // that was never activated.
    window_.destroy();
    return S_OK;
}

void FormulapadObject::OnWindowDestroyed(wxWindowDestroyEvent& event) {
    // A child's destruction reaches here too; only the control's own window counts.
    if (event.GetEventObject() == formulapad_window_) {
        // The view goes first: with the pointer already null, a repaint asked for through the view
        // would dereference it.
        control_.SetView(nullptr);
        formulapad_window_ = nullptr;
    }
    // Lets wxWidgets go on to its other handlers for this event.
    event.Skip();
}

// Saved properties.

namespace {

// The facade's store over a host's property bag; values of another type read as absent.
class BagStore final : public FormulapadPropertyStore {
  public:
    // Borrows the bag without taking a reference, which is enough because a store lives only for
    // one Load or Save call.
    explicit BagStore(IPropertyBag& bag) : bag_(bag) {}

    std::optional<std::string> ReadText(const std::string& name) override {
        com::Variant value;
        if (com::failed(bag_.Read(name, &value))) return std::nullopt;
        const std::string* text = value.as<std::string>();
        // The pointer refers into the local variant, so the text is copied out before the variant
        // is destroyed.
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
    std::optional<std::int32_t> ReadNumber(const std::string& name) override {
        com::Variant value;
        std::int32_t number = 0;
        // The conversion runs only after a successful read. Either failure gives nullopt, so the
        // facade can tell an absent number from a stored 0.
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

// For a new control with nothing saved, a host calls this in place of Load.
HRESULT FormulapadObject::InitNew() {
    control_.ResetState();
    return S_OK;
}

HRESULT FormulapadObject::Load(IPropertyBag* bag) {
    if (bag == nullptr) return com::E_POINTER;
    BagStore store(*bag);
    // The facade decides what an absent or unreadable property means, so the load reports S_OK
    // even from an empty bag.
    control_.Load(store);
    return S_OK;
}

HRESULT FormulapadObject::Save(IPropertyBag* bag, bool clear_dirty) {
    if (bag == nullptr) return com::E_POINTER;
    BagStore store(*bag);
    control_.Save(store);
    // Cleared only after the facade has written its properties, and only on request: a host that
    // saves a copy passes false, and the control still counts as modified.
    if (clear_dirty) control_.SetModified(false);
    return S_OK;
}

// The dispatch interface and the events.

namespace {

using O = FormulapadObject;
using C = CFormulapadCtrl;
using Bool = com::VariantBool;
using Text = std::string;
using Colour32 = std::uint32_t;
using I2 = std::int16_t;
using I4 = std::int32_t;
namespace m = ids::member;

// Each row joins an id and a name to an adapter whose template arguments give the automation
// types. For Locked, a put of VARIANT_TRUE enters Run as VariantBool, Plain turns it into true,
// and SetLocked gets a bool; a get turns the bool back. A Text* argument is an out text that Plain
// passes on as a reference. The types must suit the facade's signature, and one id may stand in
// several rows, as ColorAggregativeSymbol does under two names.
const com::MemberInfo formulapad_members[] = {
    com::property<&O::Answer<&C::GetBackColor, Colour32>, &O::Run<&C::SetBackColor, Colour32>>(m::BackColor,
                                                                                               "BackColor"),
    com::property<&O::Answer<&C::GetLocked, Bool>, &O::Run<&C::SetLocked, Bool>>(m::Locked, "Locked"),
    com::property<&O::Answer<&C::GetScrollingLocked, Bool>, &O::Run<&C::SetScrollingLocked, Bool>>(
        m::ScrollingLocked, "ScrollingLocked"),
    com::property<&O::Answer<&C::GetEliminateBrackets, Bool>, &O::Run<&C::SetEliminateBrackets, Bool>>(
        m::EliminateBrackets, "EliminateBrackets"),
    com::method_returning<&O::Answer<&C::GetLexemText, Text>>(m::GetLexemText, "GetLexemText"),
    com::method<&O::put_LexemText>(m::SetLexemText, "SetLexemText"),
    com::method_returning<&O::Answer<&C::GetState, I2>>(m::GetState, "GetState"),
    com::method<&O::Run<&C::SetState, I2>>(m::SetState, "SetState"),
    com::method<&O::Run<&C::UseEditor>>(m::UseEditor, "UseEditor"),
    com::method_returning<&O::Answer<&C::Copy, Bool>>(m::Copy, "Copy"),
    com::method_returning<&O::Answer<&C::Paste, Bool>>(m::Paste, "Paste"),
    com::method<&O::Run<&C::Clear>>(m::Clear, "Clear"),
    com::method_returning<&O::Answer<&C::DeleteSelection, Bool>>(m::DeleteSelection, "DeleteSelection"),
    com::method_returning<&O::Answer<&C::Cut, Bool>>(m::Cut, "Cut"),
    com::method_returning<&O::Answer<&C::CreateToolsDialog, Bool>>(m::CreateToolsDialog, "CreateToolsDialog"),
    com::method<&O::Run<&C::DestroyToolsDialog>>(m::DestroyToolsDialog, "DestroyToolsDialog"),
    com::method_returning<&O::Answer<&C::GetMathMLText, Text>>(m::GetMathMLText, "GetMathMLText"),
    com::method_returning<&O::Answer<&C::GetOvlanText, Text>>(m::GetOvlanText, "GetOvlanText"),
    com::method_returning<&O::Answer<&C::SetOvlanText, Bool, const Text&>>(m::SetOvlanText, "SetOvlanText"),
    com::method<&O::Run<&C::UseViewer>>(m::UseViewer, "UseViewer"),
    com::method<&O::Run<&C::SetOperationResult, Bool, const Text&>>(m::SetOperationResult,
                                                                    "SetOperationResult"),
    com::method<&O::Run<&C::SetDefultFontSize, I4, I4>>(m::SetDefultFontSize, "SetDefultFontSize"),
    com::method_returning<&O::Answer<&C::GetDefaulFontWidth, I4>>(m::GetDefaulFontWidth,
                                                                  "GetDefaulFontWidth"),
    com::method_returning<&O::Answer<&C::GetDefaultFontHeight, I4>>(m::GetDefaultFontHeight,
                                                                    "GetDefaultFontHeight"),
    com::method<&O::Run<&C::SetTopLeftPosition, I4, I4>>(m::SetTopLeftPosition, "SetTopLeftPosition"),
    com::method<&O::GetOptimalSize>(m::GetOptimalSize, "GetOptimalSize"),
    com::method_returning<&O::Answer<&C::Undo, Bool>>(m::Undo, "Undo"),
    com::method_returning<&O::Answer<&C::CanUndo, Bool>>(m::CanUndo, "CanUndo"),
    com::method_returning<&O::Answer<&C::Redo, Bool>>(m::Redo, "Redo"),
    com::method_returning<&O::Answer<&C::CanRedo, Bool>>(m::CanRedo, "CanRedo"),
    com::method_returning<&O::Answer<&C::AddLexem, Bool, I4>>(m::AddLexem, "AddLexem"),
    com::method<&O::SetGridData>(m::SetGridData, "SetGridData"),
    com::method_returning<&O::Answer<&C::AddTool, Bool, I4>>(m::AddTool, "AddTool"),
    com::method_returning<&O::Answer<&C::AddToolsGroup, Bool, I4>>(m::AddToolsGroup, "AddToolsGroup"),
    com::method_returning<&O::Answer<&C::IsFormulaValid, Bool>>(m::IsFormulaValid, "IsFormulaValid"),
    com::method<&O::Run<&C::RemoveAllTools>>(m::RemoveAllTools, "RemoveAllTools"),
    com::method<&O::Run<&C::SetLanguge, I4>>(m::SetLanguge, "SetLanguge"),
    com::method_returning<&O::Answer<&C::GetLanguage, I4>>(m::GetLanguage, "GetLanguage"),
    com::method_returning<&O::Answer<&C::SetSchoolClass, Bool, I4>>(m::SetSchoolClass, "SetSchoolClass"),
    com::method_returning<&O::Answer<&C::GetSelectedLexemText, Bool, Text*>>(m::GetSelectedLexemText,
                                                                             "GetSelectedLexemText"),
    com::method_returning<&O::Answer<&C::GetValidOvlanText, Bool, Text*>>(m::GetValidOvlanText,
                                                                          "GetValidOvlanText"),
    com::method_returning<&O::Answer<&C::CopyAll, Bool>>(m::CopyAll, "CopyAll"),
    com::method_returning<&O::Answer<&C::CutAll, Bool>>(m::CutAll, "CutAll"),
    com::method_returning<&O::Answer<&C::PasteAll, Bool, Text*>>(m::PasteAll, "PasteAll"),
    com::method_returning<&O::Answer<&C::UseTransformer, Bool>>(m::UseTransformer, "UseTransformer"),
    com::method_returning<&O::Answer<&C::CheckGraphicFormulaValid, I4, I4>>(m::IsGraficFormulaValid,
                                                                            "IsGraficFormulaValid"),
    com::method_returning<&O::Answer<&C::SetLexemOperationResult, Bool, Bool, const Text&>>(
        m::SetLexemOperationResult, "SetLexemOperationResult"),
    com::property<&O::Answer<&C::GetLexemText, Text>, &O::put_LexemText>(m::LexemText, "LexemText"),
    com::property<&O::Answer<&C::GetState, I2>, &O::Run<&C::SetState, I2>>(m::State, "State"),
    com::method_returning<&O::Answer<&C::SetMathMLText, Bool, const Text&>>(m::SetMathMLText,
                                                                            "SetMathMLText"),
    com::property<&O::Answer<&C::GetShowAggregativeSymbol, Bool>,
                  &O::Run<&C::SetShowAggregativeSymbol, Bool>>(m::ShowAggregativeSymbol,
                                                               "ShowAggregativeSymbol"),
    com::property<&O::Answer<&C::GetColorAggregativeSymbol, Colour32>,
                  &O::Run<&C::SetColorAggregativeSymbol, Colour32>>(m::ColorAggregativeSymbol,
                                                                    "ColorAggregativeSymbol"),
    // The name some hosts look the colour up by.
    com::property<&O::Answer<&C::GetColorAggregativeSymbol, Colour32>,
                  &O::Run<&C::SetColorAggregativeSymbol, Colour32>>(m::ColorAggregativeSymbol,
                                                                    "ColorAggregativeSystem"),
    com::method_returning<&O::GetOptimalHeight>(m::GetOptimalHeight, "GetOptimalHeight"),
    com::method_returning<&O::GetOptimalWidth>(m::GetOptimalWidth, "GetOptimalWidth"),
    com::method_returning<&O::Answer<&C::CheckGraphicFormulaValid, I4, I4>>(m::CheckGraphicFormulaValid,
                                                                            "CheckGraphicFormulaValid"),
    com::method<&O::Run<&C::AboutBox>>(com::dispid::about_box, "AboutBox"),
    com::property<&O::Answer<&C::GetCaption, Text>, &O::Run<&C::SetCaption, const Text&>>(
        com::dispid::caption, "Caption"),
    com::property<&O::Answer<&C::GetBorderStyle, I2>, &O::Run<&C::SetBorderStyle, I2>>(
        com::dispid::border_style, "BorderStyle"),
    com::property<&O::Answer<&C::GetAppearance, I2>, &O::Run<&C::SetAppearance, I2>>(com::dispid::appearance,
                                                                                     "Appearance"),
    com::property<&O::get_StockBackColor, &O::put_StockBackColor>(com::dispid::back_color, "StockBackColor"),
    com::readonly_property<&O::get_hWND>(com::dispid::hwnd, "hWND"),
};

namespace e = ids::event;

// Each row declares the arguments that the bridge passes to Fire for the same id, in the same
// order; OperationRClick, for instance, carries the code and then the data. A change to an event
// has to be made in both places.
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

// Stands at the end because it points to both tables, which are local to this file. It is the
// single entry that ties the class id and names to the members, the events and the function that
// creates an object.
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
