// The editor's cursor: the path from the formula root to the element at which the caret stands, the
// caret, and the editing done at the cursor (typing, re-reading typed characters, Backspace, Delete).
#pragma once

#include <memory>

#include "caret_sink.h"
#include "cursor_path.h"
#include "row_selection.h"

namespace formulapad {

class CLexCursor : public CCursorPath {
public:
    // The selection is the editor's; the caret sink may be null (no caret shown anywhere).
    CLexCursor(FormulaContext& core, CRowSelection& selection, CaretSink* caret)
        : core_(core), selection_(selection), caret_(caret) {}

    void ShowCaret();
    void HideCaret();
    bool CaretShown() const { return caret_shown_; }
    // Places the caret: inside an empty row's placeholder, otherwise behind the element on top.
    void UpdateCaret();
    // A cursor on the same root with an empty path and the caret shown.
    std::unique_ptr<CLexCursor> Clone() const;

    // Types a character at the cursor; answers whether the formula changed.
    bool InsertChar(char c);
    // Re-reads the run of characters and numbers around the node (the position of the innermost
    // argument row when none is given) into proper elements, and puts the cursor back where it was.
    void Retokenize();
    void Retokenize(CRow::Node node);
    void Backspace();
    // The Delete key passes true: a template after the cursor is then selected before it is deleted.
    void Delete(bool forward);

    FormulaContext& Core() const { return core_; }
    CRowSelection& Selection() const { return selection_; }

private:
    // The flat index, within the argument row at path index `row_index`, of the cursor's position there
    // (counting into a number the cursor stands in); -1 when it cannot be told.
    int FlatPosition(int row_index) const;
    // Re-reads the run around the node of the argument row at path index `row_index`.
    void RetokenizeAt(int row_index, CRow::Node node);
    // Deletes a shown selection and puts the cursor where it was; false when nothing was selected.
    bool DeleteSelection();
    // Joins the line to the one before it; the caret goes where they meet.
    void JoinWithPreviousLine(CLineRow& line);
    // Places the cursor in the row at path index `row_index` on the flat index, else at the row's end.
    void PlaceInRow(int row_index, int flat_index);

    FormulaContext& core_;
    CRowSelection& selection_;
    CaretSink* caret_;
    bool caret_shown_ = true;
};

}  // namespace formulapad
