/*
 * Puts new elements into the formula at the cursor. The small Insert functions build a template
 * and pass it through InsertAtCursor to InsertLexem, which checks the nesting bounds and then
 * inserts directly or splits the row the cursor stands in. The element travels as a unique_ptr
 * until a row takes it over, so a refusal before that point destroys it. A true result means that
 * it was inserted and the cursor was asked to move right.
 */
#include "core_insertion.h"

#include "template_nesting.h"

namespace formulapad {
namespace {

// Takes over the extracted raw pointers and empties the vector, so that each element has one owner
// only.
LexList Owned(std::vector<CLexem*>& elements) {
    LexList list;
    for (CLexem* element : elements) list.emplace_back(element);
    elements.clear();
    return list;
}

// Splits the number (or other compound row) into its container behind the node, places the cursor on
// the element at the node and inserts there; the characters on both sides are read again.
bool InsertSplitting(CLexCursor& cursor, CRow& compound, CRow::Node node, std::unique_ptr<CLexem> element) {
    auto* container = dynamic_cast<CRow*>(compound.Container());
    // The cursor must stand in this very compound, inside the container's entry. This is checked
    // before anything is changed, so a mismatch returns false with the formula intact.
    int container_index = cursor.InnermostEditableRowIndex();
    if (container == nullptr || container_index == 0 || cursor.At(container_index).element != container ||
        !cursor.At(container_index).has_node || *cursor.At(container_index).node != &compound) {
        return false;
    }
    CRow::Node compound_node = cursor.At(container_index).node;
    // Computed while the compound still holds its characters. It adds the compound's flat position
    // and the node's position inside it, say 4 + 2 = 6, and finds the place again after the split.
    int flat = container->FlatIndex(compound_node) + compound.FlatIndex(node);
    std::vector<CLexem*> before, after;
    compound.ExtractBefore(node, before, true);
    compound.ExtractAll(after);
    LexList front = Owned(before);
    LexList back = Owned(after);
    container->InsertList(compound_node, front, false);
    container->InsertList(compound_node, back, true);
    // The compound is the anchor for both insertions above, so it can leave the container only
    // now. RemoveElement merely unlinks it, hence the delete.
    container->RemoveElement(&compound);
    delete &compound;

    // Deeper cursor entries still refer to the deleted compound. The container's own entry goes
    // too, and EnterAt builds it again at the flat position.
    cursor.PopToDepth(container_index - 1);
    if (!container->EnterAt(cursor, flat, kAtPoint)) return false;
    CRow::Node at = cursor.At(container_index).node;
    CRow::Node inserted;
    container->InsertAfter(at, element.release(), &inserted);
    cursor.Retokenize();
    // There is nothing to read again on the right when the new element is the last one.
    if (std::next(inserted) != container->End()) cursor.Retokenize(std::next(inserted));
    return true;
}

}  // namespace

bool InsertLexem(CLexCursor& cursor, CRow& row, CRow::Node node, std::unique_ptr<CLexem> element) {
    // The cursor's bound keeps typed templates shallow; the reader's bound also holds for an element
    // with templates of its own put into a row away from the cursor.
    if (cursor.Depth() >= kMaxInsertionDepth || !FitsReaderNesting(row, TemplateNesting(*element))) {
        cursor.Core().ShowMessage(kMessageTooDeep);
        return false;
    }
    if (row.RowType() == 2) {
        if (!row.InsertAfter(node, element.release())) return false;
    } else {
        // Any other row type is a compound that cannot take the element itself, so it is split
        // into its container, which has to be an argument row.
        auto* container = dynamic_cast<CArgRow*>(row.Container());
        if (container == nullptr || !InsertSplitting(cursor, row, node, std::move(element))) return false;
    }
    cursor.Move(kMoveRight);
    return true;
}

bool InsertAtCursor(CLexCursor& cursor, std::unique_ptr<CLexem> element) {
    CRow::Node node;
    CRow* row = cursor.InnermostRow(&node);
    // Without a row at the cursor nothing is inserted and the element is destroyed on return.
    return row != nullptr && InsertLexem(cursor, *row, node, std::move(element));
}

bool InsertFrac(CLexCursor& cursor) { return InsertAtCursor(cursor, std::make_unique<CFracTemplate>()); }

bool InsertRoot(CLexCursor& cursor) {
    return InsertAtCursor(cursor, std::make_unique<CRootTemplate>(kSqrRoot));
}

bool InsertIndex(CLexCursor& cursor, bool upper, bool lower) {
    auto index = std::make_unique<CIndexTemplate>();
    // Both flags are set explicitly, so the result does not depend on the template's defaults.
    index->SetUpperIndex(upper);
    index->SetLowerIndex(lower);
    return InsertAtCursor(cursor, std::move(index));
}

bool InsertBrackets(CLexCursor& cursor, int kind) {
    // Curly brackets become a range, whose content is checked as a number list. Square brackets
    // and bars keep their kind, and any other value falls back to round.
    if (kind == CBracketTemplate::kCurlyKind)
        return InsertAtCursor(cursor, std::make_unique<CRangeTemplate>());
    bool square_or_bars = kind == CBracketTemplate::kSquareKind || kind == CBracketTemplate::kBarsKind;
    int shape = square_or_bars ? kind : CBracketTemplate::kRoundKind;
    return InsertAtCursor(cursor, std::make_unique<CBracketTemplate>(shape, kind == 1));
}

}  // namespace formulapad
