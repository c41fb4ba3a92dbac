// The editor's undo and redo snapshots, kept as lexeme text. The newest snapshot of the undo list is the
// formula as it stands: the editor pushes the formula before and after every edit, so Undo goes back to
// the state before the last edit. A snapshot is restored by setting the formula's lexeme text through the
// function the editor gives.
#pragma once

#include <functional>
#include <list>
#include <string>

namespace formulapad {

class CUndoHistory {
public:
    using Restore = std::function<void(const std::string& lexeme_text)>;

    explicit CUndoHistory(Restore restore) : restore_(std::move(restore)) {}

    // Appends the snapshot and empties the redo list, unless it equals the newest snapshot: a push that
    // changed nothing (a key that moved no element, a restored snapshot) keeps the redo list. An equal
    // snapshot further back is a state the formula returned to, and is pushed again.
    void Push(const std::string& text);
    // False when no snapshot precedes the newest. Moves the newest snapshot to the redo list and restores
    // the one before it.
    bool Undo();
    // False when there is nothing to redo. Moves the next snapshot back to the undo list and restores it.
    bool Redo();
    bool CanUndo() const { return undo_.size() > 1; }
    bool CanRedo() const { return !redo_.empty(); }
    const std::list<std::string>& UndoList() const { return undo_; }
    const std::list<std::string>& RedoList() const { return redo_; }

private:
    std::list<std::string> undo_;  // the newest at the back
    std::list<std::string> redo_;  // the next to redo at the back
    Restore restore_;
};

}  // namespace formulapad
