// Several parts of the operation tree picked at once in transformer mode: operands of one operation, or
// whole lines of one system or union. Gives their texts for the host and takes the host's result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "row_selection.h"
#include "templates.h"

namespace formulapad {

class CFormulaEditorCore;
class CTreeVertex;

class CRowMultySel {
  public:
    explicit CRowMultySel(CFormulaEditorCore& core) : core_(core) {}

    // Adds the vertex as a part when the rules allow it; the first part decides whether parts are lines
    // or operands.
    bool Add(const CTreeVertex* vertex);
    // Forgets every part; their highlights are cleared unless the formula may have changed under them.
    void Clear(bool clear_highlights = true);
    int Count() const { return int(parts_.size()); }
    bool OperandMode() const { return operands_; }
    const CTreeVertex* FirstPart() const { return parts_.empty() ? nullptr : parts_.front()->vertex; }
    const CTreeVertex* PartVertex(int index) const { return parts_[size_t(index)]->vertex; }
    // For lines, the vertex of the aggregate that holds them; for operands, none.
    const CTreeVertex* FirstOperandOrAggregate() const;
    bool LeadingMinusTaken() const { return leading_minus_taken_; }
    void Highlight(bool on);
    // Operands joined by their operation's sign, or lines joined by "@#".
    std::string GetLexemText() const;
    // Operands each in brackets joined by the operation's engine text; lines as "System(...)" or
    // "Union(...)". Empty when the parts have no operation to join them.
    std::string GetSelectionOvlanText() const;
    // The first part's range takes the list; the other parts and their joining signs go. A list that does
    // not fit the first part's place (see CRowSelection::Fits) changes nothing and answers false.
    bool Replace(LexList& list);

  private:
    struct Part {
        const CTreeVertex* vertex;
        CRowSelection own;
        CRowSelection joining_sign;
        Part(const CTreeVertex* v, CFormulaEditorCore* core) : vertex(v), own(core), joining_sign(core) {}
    };

    bool MayBeLine(const CTreeVertex& vertex) const;
    bool Covered(const CTreeVertex& vertex) const;
    bool AddOperand(const CTreeVertex& vertex);
    // The element that joins operand parts: the element of the first part's vertex.
    const CLexem* JoiningElement() const;

    CFormulaEditorCore& core_;
    std::vector<std::unique_ptr<Part>> parts_;
    bool operands_ = true;
    bool leading_minus_taken_ = false;
};

}  // namespace formulapad
