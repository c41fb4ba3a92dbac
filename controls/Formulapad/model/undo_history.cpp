#include "undo_history.h"

#include <algorithm>

namespace formulapad {

void CUndoHistory::Push(const std::string& text) {
    if (std::find(undo_.begin(), undo_.end(), text) != undo_.end()) return;
    undo_.push_back(text);
    redo_.clear();
}

bool CUndoHistory::Undo() {
    if (undo_.empty()) return false;
    redo_.splice(redo_.end(), undo_, std::prev(undo_.end()));
    if (!undo_.empty()) restore_(undo_.back());
    return true;
}

bool CUndoHistory::Redo() {
    if (redo_.empty()) return false;
    undo_.splice(undo_.end(), redo_, std::prev(redo_.end()));
    restore_(undo_.back());
    return true;
}

}  // namespace formulapad
