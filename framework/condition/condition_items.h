// The items of a task condition: words, blanks, line breaks and formulas.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "condition_formula.h"
#include "condition_geometry.h"

// A word, a blank (stored as two blanks) or a line break "\n", with the rectangle the layout gave it.
struct CConditionTextItem {
    ItemRect rect;
    std::string text;
};

// The child identifier of every formula window of a condition.
inline constexpr int kConditionFormulaId = 2000;

// A formula shown by its own window, at its optimal size.
class CConditionFormulaItem {
  public:
    // Creates the formula's window in viewer mode.
    explicit CConditionFormulaItem(ConditionFormulaFactory& factory, int child_id = kConditionFormulaId);

    ConditionFormula& control() const { return *control_; }

    // The kept copy := the control's lexeme text.
    void UpdateLexemText();
    // Sets the control's lexeme text and reads its optimal size; with keep, also keeps a copy.
    void SetLexemText(const std::string& text, bool keep);
    // Sets the control's lexeme text to the kept copy.
    void RestoreLexemText();
    const std::string& kept_lexem_text() const { return lexem_text_; }
    // The width and height := the control's optimal size.
    void ReadOptimalSize();

    std::int32_t width = 0;
    std::int32_t height = 0;
    ItemRect rect;  // where the layout placed the window

  private:
    std::unique_ptr<ConditionFormula> control_;
    std::string lexem_text_;
};

using ConditionItem = std::variant<CConditionTextItem, CConditionFormulaItem>;

// The texts the layout breaks lines at.
bool IsSpaceWord(const std::string& text);  // " ", "  " and "\n"
bool IsBreakWord(const std::string& text);  // ".", "," and ":"
