/*
 * Passes a condition's formula calls to the formula editor control and its change events back to
 * the condition. Calls that read or alter the formula go through guarded, which absorbs a
 * DispatchError; Place works on the control's window directly. SetChangeHandler connects events_
 * to editor_, and each change then returns through FormulaChanged to handler_, which is not owned
 * and must outlive the connection.
 */
#include "editor_formula.h"

#include <type_traits>

#include "dispatch_call.h"

namespace {

// Where a new formula's window starts before the layout places it.
const wxRect kFirstPlace(10, 10, 90, 90);

// Runs a call on the control; a refused call gives an empty result.
template <class Call>
auto guarded(Call call) {
    using Result = std::invoke_result_t<Call>;
    try {
        return call();
    } catch (const control_hosts::DispatchError&) {
        // A refused call that returns a value yields false, an empty string or a value-initialised
        // ItemSize; other exceptions pass through.
        if constexpr (!std::is_void_v<Result>) return Result();
    }
}

}  // namespace

std::unique_ptr<EditorFormula> EditorFormula::Create(com::ClassLoader& controls, wxWindow* parent,
                                                     int child_id) {
    std::unique_ptr<EditorFormula> formula(new EditorFormula);
    // On failure the unique_ptr runs the destructor, so Unadvise and DestroyControl must also cope
    // with a control that was not made.
    if (!formula->editor_.Create(controls, parent, kFirstPlace, child_id)) return nullptr;
    return formula;
}

EditorFormula::~EditorFormula() {
    // The sink is disconnected while the control still exists, before its window is destroyed.
    events_.Unadvise();
    editor_.DestroyControl();
}

void EditorFormula::UseViewer() {
    guarded([&] { editor_.UseViewer(); });
}
void EditorFormula::UseEditor() {
    guarded([&] { editor_.UseEditor(); });
}
bool EditorFormula::SetMathMLText(const std::string& mathml) {
    return guarded([&] { return editor_.SetMathMLText(mathml); });
}
std::string EditorFormula::GetMathMLText() const {
    return guarded([&] { return editor_.GetMathMLText(); });
}
std::string EditorFormula::GetLexemText() const {
    return guarded([&] { return editor_.GetLexemText(); });
}
void EditorFormula::SetLexemText(const std::string& text) {
    guarded([&] { editor_.SetLexemText(text); });
}
ItemSize EditorFormula::GetOptimalSize() const {
    return guarded([&] {
        // The size is local to the call, so a refusal midway cannot leave a half-written result.
        ItemSize size;
        editor_.GetOptimalSize(&size.width, &size.height);
        return size;
    });
}
void EditorFormula::SetBackColor(ColourRef colour) {
    guarded([&] { editor_.SetBackColor(colour); });
}
void EditorFormula::ShowAggregativeSymbol(bool show) {
    guarded([&] { editor_.SetShowAggregativeSymbol(show); });
}
void EditorFormula::SetGridData(const FormulaGrid& grid) {
    guarded([&] {
        editor_.SetGridData(grid.x, grid.y, grid.dx, grid.dy, grid.vertical, grid.horizontal,
                            static_cast<std::int32_t>(grid.colour));
    });
}

void EditorFormula::Place(const ItemRect& rect) {
    editor_.MoveWindow(wxRect(rect.left, rect.top, rect.width(), rect.height()));
    if (wxWindow* window = editor_.GetWindow()) window->Refresh();
}

void EditorFormula::SetChangeHandler(FormulaChangeHandler* handler) {
    // Disconnecting first keeps a second call from adding a connection; the handler is stored
    // before Advise so that an event arriving during it already finds its receiver.
    events_.Unadvise();
    handler_ = handler;
    if (handler_ != nullptr) events_.Advise(&editor_);
}

void EditorFormula::FormulaChanged() {
    if (handler_ != nullptr) handler_->FormulaChanged();
}
