// A formula of a task condition as the condition's layout and editor see it: a child window of the host
// that shows one formula and keeps its MathML island intact. The host fills it with the formula editor
// control; tests fill it with fakes.
#pragma once

#include <memory>
#include <string>

#include "condition_geometry.h"

// The background grid a formula lines up with its host's grid.
struct FormulaGrid {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    bool vertical = false;
    bool horizontal = false;
    ColourRef colour = 0;
    bool operator==(const FormulaGrid&) const = default;
};

// Receives a formula's change events while it is connected to one.
class FormulaChangeHandler {
  public:
    virtual ~FormulaChangeHandler() = default;
    virtual void FormulaChanged() = 0;
};

class ConditionFormula {
  public:
    virtual ~ConditionFormula() = default;

    virtual void UseViewer() = 0;
    virtual void UseEditor() = 0;
    // False, with the formula kept, when the MathML cannot be read.
    virtual bool SetMathMLText(const std::string& mathml) = 0;
    // The formula as one MathML "math" element.
    virtual std::string GetMathMLText() const = 0;
    virtual std::string GetLexemText() const = 0;
    virtual void SetLexemText(const std::string& text) = 0;
    // The size the whole formula needs, margins included.
    virtual ItemSize GetOptimalSize() const = 0;
    virtual void SetBackColor(ColourRef colour) = 0;
    virtual void ShowAggregativeSymbol(bool show) = 0;
    virtual void SetGridData(const FormulaGrid& grid) = 0;
    // Moves the window to the rectangle and repaints it.
    virtual void Place(const ItemRect& rect) = 0;
    // Connects the handler to the formula's change events; null disconnects. One handler at a time.
    virtual void SetChangeHandler(FormulaChangeHandler* handler) = 0;
};

// Makes formula windows in one host window.
class ConditionFormulaFactory {
  public:
    virtual ~ConditionFormulaFactory() = default;
    virtual std::unique_ptr<ConditionFormula> CreateFormula(int child_id) = 0;
};
