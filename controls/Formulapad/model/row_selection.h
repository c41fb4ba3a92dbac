// The editor's selection: a contiguous range of elements of one argument row, or of lines of one
// aggregate. Shown by highlighting; the deletion keys remove it.
#pragma once

#include <string>

#include "templates.h"

namespace formulapad {

class CRowSelection {
public:
    bool HasSelection() const { return row_ != nullptr || aggregate_ != nullptr; }
    // The number of selected elements; 0 without a row range.
    int Count() const;
    // Forgets the selection, first clearing the highlights of a row range when asked.
    void Reset(bool clear_highlights);
    // Selects from one node to the other, in list order whichever is given first.
    void SetRange(CRow* row, CRow::Node a, CRow::Node b);
    void SetLineRange(CAggregatTemplate* aggregate, CLineRow* a, CLineRow* b);
    void HighlightOn() { Highlight(true); }
    void HighlightOff() { Highlight(false); }
    // The selected elements, or the selected lines separated by line breaks, as lexeme text.
    std::string GetLexemText() const;
    // Destroys the selected elements or lines and forgets the selection. An aggregate keeps one line:
    // when every line is selected, the first stays, emptied.
    void DeleteSelected();

    CRow* Row() const { return row_; }
    CRow::Node First() const { return first_; }
    CRow::Node Last() const { return last_; }
    CAggregatTemplate* Aggregate() const { return aggregate_; }
    CLineRow* FirstLine() const { return first_line_; }
    CLineRow* LastLine() const { return last_line_; }

private:
    void Highlight(bool on);

    CRow* row_ = nullptr;
    CRow::Node first_{};
    CRow::Node last_{};
    CAggregatTemplate* aggregate_ = nullptr;
    CLineRow* first_line_ = nullptr;
    CLineRow* last_line_ = nullptr;
};

}  // namespace formulapad
