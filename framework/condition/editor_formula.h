// A formula of a condition shown by the formula editor control: the control made in the condition's window
// through its host wrapper, its change events connected while the condition's editor asks for them.
#pragma once

#include <memory>

#include "condition_formula.h"
#include "math_editor_ctrl.h"
#include "math_editor_events.h"

class EditorFormula final : public ConditionFormula, private CMathEditorEventsHandler {
  public:
    // The control in `parent` with the child id; null when it cannot be made.
    static std::unique_ptr<EditorFormula> Create(com::ClassLoader& controls, wxWindow* parent, int child_id);
    // Disconnects and destroys the control's window.
    ~EditorFormula() override;

    wxWindow* GetWindow() const { return editor_.GetWindow(); }

    // A call the control refuses leaves the formula as it was; what is read then is empty.
    void UseViewer() override;
    void UseEditor() override;
    bool SetMathMLText(const std::string& mathml) override;
    std::string GetMathMLText() const override;
    std::string GetLexemText() const override;
    void SetLexemText(const std::string& text) override;
    ItemSize GetOptimalSize() const override;
    void SetBackColor(ColourRef colour) override;
    void ShowAggregativeSymbol(bool show) override;
    void SetGridData(const FormulaGrid& grid) override;
    void Place(const ItemRect& rect) override;
    // Connects the sink to the control with this formula as its receiver; null disconnects it and forgets
    // the handler.
    void SetChangeHandler(FormulaChangeHandler* handler) override;

  private:
    EditorFormula() = default;
    void FormulaChanged() override;

    CMathEditorCtrl editor_;
    CMathEditorEvents events_{this};
    FormulaChangeHandler* handler_ = nullptr;
};
