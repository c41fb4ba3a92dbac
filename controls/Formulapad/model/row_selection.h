// The editor's selection: a contiguous range of elements of one argument row, or of lines of one
// aggregate. Shown by highlighting; the deletion keys remove it.
#pragma once

#include <string>

#include "templates.h"

namespace formulapad {

class CCursorPath;
class CFormulaEditorCore;
class CTreeVertex;

class CRowSelection {
public:
    // The core, when given, is marked changed by every operation that changes the formula.
    explicit CRowSelection(CFormulaEditorCore* core = nullptr) : core_(core) {}

    bool HasSelection() const { return row_ != nullptr || aggregate_ != nullptr; }
    // The number of selected elements; 0 without a row range.
    int Count() const;
    // Forgets the selection, first clearing the highlights of a row range when asked.
    void Reset(bool clear_highlights);
    // Selects from one node to the other, in list order whichever is given first.
    void SetRange(CRow* row, CRow::Node a, CRow::Node b);
    void SetLineRange(CAggregatTemplate* aggregate, CLineRow* a, CLineRow* b);
    // Widens the row range to take in the node.
    void ExtendTo(CRow::Node node);
    // Widens the row range to the element, or to the one that holds it in the selected row; without a
    // range, selects the element in the innermost argument row that holds it.
    void ExtendToElement(const CLexem* element);
    // Selects the elements of the vertex and of every vertex below it, and remembers the vertex.
    void SelectVertex(const CTreeVertex* vertex);
    // For the mouse: selects between two cursor paths at the deepest argument row or aggregate they
    // share; false (and nothing selected) when they share none.
    bool SelectBetween(const CCursorPath& a, const CCursorPath& b);
    void HighlightOn() { Highlight(true); }
    void HighlightOff() { Highlight(false); }
    // The selected elements, or the selected lines separated by line breaks, as lexeme text.
    std::string GetLexemText() const;
    // The row range as engine text; empty for lines.
    std::string GetOvlanText() const;
    // Destroys the selected elements or lines and forgets the selection. An aggregate keeps one line:
    // when every line is selected, the first stays, emptied.
    void DeleteSelected();
    // Whether the elements may take the selection's place: their templates stay within the lexeme-text
    // reader's nesting bound there.
    bool Fits(const LexList& list) const;
    // Puts the elements of the list (a null entry ends a line) in place of the selection, in order,
    // and forgets the selection. Lines replace selected lines one for one; lines beyond the selected ones
    // follow them, and selected lines left over are removed. Elements that do not fit leave everything as
    // it was (the list too) and answer false.
    bool ReplaceSelection(LexList& list);
    // The same with the elements of a text; a text that does not read or fit leaves everything as it was.
    bool ReplaceByLexemText(const std::string& text);
    bool ReplaceByOvlanText(const std::string& text);

    CRow* Row() const { return row_; }
    CRow::Node First() const { return first_; }
    CRow::Node Last() const { return last_; }
    CAggregatTemplate* Aggregate() const { return aggregate_; }
    CLineRow* FirstLine() const { return first_line_; }
    CLineRow* LastLine() const { return last_line_; }
    const CTreeVertex* Vertex() const { return vertex_; }

private:
    void Highlight(bool on);
    void SelectVertexElements(const CTreeVertex& vertex);
    void ReplaceRange(LexList& list);
    void ReplaceLines(LexList& list);
    // Forgets the selection and marks the core changed.
    void Finish();

    CFormulaEditorCore* core_;

    CRow* row_ = nullptr;
    CRow::Node first_{};
    CRow::Node last_{};
    CAggregatTemplate* aggregate_ = nullptr;
    CLineRow* first_line_ = nullptr;
    CLineRow* last_line_ = nullptr;
    const CTreeVertex* vertex_ = nullptr;
};

}  // namespace formulapad
