/*
 * Keeps the path from the formula root to the caret as a stack of entries and steps it with move
 * commands. The elements do the navigating: Reset and Move hand them the path, and Push, SetPos
 * and SetPart record where they put the caret. Lookups walk from an inner entry toward the root
 * and answer an index counted from 1, or 0 for none, which RowAt turns into a row.
 */
#include "cursor_path.h"

#include "lexem_predicates.h"

namespace formulapad {

bool CCursorPath::Push(CLexem* element) {
    if (Depth() >= kCapacity) return false;
    entries_.push_back({element});
    return true;
}

void CCursorPath::SetPos(CRow::Node node) {
    entries_.back().node = node;
    entries_.back().has_node = true;
}

void CCursorPath::SetPart(int part) { entries_.back().part = part; }

void CCursorPath::Pop() {
    if (!entries_.empty()) entries_.pop_back();
}

void CCursorPath::PopToDepth(int depth) {
    if (depth >= 0 && depth < Depth()) entries_.resize(size_t(depth));
}

void CCursorPath::PopTo(const CLexem* element) {
    while (!entries_.empty() && entries_.back().element != element) entries_.pop_back();
}

template <typename Test>
int CCursorPath::Innermost(int from, Test test) const {
    // With from under 1 the top entry itself is skipped: on a path of 5 the search tests 4, 3, 2,
    // 1, while a from of 5 or 9 starts at 5.
    int index = from < 1 ? Depth() - 1 : std::min(from, Depth());
    for (; index >= 1; --index) {
        if (test(*At(index).element)) return index;
    }
    return 0;
}

int CCursorPath::InnermostRowIndex(int from) const {
    return Innermost(from, [](const CLexem& element) { return element.Kind() == kRowKind; });
}

int CCursorPath::InnermostEditableRowIndex(int from) const {
    return Innermost(from, [](const CLexem& element) {
        auto* row = dynamic_cast<const CRow*>(&element);
        return row != nullptr && row->RowType() == 2 && element.Kind() == kRowKind;
    });
}

int CCursorPath::InnermostAggregateIndex(int from) const {
    return Innermost(from, [](const CLexem& element) { return IsAggregate(element); });
}

CRow* CCursorPath::RowAt(int index, CRow::Node* position) const {
    // Index 0, the answer for no match, has to stop here, since At(0) would read before the first
    // entry.
    if (index < 1 || !At(index).has_node) return nullptr;
    if (position) *position = At(index).node;
    return static_cast<CRow*>(At(index).element);
}

CRow* CCursorPath::InnermostRow(CRow::Node* position) const { return RowAt(InnermostRowIndex(), position); }

CRow* CCursorPath::InnermostEditableRow(CRow::Node* position) const {
    return RowAt(InnermostEditableRowIndex(), position);
}

void CCursorPath::Reset(CLexem* root, int command) {
    entries_.clear();
    root_ = root;
    if (root_ == nullptr) return;
    int status = 0;
    root_->CursorCommand(*this, command, status);
}

int CCursorPath::Move(int command) {
    if (Empty()) {
        Reset(root_, command);
        return 1;
    }
    int status = 0;
    // The top element taking the move answers 1. When an outer one takes it after the pops, the
    // answer is 0.
    if (TopElement()->MoveCursor(*this, command, status)) return 1;
    for (Pop(); !Empty(); ) {
        if (TopElement()->MoveCursor(*this, command, status)) return 0;
        Pop();
    }
    // Nothing took the move: Left stays at the start, every other move ends at the end of the formula.
    Reset(root_, command == kMoveLeft ? kMoveRight : kMoveLeft);
    return 0;
}

}  // namespace formulapad
