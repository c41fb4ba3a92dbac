/*
 * Turns typed C++ calls into late-bound calls on the formula editor control. Apart from Create,
 * each wrapper passes a dispatch identifier to one of three local helpers, which differ in the
 * kind of call: method, property read or property write. The helpers ask GetControl() for the
 * target at the time of the call. Results come back as variants and pass through a read_ function
 * that gives them their C++ type. No editor state is cached here, so a getter always asks the
 * control again, and Create has to succeed before the other members are of use.
 */
#include "math_editor_ctrl.h"

#include "dispatch_call.h"
#include "formulapad_ids.h"

using namespace control_hosts;
namespace member = formulapad::ids::member;

namespace {

// Members without parameters rely on the empty default list. Some callers drop the returned
// variant; a refused call still reaches them, since it arrives as an exception and not in the
// result.
com::Variant method(const CMathEditorCtrl& editor, com::DispId id,
                    std::initializer_list<com::Variant> args = {}) {
    return call_member(editor.GetControl(), id, com::Method, args);
}
com::Variant get(const CMathEditorCtrl& editor, com::DispId id) {
    return call_member(editor.GetControl(), id, com::PropertyGet);
}
// Takes a variant by value, so a caller can hand over a number, a text or a converted flag and the
// conversion happens at the call.
void put(const CMathEditorCtrl& editor, com::DispId id, com::Variant value) {
    call_member(editor.GetControl(), id, com::PropertyPut, {std::move(value)});
}

}  // namespace

bool CMathEditorCtrl::Create(com::ClassLoader& loader, wxWindow* parent, const wxRect& rect, int child_id) {
    return CreateControl(loader, formulapad::ids::kClsid, parent, rect, child_id);
}

std::uint32_t CMathEditorCtrl::GetBackColor() const {
    // The identifier is given twice: once to select the property, once to tell read_colour which
    // member the value came from.
    return read_colour(get(*this, member::BackColor), member::BackColor);
}
void CMathEditorCtrl::SetBackColor(std::uint32_t colour) { put(*this, member::BackColor, colour); }
bool CMathEditorCtrl::GetLocked() const { return read_bool(get(*this, member::Locked), member::Locked); }
// Automation has its own boolean type, in which true is -1, so flags are converted instead of
// being passed as a C++ bool.
void CMathEditorCtrl::SetLocked(bool locked) { put(*this, member::Locked, to_variant_bool(locked)); }
bool CMathEditorCtrl::GetEliminateBrackets() const {
    return read_bool(get(*this, member::EliminateBrackets), member::EliminateBrackets);
}
void CMathEditorCtrl::SetEliminateBrackets(bool eliminate) {
    put(*this, member::EliminateBrackets, to_variant_bool(eliminate));
}
bool CMathEditorCtrl::GetShowAggregativeSymbol() const {
    return read_bool(get(*this, member::ShowAggregativeSymbol), member::ShowAggregativeSymbol);
}
void CMathEditorCtrl::SetShowAggregativeSymbol(bool show) {
    put(*this, member::ShowAggregativeSymbol, to_variant_bool(show));
}

void CMathEditorCtrl::UseEditor() { method(*this, member::UseEditor); }
void CMathEditorCtrl::UseViewer() { method(*this, member::UseViewer); }
// Unlike the two mode switches above, this one reports a result. False is the control's own
// answer; a refused call throws instead.
bool CMathEditorCtrl::UseTransformer() {
    return read_bool(method(*this, member::UseTransformer), member::UseTransformer);
}
bool CMathEditorCtrl::Paste() { return read_bool(method(*this, member::Paste), member::Paste); }
bool CMathEditorCtrl::CopyAll() { return read_bool(method(*this, member::CopyAll), member::CopyAll); }
void CMathEditorCtrl::Clear() { method(*this, member::Clear); }
bool CMathEditorCtrl::CreateToolsDialog() {
    return read_bool(method(*this, member::CreateToolsDialog), member::CreateToolsDialog);
}
void CMathEditorCtrl::DestroyToolsDialog() { method(*this, member::DestroyToolsDialog); }

std::string CMathEditorCtrl::GetMathMLText() const {
    return read_text(method(*this, member::GetMathMLText), member::GetMathMLText);
}
// A caller has to handle two kinds of failure: false returned by the control, and the exception
// for a call it refused.
bool CMathEditorCtrl::SetMathMLText(const std::string& mathml) {
    return read_bool(method(*this, member::SetMathMLText, {mathml}), member::SetMathMLText);
}
std::string CMathEditorCtrl::GetOvlanText() const {
    return read_text(method(*this, member::GetOvlanText), member::GetOvlanText);
}
bool CMathEditorCtrl::SetOvlanText(const std::string& engine_text) {
    return read_bool(method(*this, member::SetOvlanText, {engine_text}), member::SetOvlanText);
}
std::string CMathEditorCtrl::GetLexemText() const {
    return read_text(get(*this, member::LexemText), member::LexemText);
}
// A property write returns nothing, so a text the control refuses shows only as an exception, not
// as the false of SetOvlanText or SetMathMLText.
void CMathEditorCtrl::SetLexemText(std::string lexeme_text) {
    put(*this, member::LexemText, std::move(lexeme_text));
}
bool CMathEditorCtrl::GetSelectedLexemText(std::string& text) const {
    com::Variant selected;
    // The control writes the text into `selected` through the reference, while its return value
    // says whether there was a selection.
    bool found = read_bool(method(*this, member::GetSelectedLexemText, {com::Variant::ref(selected)}),
                           member::GetSelectedLexemText);
    // A variant left Empty becomes an empty string without going through read_text. `text` is
    // replaced even when the result is false, but stays as it was if the call or a conversion
    // throws.
    text = selected.type() == com::VarType::Empty ? std::string()
                                                  : read_text(selected, member::GetSelectedLexemText);
    return found;
}
void CMathEditorCtrl::SetOperationResult(bool successful, const std::string& data) {
    method(*this, member::SetOperationResult, {to_variant_bool(successful), data});
}

void CMathEditorCtrl::GetOptimalSize(std::int32_t* width, std::int32_t* height) const {
    com::Variant cx, cy;
    method(*this, member::GetOptimalSize, {com::Variant::ref(cx), com::Variant::ref(cy)});
    // Both values are converted before either output is written, so a failed conversion leaves the
    // caller's two variables untouched. Either pointer may be null when only one measure is
    // wanted.
    std::int32_t read_width = read_long(cx, member::GetOptimalSize);
    std::int32_t read_height = read_long(cy, member::GetOptimalSize);
    if (width != nullptr) *width = read_width;
    if (height != nullptr) *height = read_height;
}
void CMathEditorCtrl::SetGridData(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy,
                                  bool show_vertical, bool show_horizontal, std::int32_t colour) {
    // The four numbers share one type and so do the two flags, so a swapped pair would still
    // compile: keep this order.
    method(*this, member::SetGridData,
           {x, y, dx, dy, to_variant_bool(show_vertical), to_variant_bool(show_horizontal), colour});
}

bool CMathEditorCtrl::Undo() { return read_bool(method(*this, member::Undo), member::Undo); }
bool CMathEditorCtrl::CanUndo() const { return read_bool(method(*this, member::CanUndo), member::CanUndo); }
bool CMathEditorCtrl::Redo() { return read_bool(method(*this, member::Redo), member::Redo); }
bool CMathEditorCtrl::CanRedo() const { return read_bool(method(*this, member::CanRedo), member::CanRedo); }

bool CMathEditorCtrl::IsFormulaValid() const {
    return read_bool(method(*this, member::IsFormulaValid), member::IsFormulaValid);
}
// Hands on the control's number unchanged instead of reducing it to a bool as IsFormulaValid does;
// its meaning is left to the caller.
std::int32_t CMathEditorCtrl::IsGraficFormulaValid(std::int32_t check_flags) const {
    return read_long(method(*this, member::IsGraficFormulaValid, {check_flags}),
                     member::IsGraficFormulaValid);
}
std::int32_t CMathEditorCtrl::CheckGraphicFormulaValid(std::int32_t check_flags) const {
    return read_long(method(*this, member::CheckGraphicFormulaValid, {check_flags}),
                     member::CheckGraphicFormulaValid);
}
void CMathEditorCtrl::SetLanguge(std::int32_t language) { method(*this, member::SetLanguge, {language}); }
bool CMathEditorCtrl::SetSchoolClass(std::int32_t grade) {
    return read_bool(method(*this, member::SetSchoolClass, {grade}), member::SetSchoolClass);
}
