/*
 * Undo and Redo splice one node between the lists, copying no text, and call the restore function
 * only once both lists are in their final state.
 */
#include "undo_history.h"

namespace formulapad {

void CUndoHistory::Push(const std::string& text) {
    if (!undo_.empty() && undo_.back() == text) return;
    undo_.push_back(text);
    redo_.clear();
}

bool CUndoHistory::Undo() {
    if (!CanUndo()) return false;
    redo_.splice(redo_.end(), undo_, std::prev(undo_.end()));
    restore_(undo_.back());
    return true;
}

bool CUndoHistory::Redo() {
    if (redo_.empty()) return false;
    undo_.splice(undo_.end(), redo_, std::prev(redo_.end()));
    restore_(undo_.back());
    return true;
}

}  // namespace formulapad
