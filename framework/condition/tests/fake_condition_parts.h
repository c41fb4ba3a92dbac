// Text metrics and formula windows without a display: widths from a table (ten pixels a byte otherwise),
// formulas that record what their layout and editor did to them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "condition_formula.h"

class FakeMetrics : public TextMetrics {
  public:
    ItemSize TextExtent(const std::string_view& text) override {
        ++calls;
        auto known = widths.find(std::string(text));
        return {known != widths.end() ? known->second : static_cast<std::int32_t>(10 * text.size()), 16};
    }

    std::map<std::string, std::int32_t> widths;
    int calls = 0;
};

class FakeFormula : public ConditionFormula {
  public:
    explicit FakeFormula(ItemSize size, std::vector<FakeFormula*>& alive) : size_(size), alive_(alive) {
        alive_.push_back(this);
    }
    ~FakeFormula() override {
        // A connected formula would go on firing into its handler after its item is gone.
        EXPECT_EQ(handler, nullptr) << "a formula destroyed while connected";
        std::erase(alive_, this);
    }

    void UseViewer() override { editor = false; }
    void UseEditor() override { editor = true; }
    bool SetMathMLText(const std::string& text) override {
        mathml = text;
        return true;
    }
    std::string GetMathMLText() const override { return mathml; }
    std::string GetLexemText() const override { return lexem; }
    void SetLexemText(const std::string& text) override {
        lexem = text;
        mathml = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"></math>";
    }
    ItemSize GetOptimalSize() const override { return size_; }
    void SetBackColor(ColourRef colour) override { back = colour; }
    void ShowAggregativeSymbol(bool show) override { aggregate = show; }
    void SetGridData(const FormulaGrid& data) override { grid = data; }
    void Place(const ItemRect& rect) override { placed = rect; }
    void SetChangeHandler(FormulaChangeHandler* to) override { handler = to; }

    // Grows and tells its handler, as the user typing into it would.
    void Grow(ItemSize size) {
        size_ = size;
        if (handler != nullptr) handler->FormulaChanged();
    }

    bool editor = false;
    std::string mathml;
    std::string lexem;
    ColourRef back = 0;
    bool aggregate = true;
    FormulaGrid grid;
    ItemRect placed;
    FormulaChangeHandler* handler = nullptr;

  private:
    ItemSize size_;
    std::vector<FakeFormula*>& alive_;
};

class FakeFormulaFactory : public ConditionFormulaFactory {
  public:
    std::unique_ptr<ConditionFormula> CreateFormula(int child_id) override {
        child_ids.push_back(child_id);
        return std::make_unique<FakeFormula>(next_size, alive);
    }

    ItemSize next_size{50, 30};
    std::vector<int> child_ids;
    std::vector<FakeFormula*> alive;  // the formulas not yet destroyed, in order of creation
};
