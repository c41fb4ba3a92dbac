/*
 * Keeps one selection, either a range of row elements or a range of aggregate lines, and reads,
 * widens, deletes or replaces what it covers. Both ends are inclusive and kept in order, which the
 * loops depend on to terminate. Selecting a tree vertex starts from the first element found in an
 * argument row and widens the range over the rest. Text replacements are parsed into a list first,
 * checked for nesting, and only then put in place. Deleting and replacing end in Finish, which
 * forgets the selection and marks the core changed.
 */
#include "row_selection.h"

#include <algorithm>

#include "cursor_path.h"
#include "editor_core.h"
#include "engine_text_reader.h"
#include "engine_text_writer.h"
#include "fp_exception.h"
#include "lex_reader.h"
#include "lexem_predicates.h"
#include "template_nesting.h"
#include "vertex_tree.h"

namespace formulapad {

int CRowSelection::Count() const {
    if (row_ == nullptr) return 0;
    return int(std::distance(first_, last_)) + 1;
}

void CRowSelection::Reset(bool clear_highlights) {
    if (clear_highlights && row_ != nullptr) HighlightOff();
    *this = CRowSelection{core_};
}

void CRowSelection::SetRange(CRow* row, CRow::Node a, CRow::Node b) {
    Reset(true);
    row_ = row;
    bool a_first = false;
    // Nodes have no order to compare, so the row is walked from `a`: meeting `b` on the way, or at
    // once when they are equal, proves that `a` comes first.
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
        // Taken before the loop, because the node in last_ is itself deleted on the way.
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
    Finish();
}

// Resets without clearing highlights, since the selected elements may already be destroyed and the
// stored nodes must not be followed.
void CRowSelection::Finish() {
    *this = CRowSelection{core_};
    if (core_ != nullptr) core_->MarkChanged();
}

// Widening.

void CRowSelection::ExtendTo(CRow::Node node) {
    // Walking on from the node shows where it lies: meeting first_ means before the range, meeting
    // last_ means inside it, and meeting neither means after it. first_ must be tested first, or a
    // range of one element would never grow to the left.
    for (auto it = node; it != row_->End(); ++it) {
        if (it == first_) {
            first_ = node;
            return;
        }
        if (it == last_) return;
    }
    last_ = node;
}

namespace {

CRow::Node NodeOf(CRow& row, const CLexem* element) { return std::find(row.Begin(), row.End(), element); }

}  // namespace

void CRowSelection::ExtendToElement(const CLexem* element) {
    if (row_ != nullptr) {
        while (element != nullptr && element->Container() != row_) element = element->Container();
        // The element lies outside the selected row, so the range stays as it is.
        if (element == nullptr) return;
        CRow::Node node = NodeOf(*row_, element);
        if (node != row_->End()) ExtendTo(node);
        return;
    }
    for (const CLexem* child = element; child != nullptr; child = child->Container()) {
        auto* row = dynamic_cast<CRow*>(child->Container());
        if (row == nullptr || row->RowType() != 2) continue;
        CRow::Node node = NodeOf(*row, child);
        if (node != row->End()) SetRange(row, node, node);
        return;
    }
}

void CRowSelection::SelectVertexElements(const CTreeVertex& vertex) {
    const CLexem* element = vertex.Element();
    // An argument row's vertex ends the descent: neither it nor the vertices below it widen the
    // range.
    if (auto* row = dynamic_cast<const CRow*>(element); row != nullptr && row->RowType() == 2) return;
    if (element != nullptr) ExtendToElement(element);
    for (const auto& child : vertex.Children()) SelectVertexElements(*child);
}

void CRowSelection::SelectVertex(const CTreeVertex* vertex) {
    Reset(true);
    if (vertex == nullptr) return;
    SelectVertexElements(*vertex);
    // Set last, because the first element found goes through SetRange, whose Reset would wipe it.
    vertex_ = vertex;
}

bool CRowSelection::SelectBetween(const CCursorPath& a, const CCursorPath& b) {
    // Starts at the deepest level both paths have and goes up until they meet in the same element
    // and it can give a range.
    for (int level = std::min(a.Depth(), b.Depth()); level >= 1; --level) {
        const auto& at_a = a.At(level);
        const auto& at_b = b.At(level);
        if (at_a.element != at_b.element) continue;
        auto* row = dynamic_cast<CRow*>(at_a.element);
        if (row != nullptr && row->RowType() == 2 && at_a.has_node && at_b.has_node) {
            SetRange(row, at_a.node, at_b.node);
            return true;
        }
        if (IsAggregate(*at_a.element)) {
            auto* aggregate = static_cast<CAggregatTemplate*>(at_a.element);
            CLineRow* line_a = aggregate->LineAt(at_a.part - 1);
            CLineRow* line_b = aggregate->LineAt(at_b.part - 1);
            if (line_a != nullptr && line_b != nullptr) {
                SetLineRange(aggregate, line_a, line_b);
                return true;
            }
        }
    }
    Reset(true);
    return false;
}

std::string CRowSelection::GetOvlanText() const {
    if (row_ == nullptr) return "";
    return EngineTextWriter::WriteRange(first_, std::next(last_));
}

// Replacing.

bool CRowSelection::Fits(const LexList& list) const {
    // With nothing selected there is no place to measure from, and every list fits.
    const CLexem* place = row_ != nullptr ? static_cast<const CLexem*>(row_) : first_line_;
    return place == nullptr || FitsReaderNesting(*place, TemplateNesting(list));
}

bool CRowSelection::ReplaceSelection(LexList& list) {
    if (!Fits(list)) return false;
    if (row_ != nullptr) {
        ReplaceRange(list);
    } else if (aggregate_ != nullptr) {
        ReplaceLines(list);
    }
    list.clear();
    Finish();
    return true;
}

// Elements are swapped one for one, then the longer side is dealt with. Three new elements over
// two selected ones replace both and insert the third after them; one over three replaces the
// first and removes the other two. The row takes over each released element, while the old ones
// are deleted here. Null entries are skipped, as a row has no lines.
void CRowSelection::ReplaceRange(LexList& list) {
    auto* row = dynamic_cast<CArgRow*>(row_);
    if (row == nullptr) return;
    CRow::Node node = first_;
    CRow::Node end = std::next(last_);
    CRow::Node replaced = row->End();
    for (auto& element : list) {
        if (element == nullptr) continue;
        if (node != end) {
            CLexem* old = *node;
            row->ReplaceAt(node, element.release());
            delete old;
            replaced = node++;
        } else {
            row->InsertAfter(replaced, element.release(), &replaced);
        }
    }
    // The node is advanced before its element is removed, since removal takes the node away.
    while (node != end) {
        CLexem* old = *node++;
        row->RemoveElement(old);
        delete old;
    }
}

void CRowSelection::ReplaceLines(LexList& list) {
    // The new lines, a null entry ending each; the last may be partial.
    std::vector<LexList> lines(1);
    for (auto& element : list) {
        if (element == nullptr) {
            lines.emplace_back();
        } else {
            lines.back().push_back(std::move(element));
        }
    }
    // A closing null entry opens one line too many: a, null, b, null gives three, the last empty.
    // An empty list still keeps its single empty line, so `current` is set before any line is
    // inserted.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();

    int first = aggregate_->FindLine(first_line_);
    int selected = aggregate_->FindLine(last_line_) - first + 1;
    CLineRow* current = nullptr;
    int used = 0;
    // Each new line fills the next selected line, or follows the one filled before it.
    for (LexList& elements : lines) {
        if (used < selected) {
            current = aggregate_->LineAt(first + used++);
            current->ClearElements();
        } else {
            current = aggregate_->InsertLine(current, true);
        }
        current->AppendList(elements);
    }
    // `used` stays fixed while `selected` counts down, as the lines below move up. One new line
    // over three selected ones removes the line at first + 1 twice.
    for (; used < selected; --selected) {
        CLineRow* left_over = aggregate_->LineAt(first + used);
        aggregate_->RemoveLine(left_over);
        delete left_over;
    }
}

// The whole text is read before the formula is touched, so on a CFPException only the partly
// filled list is lost.
bool CRowSelection::ReplaceByLexemText(const std::string& text) {
    LexList list;
    try {
        std::string rest = text;
        CLexTranslator().CreateLexList(rest, list);
    } catch (const CFPException&) {
        return false;
    }
    return ReplaceSelection(list);
}

bool CRowSelection::ReplaceByOvlanText(const std::string& text) {
    std::string lexeme_text;
    try {
        lexeme_text = EngineTextReader::ToLexemText(text);
    } catch (const CFPException&) {
        return false;
    }
    return ReplaceByLexemText(lexeme_text);
}

}  // namespace formulapad
