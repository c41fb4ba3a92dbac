// The cursor path: the chain of elements from the formula root down to the element at which the caret
// stands, each with its position (a node of a row, a part of a template, a line of an aggregate).
#pragma once

#include <vector>

#include "lex_reader.h"
#include "lexem.h"

namespace formulapad {

// How the cursor comes into an element: from its right, from its left, from below, from above, at a point.
enum CursorMove : int { kMoveLeft = 0, kMoveRight = 1, kMoveUp = 2, kMoveDown = 3, kAtPoint = 4 };

class CCursorPath {
public:
    // Room for the deepest formula the reader accepts: the root and its line, a template and one of its
    // rows per nesting level, then a number and its digit.
    static constexpr int kCapacity = 2 * (CLexTranslator::kMaxNesting + 2);

    struct Entry {
        CLexem* element = nullptr;
        CRow::Node node{};      // the position in a row
        bool has_node = false;
        int part = 0;           // the position in a template: 0 the template itself, k its part k
    };

    // Adds an entry with no position yet; refused (false, nothing changes) when the path is full.
    bool Push(CLexem* element);
    void SetPos(CRow::Node node);
    void SetPart(int part);
    void Pop();
    void PopToDepth(int depth);
    // Pops until the element is on top (or the path is empty).
    void PopTo(const CLexem* element);
    void Clear() { entries_.clear(); }

    int Depth() const { return int(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    // Entries count from 1 (the root's) to Depth() (the top).
    const Entry& At(int index) const { return entries_[index - 1]; }
    const Entry& Top() const { return entries_.back(); }
    CLexem* TopElement() const { return entries_.empty() ? nullptr : entries_.back().element; }
    CLexem* Root() const { return root_; }

    // The highest entry at or below `from` (below the top when `from` is under 1) whose element is a row,
    // an argument row, an aggregate; 0 when none.
    int InnermostRowIndex(int from = 0) const;
    int InnermostEditableRowIndex(int from = 0) const;
    int InnermostAggregateIndex(int from = 0) const;
    // The row of that entry and its position; null when there is none or it has no position.
    CRow* InnermostRow(CRow::Node* position) const;
    CRow* InnermostEditableRow(CRow::Node* position) const;

    // Starts an empty path from the root without entering it.
    void SetRoot(CLexem* root) {
        entries_.clear();
        root_ = root;
    }
    // Empties the path and enters the root with the command.
    void Reset(CLexem* root, int command);
    // Moves with a command; answers 1 when an element on the path took the move.
    int Move(int command);

private:
    template <typename Test>
    int Innermost(int from, Test test) const;
    CRow* RowAt(int index, CRow::Node* position) const;

    std::vector<Entry> entries_;
    CLexem* root_ = nullptr;
};

}  // namespace formulapad
