/*
 * Carries out typing and deleting at the cursor, which is a path of entries from the outside
 * inwards, each with an element and possibly a node in it. An edit finds its row on the path,
 * changes the row and then sets the path again, because entries above the row may point to
 * elements that are gone. Characters and numbers around the change are then joined to text and
 * parsed anew by RetokenizeAt. The place is carried over this as a flat index, in which a number
 * counts as its elements, so it does not depend on how the characters are grouped.
 */
#include "lex_cursor.h"

#include "characters.h"
#include "core_insertion.h"
#include "lex_reader.h"
#include "lexem_predicates.h"
#include "messages.h"

namespace formulapad {
namespace {

// Typed characters and numbers that are read again together; special atoms and operators, templates and
// the placeholder end a run.
bool InRun(const CLexem& element) {
    if (element.Kind() == kRowKind) return true;
    auto* ch = dynamic_cast<const CSymbolLexemEx*>(&element);
    return element.Kind() == kCharacterKind && ch != nullptr && !ch->Special();
}

// The number of flat positions a row holds: a nested row counts its elements.
int FlatCount(const CRow& row) {
    // A placeholder, a letter and a number of three digits make 1 + 1 + 3 = 5 when the digits are
    // the number's elements.
    int count = 0;
    for (const CLexem* element : row.Elements()) {
        auto* nested = dynamic_cast<const CRow*>(element);
        count += nested ? int(nested->Elements().size()) : 1;
    }
    return count;
}

}  // namespace

// Caret.

void CLexCursor::ShowCaret() {
    // The flag is kept even without a caret object; UpdateCaret does nothing while it is false.
    caret_shown_ = true;
    if (caret_) caret_->Show();
}

void CLexCursor::HideCaret() {
    caret_shown_ = false;
    if (caret_) caret_->Hide();
}

void CLexCursor::UpdateCaret() {
    if (!caret_shown_ || caret_ == nullptr || Empty()) return;
    const CLexem& top = *TopElement();
    const Box& box = top.GetBox();
    auto* row = dynamic_cast<const CRow*>(top.Container());
    // In a row with nothing else the caret stands inside the placeholder, 3 from its left and top;
    // for a height of 20 it is 14 high, which leaves 3 free below. Otherwise it stands at the
    // right edge of the element.
    bool inside_placeholder = top.Kind() == kPlaceholderKind && row != nullptr && row->Elements().size() < 2;
    if (inside_placeholder) {
        caret_->SetHeight(box.height - 6);
        caret_->Place(box.left + 3, box.top + 3);
    } else {
        caret_->SetHeight(box.height);
        caret_->Place(box.left + box.width, box.top);
    }
}

std::unique_ptr<CLexCursor> CLexCursor::Clone() const {
    auto clone = std::make_unique<CLexCursor>(core_, selection_, caret_);
    // The root is handed over, but not the entries of the current path.
    clone->SetRoot(Root());
    return clone;
}

// Typing.

bool CLexCursor::InsertChar(char c) {
    // Printable characters only, and none of the marks of lexeme text.
    if ((unsigned char)c < 32 || (unsigned char)c > 126 || c == '@' || c == '#' || c == '$') return false;
    // With a selection the key only resets it; the character is not inserted.
    if (selection_.HasSelection()) {
        selection_.Reset(true);
        return false;
    }
    // These keys build templates and return at once, without the retokenizing and the move right
    // below.
    switch (c) {
        case '&': return InsertRoot(*this);
        case '/': return InsertFrac(*this);
        case '^': return InsertIndex(*this, true, false);
        case '_': return InsertIndex(*this, false, true);
        case '|': return InsertBrackets(*this, CBracketTemplate::kBarsKind);
        default: break;
    }
    if ((c == '<' || c == '>') && SchoolGrade() == 7) return false;
    CRow::Node position;
    CRow* row = InnermostRow(&position);
    if (row == nullptr) return false;
    CRow::Node inserted;
    // A row that takes digits only drops anything else: nothing changed.
    if (!row->InsertAfter(position, MakeCharElement(c).release(), &inserted)) return false;
    // For row type 2 the run is gathered around the new node itself, otherwise around the node
    // where the cursor stands in the editable row.
    if (row->RowType() == 2) {
        Retokenize(inserted);
    } else {
        Retokenize();
    }
    // Retokenizing puts the cursor back at the flat index it had before the insertion, so one step
    // right brings it behind the new character.
    Move(kMoveRight);
    return true;
}

int CLexCursor::FlatPosition(int row_index) const {
    const Entry& entry = At(row_index);
    if (!entry.has_node) return -1;
    auto* row = static_cast<CRow*>(entry.element);
    int flat = row->FlatIndex(entry.node);
    if (flat < 0) return -1;
    // The cursor may stand inside a number of the row: count its elements before the position too.
    if (row_index < Depth() && At(row_index + 1).element == *entry.node && At(row_index + 1).has_node) {
        auto* nested = dynamic_cast<CRow*>(At(row_index + 1).element);
        // If the number begins at flat index 2 and the cursor is on its second element, the result
        // is 2 + 1 = 3.
        if (nested != nullptr) flat += nested->FlatIndex(At(row_index + 1).node);
    }
    return flat;
}

void CLexCursor::PlaceInRow(int row_index, int flat_index) {
    auto* row = static_cast<CRow*>(At(row_index).element);
    // The row's own entry goes too, since entering the row again puts it back on the path. If the
    // index cannot be entered, the row is entered with a left move instead.
    PopToDepth(row_index - 1);
    int status = 0;
    if (!row->EnterAt(*this, flat_index, kAtPoint)) row->CursorCommand(*this, kMoveLeft, status);
}

void CLexCursor::Retokenize() {
    // Path entries count from 1, so 0 means that there is no such row.
    int row_index = InnermostEditableRowIndex();
    if (row_index == 0 || !At(row_index).has_node) return;
    RetokenizeAt(row_index, At(row_index).node);
}

void CLexCursor::Retokenize(CRow::Node node) {
    int row_index = InnermostEditableRowIndex();
    if (row_index == 0) return;
    RetokenizeAt(row_index, node);
}

void CLexCursor::RetokenizeAt(int row_index, CRow::Node node) {
    auto* row = static_cast<CRow*>(At(row_index).element);
    // Must be taken before the elements are deleted, while the path still points to live ones.
    int flat = FlatPosition(row_index);
    if (flat < 0 || node == row->End() || !InRun(**node)) return;
    // The run is widened from the node to both sides until an element outside InRun or the edge of
    // the row stops it.
    CRow::Node first = node;
    while (first != row->Begin() && InRun(**std::prev(first))) --first;
    CRow::Node last = node;
    while (std::next(last) != row->End() && InRun(**std::next(last))) ++last;
    std::string text;
    for (CRow::Node it = first;; ++it) {
        text += (*it)->GetLexemText();
        if (it == last) break;
    }
    LexList elements;
    // Parsed before an old element is removed, so a throw from the reader leaves the row as it
    // was.
    CLexTranslator().ParseAtomRun(text, elements);
    // End() stands for the front of the row here, since Begin() has no predecessor.
    CRow::Node before = first == row->Begin() ? row->End() : std::prev(first);
    for (CRow::Node it = first, end = std::next(last); it != end;) {
        CLexem* element = *it;
        // The iterator moves on first, because removing the element takes its node out of the
        // list.
        it = std::next(it);
        row->RemoveElement(element);
        delete element;
    }
    // InsertAfter moves `before` to the new node, which keeps the parsed order.
    for (auto& element : elements) row->InsertAfter(before, element.release(), &before);
    PlaceInRow(row_index, flat);
}

// Deleting.

bool CLexCursor::DeleteSelection() {
    if (CRow* row = selection_.Row()) {
        // The position in front of the selection, worked out while its nodes still exist: a last
        // index of 5 and a count of 3 give 2.
        int flat = row->FlatIndex(selection_.Last()) - selection_.Count();
        selection_.DeleteSelected();
        int row_index = 0;
        for (int i = Depth(); i >= 1 && row_index == 0; --i) {
            if (At(i).element == row) row_index = i;
        }
        // The cursor may stand outside the row of the selection; it then starts again from the
        // root.
        if (row_index == 0) {
            Reset(Root(), kMoveLeft);
            return true;
        }
        PopToDepth(row_index - 1);
        int status = 0;
        if (flat >= 0 && row->EnterAt(*this, flat, kAtPoint)) {
            // The deletion can bring two runs together that something between them kept apart.
            Retokenize();
        } else {
            row->CursorCommand(*this, kMoveLeft, status);
        }
        return true;
    }
    if (CAggregatTemplate* aggregate = selection_.Aggregate()) {
        selection_.DeleteSelected();
        PopTo(aggregate);
        int status = 0;
        if (Empty()) {
            Reset(Root(), kMoveLeft);
        } else {
            Pop();
            aggregate->CursorCommand(*this, kMoveLeft, status);
        }
        return true;
    }
    return false;
}

void CLexCursor::JoinWithPreviousLine(CLineRow& line) {
    auto* aggregate = dynamic_cast<CAggregatTemplate*>(line.Container());
    int aggregate_index = InnermostAggregateIndex();
    if (aggregate == nullptr || aggregate_index == 0 || At(aggregate_index).element != aggregate) return;
    int line_index = aggregate->FindLine(&line);
    if (line_index < 1) return;
    CLineRow& previous = *aggregate->LineAt(line_index - 1);
    // The last flat index of the previous line, counted before the other elements arrive: 5
    // positions give 4. The cursor ends there, at the seam.
    int met = FlatCount(previous) - 1;
    std::vector<CLexem*> moved;
    line.ExtractAll(moved);
    for (CLexem* element : moved) previous.Add(element);
    aggregate->RemoveLine(&line);
    // The elements have moved to the previous line by now, so only the emptied line is deleted;
    // `line` must not be used after this.
    delete &line;
    PopToDepth(aggregate_index);
    SetPart(line_index);  // the previous line, counted from 1
    previous.EnterAt(*this, met, kAtPoint);
}

void CLexCursor::Backspace() {
    if (DeleteSelection()) return;
    int row_index = InnermostRowIndex();
    if (row_index == 0 || !At(row_index).has_node) return;
    auto* row = static_cast<CRow*>(At(row_index).element);
    CRow::Node node = At(row_index).node;
    // A template is only selected at first; the next Backspace then removes it through
    // DeleteSelection.
    if ((*node)->Kind() == kTemplateKind) {
        selection_.SetRange(row, node, node);
        return;
    }
    // A number that loses its last digit takes itself away: remember where it stood in its container.
    int container_index = InnermostRowIndex(row_index - 1);
    int container_flat = container_index ? FlatPosition(container_index) : -1;

    int status = 0;
    CRow::Node previous = row->DeleteAt(node, true, status);
    switch (status) {
        case 2:
            if (container_index == 0) {
                Reset(Root(), kMoveLeft);
                return;
            }
            // The number is gone, so the cursor goes one position before its last digit: from 3 to
            // 2.
            PlaceInRow(container_index, container_flat - 1);
            break;
        case 3: return;
        case 4: JoinWithPreviousLine(static_cast<CLineRow&>(*row)); return;
        default:
            PopToDepth(row_index);
            // End() means that nothing is left before the deleted element, and the cursor goes to
            // the start of the row.
            if (previous != row->End()) {
                SetPos(previous);
                (*previous)->CursorCommand(*this, kAtPoint, status);
            } else {
                SetPos(row->Begin());
                Move(kMoveLeft);
            }
            break;
    }
    Retokenize();
}

void CLexCursor::Delete(bool forward) {
    if (DeleteSelection()) return;
    int row_index = InnermostRowIndex();
    int editable_index = InnermostEditableRowIndex();
    if (row_index == 0 || editable_index == 0 || !At(row_index).has_node || !At(editable_index).has_node)
        return;
    auto* row = static_cast<CRow*>(At(row_index).element);
    auto* editable = static_cast<CRow*>(At(editable_index).element);
    CRow::Node target = std::next(At(row_index).node);
    CRow* target_row = row;
    int target_index = row_index;
    // At the end of a number the search goes on behind it in the editable row.
    if (target == row->End()) {
        target = std::next(At(editable_index).node);
        target_row = editable;
        target_index = editable_index;
        if (target == editable->End()) {
            // At the end of a line: the next line joins it.
            int aggregate_index = InnermostAggregateIndex();
            auto* aggregate =
                aggregate_index ? dynamic_cast<CAggregatTemplate*>(At(aggregate_index).element) : nullptr;
            auto* line = dynamic_cast<CLineRow*>(editable);
            // Lines join only if the row lies directly under the aggregate on the path; the end of
            // a row inside a template does nothing.
            if (aggregate == nullptr || editable_index != aggregate_index + 1 || line == nullptr) return;
            CLineRow* next = aggregate->LineAt(aggregate->FindLine(line) + 1);
            if (next == nullptr) return;
            std::vector<CLexem*> moved;
            next->ExtractAll(moved);
            // The elements are added behind the cursor in a line that stays, so the path needs no
            // change.
            for (CLexem* element : moved) line->Add(element);
            aggregate->RemoveLine(next);
            delete next;
            return;
        }
    }
    // A forward delete selects a template first; otherwise it is deleted at once below.
    if (forward && (*target)->Kind() == kTemplateKind) {
        selection_.SetRange(target_row, target, target);
        return;
    }
    if ((*target)->Kind() == kRowKind) {
        // For a number the cursor steps right into it and Backspace takes the digit, which also
        // covers a number that loses its last one.
        PopToDepth(target_index);
        Move(kMoveRight);
        Backspace();
        return;
    }
    PopToDepth(target_index);
    int status = 0;
    CRow::Node previous = target_row->DeleteAt(target, true, status);
    // SetPos needs a real node, so the start of the row stands in when nothing precedes the
    // target.
    if (previous == target_row->End()) previous = target_row->Begin();
    SetPos(previous);
    (*previous)->CursorCommand(*this, kAtPoint, status);
    Retokenize();
}

}  // namespace formulapad
