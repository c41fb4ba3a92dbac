// A formula window that keeps its MathML and does nothing else, for benchmarks and fuzz targets that lay
// out conditions without a display.
#pragma once

#include <memory>
#include <string>

#include "condition_formula.h"

class SilentFormula : public ConditionFormula {
  public:
    void UseViewer() override {}
    void UseEditor() override {}
    bool SetMathMLText(const std::string& text) override {
        mathml_ = text;
        return true;
    }
    std::string GetMathMLText() const override { return mathml_; }
    std::string GetLexemText() const override { return {}; }
    void SetLexemText(const std::string&) override {}
    ItemSize GetOptimalSize() const override { return {60, 28}; }
    void SetBackColor(ColourRef) override {}
    void ShowAggregativeSymbol(bool) override {}
    void SetGridData(const FormulaGrid&) override {}
    void Place(const ItemRect& rect) override { placed_ = rect; }
    void SetChangeHandler(FormulaChangeHandler*) override {}

  private:
    std::string mathml_;
    ItemRect placed_;
};

class SilentFormulaFactory : public ConditionFormulaFactory {
  public:
    std::unique_ptr<ConditionFormula> CreateFormula(int) override {
        return std::make_unique<SilentFormula>();
    }
};

// Seven pixels a byte, 16 high.
class FixedMetrics : public TextMetrics {
  public:
    ItemSize TextExtent(const std::string_view& text) override {
        return {static_cast<std::int32_t>(7 * text.size()), 16};
    }
};
