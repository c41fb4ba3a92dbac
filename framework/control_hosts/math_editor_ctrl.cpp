#include "math_editor_ctrl.h"

#include "control_ids.h"
#include "dispatch_call.h"

using namespace control_hosts;
namespace member = formulapad::member;

namespace {

com::Variant method(const CMathEditorCtrl& editor, com::DispId id,
                    std::initializer_list<com::Variant> args = {}) {
    return call_member(editor.GetControl(), id, com::Method, args);
}
com::Variant get(const CMathEditorCtrl& editor, com::DispId id) {
    return call_member(editor.GetControl(), id, com::PropertyGet);
}
void put(const CMathEditorCtrl& editor, com::DispId id, com::Variant value) {
    call_member(editor.GetControl(), id, com::PropertyPut, {std::move(value)});
}

}  // namespace

bool CMathEditorCtrl::Create(com::ClassLoader& loader, wxWindow* parent, const wxRect& rect, int child_id) {
    return CreateControl(loader, formulapad::clsid, parent, rect, child_id);
}

std::uint32_t CMathEditorCtrl::GetBackColor() const {
    return read_colour(get(*this, member::back_color), member::back_color);
}
void CMathEditorCtrl::SetBackColor(std::uint32_t colour) { put(*this, member::back_color, colour); }
bool CMathEditorCtrl::GetLocked() const { return read_bool(get(*this, member::locked), member::locked); }
void CMathEditorCtrl::SetLocked(bool locked) { put(*this, member::locked, to_variant_bool(locked)); }
bool CMathEditorCtrl::GetEliminateBrackets() const {
    return read_bool(get(*this, member::eliminate_brackets), member::eliminate_brackets);
}
void CMathEditorCtrl::SetEliminateBrackets(bool eliminate) {
    put(*this, member::eliminate_brackets, to_variant_bool(eliminate));
}
bool CMathEditorCtrl::GetShowAggregativeSymbol() const {
    return read_bool(get(*this, member::show_aggregative_symbol), member::show_aggregative_symbol);
}
void CMathEditorCtrl::SetShowAggregativeSymbol(bool show) {
    put(*this, member::show_aggregative_symbol, to_variant_bool(show));
}

void CMathEditorCtrl::UseEditor() { method(*this, member::use_editor); }
void CMathEditorCtrl::UseViewer() { method(*this, member::use_viewer); }
bool CMathEditorCtrl::UseTransformer() {
    return read_bool(method(*this, member::use_transformer), member::use_transformer);
}
bool CMathEditorCtrl::Paste() { return read_bool(method(*this, member::paste), member::paste); }
bool CMathEditorCtrl::CopyAll() { return read_bool(method(*this, member::copy_all), member::copy_all); }
void CMathEditorCtrl::Clear() { method(*this, member::clear); }
bool CMathEditorCtrl::CreateToolsDialog() {
    return read_bool(method(*this, member::create_tools_dialog), member::create_tools_dialog);
}
void CMathEditorCtrl::DestroyToolsDialog() { method(*this, member::destroy_tools_dialog); }

std::string CMathEditorCtrl::GetMathMLText() const {
    return read_text(method(*this, member::get_mathml_text), member::get_mathml_text);
}
bool CMathEditorCtrl::SetMathMLText(const std::string& mathml) {
    return read_bool(method(*this, member::set_mathml_text, {mathml}), member::set_mathml_text);
}
std::string CMathEditorCtrl::GetOvlanText() const {
    return read_text(method(*this, member::get_ovlan_text), member::get_ovlan_text);
}
bool CMathEditorCtrl::SetOvlanText(const std::string& engine_text) {
    return read_bool(method(*this, member::set_ovlan_text, {engine_text}), member::set_ovlan_text);
}
std::string CMathEditorCtrl::GetLexemText() const {
    return read_text(get(*this, member::lexem_text), member::lexem_text);
}
void CMathEditorCtrl::SetLexemText(std::string lexeme_text) {
    put(*this, member::lexem_text, std::move(lexeme_text));
}
bool CMathEditorCtrl::GetSelectedLexemText(std::string& text) const {
    com::Variant selected;
    bool found = read_bool(method(*this, member::get_selected_lexem_text, {com::Variant::ref(selected)}),
                           member::get_selected_lexem_text);
    text = selected.type() == com::VarType::Empty ? std::string()
                                                  : read_text(selected, member::get_selected_lexem_text);
    return found;
}
void CMathEditorCtrl::SetOperationResult(bool successful, const std::string& data) {
    method(*this, member::set_operation_result, {to_variant_bool(successful), data});
}

void CMathEditorCtrl::GetOptimalSize(std::int32_t* width, std::int32_t* height) const {
    com::Variant cx, cy;
    method(*this, member::get_optimal_size, {com::Variant::ref(cx), com::Variant::ref(cy)});
    std::int32_t read_width = read_long(cx, member::get_optimal_size);
    std::int32_t read_height = read_long(cy, member::get_optimal_size);
    if (width != nullptr) *width = read_width;
    if (height != nullptr) *height = read_height;
}
void CMathEditorCtrl::SetGridData(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy,
                                  bool show_vertical, bool show_horizontal, std::int32_t colour) {
    method(*this, member::set_grid_data,
           {x, y, dx, dy, to_variant_bool(show_vertical), to_variant_bool(show_horizontal), colour});
}

bool CMathEditorCtrl::Undo() { return read_bool(method(*this, member::undo), member::undo); }
bool CMathEditorCtrl::CanUndo() const { return read_bool(method(*this, member::can_undo), member::can_undo); }
bool CMathEditorCtrl::Redo() { return read_bool(method(*this, member::redo), member::redo); }
bool CMathEditorCtrl::CanRedo() const { return read_bool(method(*this, member::can_redo), member::can_redo); }

bool CMathEditorCtrl::IsFormulaValid() const {
    return read_bool(method(*this, member::is_formula_valid), member::is_formula_valid);
}
std::int32_t CMathEditorCtrl::IsGraficFormulaValid(std::int32_t check_flags) const {
    return read_long(method(*this, member::is_grafic_formula_valid, {check_flags}),
                     member::is_grafic_formula_valid);
}
std::int32_t CMathEditorCtrl::CheckGraphicFormulaValid(std::int32_t check_flags) const {
    return read_long(method(*this, member::check_graphic_formula_valid, {check_flags}),
                     member::check_graphic_formula_valid);
}
void CMathEditorCtrl::SetLanguge(std::int32_t language) { method(*this, member::set_language, {language}); }
bool CMathEditorCtrl::SetSchoolClass(std::int32_t grade) {
    return read_bool(method(*this, member::set_school_class, {grade}), member::set_school_class);
}
