// The editor's undo and redo snapshots, kept as lexeme text. A snapshot is restored by setting the formula's
// lexeme text through the function the editor gives.
#pragma once

#include <functional>
#include <list>
#include <string>

namespace formulapad {

class CUndoHistory {
public:
    using Restore = std::function<void(const std::string& lexeme_text)>;

    explicit CUndoHistory(Restore restore) : restore_(std::move(restore)) {}

    // Appends the snapshot and empties the redo list, unless an equal snapshot is already in the undo list
    // (then nothing changes), so the extra pushes around an edit cost nothing.
    void Push(const std::string& text);
    // False when there is nothing to undo. Moves the newest snapshot to the redo list and restores the one
    // before it; undoing the only snapshot leaves the formula as it is.
    bool Undo();
    // False when there is nothing to redo. Moves the next snapshot back to the undo list and restores it.
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    const std::list<std::string>& UndoList() const { return undo_; }
    const std::list<std::string>& RedoList() const { return redo_; }

private:
    std::list<std::string> undo_;  // the newest at the back
    std::list<std::string> redo_;  // the next to redo at the back
    Restore restore_;
};

}  // namespace formulapad
