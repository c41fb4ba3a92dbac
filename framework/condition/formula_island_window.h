// The window a condition shows a formula in until the formula editor's host takes its place: it keeps the
// formula's MathML island intact and draws the island's text in a frame. It cannot edit the formula nor
// read lexeme text, so it never reports a change.
#pragma once

#include <wx/window.h>

#include <string>

#include "condition_formula.h"

class FormulaIslandWindow : public wxWindow, public ConditionFormula {
  public:
    FormulaIslandWindow(wxWindow* parent, int child_id);

    void UseViewer() override {}
    void UseEditor() override {}
    bool SetMathMLText(const std::string& mathml) override;
    std::string GetMathMLText() const override { return mathml_; }
    std::string GetLexemText() const override { return {}; }
    // Only the empty text, which empties the formula, can be read here.
    void SetLexemText(const std::string& text) override;
    ItemSize GetOptimalSize() const override;
    void SetBackColor(ColourRef colour) override;
    void ShowAggregativeSymbol(bool) override {}
    void SetGridData(const FormulaGrid&) override {}
    void Place(const ItemRect& rect) override;
    void SetChangeHandler(FormulaChangeHandler*) override {}

    // The text of the island's elements, as it is drawn.
    const wxString& shown_text() const { return shown_; }

  private:
    void OnPaint(wxPaintEvent& event);

    std::string mathml_;
    wxString shown_;
};
