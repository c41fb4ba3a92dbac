#include "row_selection.h"

namespace formulapad {

int CRowSelection::Count() const {
    if (row_ == nullptr) return 0;
    return int(std::distance(first_, last_)) + 1;
}

void CRowSelection::Reset(bool clear_highlights) {
    if (clear_highlights && row_ != nullptr) HighlightOff();
    *this = CRowSelection{};
}

void CRowSelection::SetRange(CRow* row, CRow::Node a, CRow::Node b) {
    Reset(true);
    row_ = row;
    bool a_first = false;
    for (auto it = a; it != row->End(); ++it) {
        if (it == b) {
            a_first = true;
            break;
        }
    }
    first_ = a_first ? a : b;
    last_ = a_first ? b : a;
}

void CRowSelection::SetLineRange(CAggregatTemplate* aggregate, CLineRow* a, CLineRow* b) {
    Reset(true);
    aggregate_ = aggregate;
    bool a_first = aggregate->FindLine(a) <= aggregate->FindLine(b);
    first_line_ = a_first ? a : b;
    last_line_ = a_first ? b : a;
}

void CRowSelection::Highlight(bool on) {
    if (row_ != nullptr) {
        for (auto it = first_;; ++it) {
            (*it)->SetHighlight(on);
            if (it == last_) break;
        }
    } else if (aggregate_ != nullptr) {
        for (int i = aggregate_->FindLine(first_line_); i <= aggregate_->FindLine(last_line_); ++i) {
            aggregate_->LineAt(i)->SetHighlight(on);
        }
    }
}

std::string CRowSelection::GetLexemText() const {
    std::string text;
    if (row_ != nullptr) {
        for (auto it = first_;; ++it) {
            text += (*it)->GetLexemText();
            if (it == last_) break;
        }
    } else if (aggregate_ != nullptr) {
        int last = aggregate_->FindLine(last_line_);
        for (int i = aggregate_->FindLine(first_line_); i <= last; ++i) {
            text += aggregate_->LineAt(i)->GetLexemText();
            if (i < last) text += "@#";
        }
    }
    return text;
}

void CRowSelection::DeleteSelected() {
    if (row_ != nullptr) {
        auto end = std::next(last_);
        for (auto it = first_; it != end;) {
            int status = 0;
            CRow::Node next = row_->DeleteAt(it, false, status);
            if (status != 0 || next == it) break;  // the row refused, or took itself away
            it = next;
        }
    } else if (aggregate_ != nullptr) {
        int first = aggregate_->FindLine(first_line_);
        int count = aggregate_->FindLine(last_line_) - first + 1;
        if (count >= aggregate_->LineCount()) {
            aggregate_->KeepFirstLine();
        } else {
            for (int i = 0; i < count; ++i) aggregate_->DeleteLine(aggregate_->LineAt(first), true);
        }
    }
    *this = CRowSelection{};
}

}  // namespace formulapad
