/*
 * Keeps a copy of the control's optimal size in each formula item, so that the layout can measure
 * formulas without asking their controls.
 */
#include "condition_items.h"

CConditionFormulaItem::CConditionFormulaItem(ConditionFormulaFactory& factory, int child_id)
    : control_(factory.CreateFormula(child_id)) {
    control_->UseViewer();
}

void CConditionFormulaItem::UpdateLexemText() { lexem_text_ = control_->GetLexemText(); }

void CConditionFormulaItem::SetLexemText(const std::string& text, bool keep) {
    control_->SetLexemText(text);
    // New text can change the formula's size, so the stored width and height are refreshed at
    // once.
    ReadOptimalSize();
    if (keep) UpdateLexemText();
}

void CConditionFormulaItem::RestoreLexemText() { control_->SetLexemText(lexem_text_); }

void CConditionFormulaItem::ReadOptimalSize() {
    ItemSize size = control_->GetOptimalSize();
    width = size.width;
    height = size.height;
}

bool IsSpaceWord(const std::string& text) { return text == " " || text == "  " || text == "\n"; }

bool IsBreakWord(const std::string& text) { return text == "." || text == "," || text == ":"; }
