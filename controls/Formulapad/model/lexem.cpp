/*
 * Implements what elements share (layout, drawing, cursor steps, hit tests) and the row, which
 * holds a list of elements and passes these calls on to them. A change marks an element and its
 * containers dirty; the next LayoutWithFont then lays out afresh, while an unchanged element is
 * only shifted. Cursor calls build the path from the outside in: a row pushes itself, sets its
 * position, then lets the child there push itself, and a nonzero status reports that a step
 * failed. A row owns its elements until one of the extracting methods or RemoveElement hands them
 * to the caller.
 */
#include "lexem.h"

#include <algorithm>

#include "characters.h"
#include "cursor_path.h"
#include "lex_writer.h"
#include "lexem_predicates.h"
#include "templates.h"

namespace formulapad {

// Element protocol.

void CLexem::Offset(int dx, int dy) {
    box_.left += dx;
    box_.top += dy;
    axis_ += dy;
    // The recorded start moves along, so the next LayoutWithFont measures its shift from where the
    // element really stands.
    laid_x_ += dx;
    laid_axis_ += dy;
}

void CLexem::SetContext(FormulaContext* core, CLexem* container) {
    // Another context lays out with other settings; a layout of the element moves with it into another
    // container, whose size changes with it.
    if (core != core_) layout_dirty_ = true;
    core_ = core;
    container_ = container;
    if (container_ != nullptr) container_->MarkLayoutDirty();
}

// Stops at the first dirty container: its own containers were marked with it, and stay dirty until a
// layout reaches them from the root.
void CLexem::MarkLayoutDirty() {
    for (CLexem* element = this; element != nullptr && !element->layout_dirty_; element = element->container_)
        element->layout_dirty_ = true;
}

void CLexem::LayoutWithFont(DrawingSurface& dc, int x, int axis) {
    // Layouts only depend on the font, the context's settings and where they start, and move with it.
    bool holds = !layout_dirty_ && core_ != nullptr && laid_generation_ == core_->LayoutGeneration() &&
                 dc.Font() == laid_font_;
    if (holds) {
        // An element laid out at x 100 and now wanted at 112 on the same axis is just moved by
        // (12, 0).
        Offset(x - laid_x_, axis - laid_axis_);
        return;
    }
    // Recorded before SelectFont changes it: the next call compares with the font that the
    // container has selected, not with the element's own.
    laid_font_ = dc.Font();
    SelectFont(dc);
    Layout(dc, x, axis);
    RestoreFont(dc);
    laid_x_ = x;
    laid_axis_ = axis;
    laid_generation_ = core_ != nullptr ? core_->LayoutGeneration() : 0;
    layout_dirty_ = false;
}

void CLexem::DrawWithFont(DrawingSurface& dc) {
    SelectFont(dc);
    if (highlighted_ && core_ != nullptr) {
        // Colour and pen are put back afterwards, so the highlight does not spill over to the
        // elements drawn next.
        Colour previous_colour = dc.TextColour();
        PenSpec previous_pen = dc.Pen();
        dc.SetTextColour(core_->Settings().selection_colour);
        dc.SelectPen({previous_pen.style, previous_pen.width, core_->Settings().selection_colour});
        Draw(dc);
        dc.SelectPen(previous_pen);
        dc.SetTextColour(previous_colour);
    } else {
        Draw(dc);
    }
    RestoreFont(dc);
}

std::string CLexem::GetLexemText() const { return LexWriter::Write(*this); }

int CLexem::CursorCommand(CCursorPath& cursor, int, int& status) {
    status = cursor.Push(this) ? 0 : 1;
    return status == 0;
}

int CLexem::MoveCursor(CCursorPath&, int, int& status) {
    // A plain element has no positions inside, so a step within it fails at once.
    status = 1;
    return 0;
}

int CLexem::HitTest(CCursorPath& cursor, int x, int y) {
    if (!Contains(x, y)) return 0;
    int status = 0;
    CursorCommand(cursor, kAtPoint, status);
    return 1;
}

// Placeholder.

void CEmptyLexem::Layout(DrawingSurface& dc, int x, int axis) {
    Extent hash = dc.TextExtent("#");
    // When hidden it takes no width but keeps the height of a "#", so its row is never lower than
    // that.
    SetBox({x, axis - hash.height / 2, visible_ ? hash.width : 0, hash.height}, axis);
}

void CEmptyLexem::Draw(DrawingSurface& dc) {
    if (!visible_ || Core() == nullptr || Core()->Mode() != EditorMode::editor) return;
    const Box& box = GetBox();
    dc.DottedRectangle({box.left + 2, box.top + 2, box.width - 4, box.height - 4});
}

int CEmptyLexem::CursorCommand(CCursorPath& cursor, int, int& status) {
    status = cursor.Push(this) ? 0 : 1;
    return status == 0;
}

// Row.

CRow::~CRow() {
    // The row owns what is in the list; elements taken out before are the caller's to delete.
    for (CLexem* element : items_) delete element;
}

void CRow::SetHighlight(bool on) {
    CLexem::SetHighlight(on);
    // Each child looks at its own flag when drawn, so the row's flag alone would not colour them.
    for (CLexem* element : items_) element->SetHighlight(on);
}

void CRow::Layout(DrawingSurface& dc, int x, int axis) {
    if (items_.empty()) {
        SetBox({x, axis, 0, 0}, axis);
        return;
    }
    int advance = 0;
    int top = axis;
    int below = 0;
    for (CLexem* element : items_) {
        element->LayoutWithFont(dc, x + advance, axis);
        const Box& box = element->GetBox();
        // Measured from the box the child really took, so one that sets its box off from the given
        // x still counts in full.
        advance = box.left + box.width - x;
        top = std::min(top, box.top);
        // Heights are joined around the axis: at axis 50, a child from 40 to 60 and one from 30 to
        // 55 give top 30 and below 10, so the row is 30 high.
        below = std::max(below, box.top + box.height - element->Axis());
    }
    SetBox({x, top, advance, axis + below - top}, axis);
}

void CRow::Offset(int dx, int dy) {
    CLexem::Offset(dx, dy);
    // Children keep absolute positions and must move with the row.
    for (CLexem* element : items_) element->Offset(dx, dy);
}

void CRow::SetContext(FormulaContext* core, CLexem* container) {
    CLexem::SetContext(core, container);
    for (CLexem* element : items_) element->SetContext(core, this);
}

void CRow::Draw(DrawingSurface& dc) {
    // A long line is mostly out of sight: only what can show is drawn.
    for (CLexem* element : items_) {
        if (dc.Shows(element->GetBox())) element->DrawWithFont(dc);
    }
}

void CRow::SelectFont(DrawingSurface& dc) {
    FontSpec font = dc.Font();
    font.weight = 800;
    font.italic = true;
    font.strikeout = false;
    // Needs a context, since the font stack belongs to it: SetContext must come before any layout
    // or drawing. RestoreFont pops what is pushed here, so the two must stay paired.
    Core()->Tools().PushFont(dc, font);
}

void CRow::RestoreFont(DrawingSurface& dc) { Core()->Tools().Pop(dc); }

int CRow::CursorCommand(CCursorPath& cursor, int command, int& status) {
    if (items_.empty() || !cursor.Push(this)) {
        status = 1;
        return 0;
    }
    status = 0;
    Node at = std::prev(items_.end());
    // Moving right enters at the first element, the other known moves at the last. A placeholder
    // in front of other elements is stepped over unless the row stops at it. For any other command
    // the row goes on the path without a position.
    if (command == kMoveRight) {
        at = items_.begin();
        bool skip = HasPlaceholder() && !IsPlaceholderOnly() && !placeholder_stop_;
        if (skip) ++at;
    } else if (command != kMoveLeft && command != kMoveUp && command != kMoveDown && command != kAtPoint) {
        return 1;
    }
    // The position is set while the row is still on top; the child's call below pushes onto the
    // path.
    cursor.SetPos(at);
    (*at)->CursorCommand(cursor, command, status);
    return 1;
}

int CRow::MoveCursor(CCursorPath& cursor, int command, int& status) {
    if (items_.empty() || cursor.TopElement() != this || !cursor.Top().has_node) {
        status = 1;
        return 0;
    }
    Node at = cursor.Top().node;
    Node target = items_.end();
    if (command == kMoveLeft) {
        if (at != items_.begin()) target = std::prev(at);
        // Stepping left from a in [placeholder, a, b] finds no target here unless the row stops at
        // placeholders; the path stays as it is and status 1 tells the caller that the row has no
        // further position.
        bool skip = target == items_.begin() && HasPlaceholder() && !placeholder_stop_;
        if (skip) target = items_.end();
    } else if (command == kMoveRight) {
        target = std::next(at);
    }
    if (target == items_.end()) {
        status = 1;
        return 0;
    }
    cursor.SetPos(target);
    (*target)->CursorCommand(cursor, command, status);
    return 1;
}

int CRow::HitTest(CCursorPath& cursor, int x, int y) {
    if (!Contains(x, y)) return 0;
    for (Node it = items_.begin(); it != items_.end(); ++it) {
        if (!(*it)->Contains(x, y)) continue;
        int depth = cursor.Depth();
        if (!cursor.Push(this)) return 0;
        cursor.SetPos(it);
        if ((*it)->HitTest(cursor, x, y)) return 1;
        cursor.PopToDepth(depth);  // a miss leaves the path as it was
        return 0;
    }
    return 0;
}

// The counterpart of FlatIndex: a nested row counts as many places as it has elements. In [a, 12,
// b] index 2 is the digit 2 and index 3 is b; `remaining` falls to -1 on the element sought. The
// row is pushed before a nested row is tried, and popped again if the place is not in there.
int CRow::EnterAt(CCursorPath& cursor, int flat_index, int command) {
    if (flat_index < 0) return 0;
    int remaining = flat_index;
    for (Node it = items_.begin(); it != items_.end(); ++it) {
        if (auto* nested = dynamic_cast<CRow*>(*it)) {
            if (!cursor.Push(this)) return 0;
            cursor.SetPos(it);
            if (nested->EnterAt(cursor, remaining, command)) return 1;
            cursor.Pop();
            remaining -= int(nested->Elements().size());
        } else {
            --remaining;
        }
        if (remaining == -1) {
            if (!cursor.Push(this)) return 0;
            cursor.SetPos(it);
            int status = 0;
            (*it)->CursorCommand(cursor, command, status);
            return 1;
        }
    }
    return 0;
}

bool CRow::InsertAfter(Node node, CLexem* element, Node* inserted) {
    Adopt(element);
    // end() stands for the place before the first element, as no element can be named for it.
    Node at = items_.insert(node == items_.end() ? items_.begin() : std::next(node), element);
    if (inserted) *inserted = at;
    ApplyPlaceholderRule();
    return true;
}

void CRow::Add(CLexem* element, bool at_tail) {
    Adopt(element);
    if (at_tail) {
        items_.push_back(element);
    } else {
        items_.push_front(element);
    }
    ApplyPlaceholderRule();
}

CRow::Node CRow::DeleteAt(Node node, bool backward, int& status) {
    status = 0;
    // Found before the erase, after which `node` can no longer be used. end() tells that there is
    // no element on that side.
    Node neighbour = backward ? (node == items_.begin() ? items_.end() : std::prev(node)) : std::next(node);
    delete *node;
    items_.erase(node);
    MarkLayoutDirty();
    ApplyPlaceholderRule();
    return neighbour;
}

// A row ending in an interval needs none, a longer row does, and a short one only if it ends in an
// index. The count includes a placeholder, so [placeholder, a, b] is already long enough.
bool CRow::NeedsBrackets() const {
    if (items_.empty()) return false;
    auto* last = dynamic_cast<const CTemplate*>(items_.back());
    if (last != nullptr && last->Family() == CTemplate::kIntervalFamily) return false;
    if (items_.size() > 2) return true;
    return last != nullptr && last->Family() == CTemplate::kIndexFamily;
}

void CRow::InsertChars(std::string_view text, Node after) {
    for (char c : text) {
        Node inserted;
        InsertAfter(after, MakeCharElement(c).release(), &inserted);
        // Moving on to the new element keeps the text in order; a fixed `after` would reverse it.
        after = inserted;
    }
}

void CRow::AppendList(LexList& list) {
    auto* aggregate = dynamic_cast<CAggregatTemplate*>(Container());
    CRow* target = this;
    for (auto& element : list) {
        if (element == nullptr) {
            // What follows a null entry goes into the new line. Without an aggregate around the
            // row the break is dropped and the elements run on in this row.
            if (aggregate != nullptr) target = aggregate->InsertLine(static_cast<CLineRow*>(target), true);
            continue;
        }
        target->Add(element.release());
    }
    list.clear();
}

void CRow::InsertList(Node node, LexList& list, bool after) {
    auto* aggregate = dynamic_cast<CAggregatTemplate*>(Container());
    CRow* target = this;
    Node at = node;
    // `at` is the element to insert behind. With nothing before the place asked for, that is the
    // row's first element, so a placeholder stays in front.
    if (node == items_.end() || (!after && node == items_.begin())) {
        at = items_.begin();
    } else if (!after) {
        at = std::prev(node);
    }
    for (auto& element : list) {
        if (element == nullptr) {
            if (aggregate == nullptr) continue;
            auto* line = new CLineRow;
            aggregate->AddLine(line);
            target = line;
            at = line->Begin();
            continue;
        }
        target->InsertAfter(at, element.release(), &at);
    }
    list.clear();
}

// Takes out the elements from `from` up to but without `to`. With a list the caller becomes their
// owner, without one they are deleted; a placeholder stays in the row either way.
void CRow::MoveOut(Node from, Node to, std::vector<CLexem*>* list) {
    for (auto it = from; it != to;) {
        if ((*it)->Kind() == kPlaceholderKind) {
            ++it;
            continue;
        }
        // Marks the row as well. An element taken out stays dirty, so no change of it walks up into the
        // row it left, which may be gone by then.
        (*it)->MarkLayoutDirty();
        if (list) {
            list->push_back(*it);
        } else {
            delete *it;
        }
        it = items_.erase(it);
    }
    ApplyPlaceholderRule();
}

void CRow::ExtractAll(std::vector<CLexem*>& list) { MoveOut(items_.begin(), items_.end(), &list); }

// Both ends stay in the row, and `from` must be an element, not end().
void CRow::ExtractBetween(Node from, Node to, std::vector<CLexem*>& list) { MoveOut(std::next(from), to, &list); }

void CRow::ExtractBefore(Node node, std::vector<CLexem*>& list, bool inclusive) {
    std::vector<CLexem*> taken;
    MoveOut(items_.begin(), inclusive && node != items_.end() ? std::next(node) : node, &taken);
    // Put in front, so a list already holding c becomes a, b, c when a and b are taken.
    list.insert(list.begin(), taken.begin(), taken.end());
}

void CRow::ExtractFrom(Node node, std::vector<CLexem*>& list, bool inclusive) {
    MoveOut(inclusive ? node : std::next(node), items_.end(), &list);
}

// The row keeps its elements and their ownership; the list only gets pointers. An end() bound
// means the first or last element.
void CRow::CopyRange(std::vector<CLexem*>& list, Node from, Node to, bool inclusive) {
    if (items_.empty()) return;
    if (from == items_.end()) from = items_.begin();
    if (to == items_.end()) to = std::prev(items_.end());
    if ((*from)->Kind() == kPlaceholderKind) {
        if (from == to) return;
        ++from;
    }
    Node last = std::next(to);
    if (!inclusive) {
        // Without the bounds themselves, a to d gives b and c, and a single element gives nothing.
        if (from == to) return;
        ++from;
        last = to;
    }
    for (auto it = from; it != last; ++it) list.push_back(*it);
}

bool CRow::IsNumberLikeAt(Node node, Node stop) {
    if (node == items_.end()) {
        node = items_.begin();
        if (HasPlaceholder()) ++node;
    }
    // One sign may stand before the number, so both "5" and "-5" count; `stop` itself is never
    // looked at.
    if (node != items_.end() && node != stop && (*node)->Subkind() == kSignSub) ++node;
    return node != items_.end() && node != stop && IsNumberLike(**node);
}

bool CRow::RemoveElement(CLexem* element) {
    auto it = std::find(items_.begin(), items_.end(), element);
    if (it == items_.end()) return false;
    element->MarkLayoutDirty();  // and the row; see MoveOut
    // Only takes the element off the list without deleting it, so the caller owns it from here on.
    items_.erase(it);
    ApplyPlaceholderRule();
    return true;
}

void CRow::ClearElements() { MoveOut(items_.begin(), items_.end(), nullptr); }

// Answers the place of the node's first element: in [a, 12, b] the number is at 1 and b at 3. A
// node that is not found, end() included, gives -1.
int CRow::FlatIndex(Node node) const {
    int index = 0;
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it == Node(node)) return index;
        auto* nested = dynamic_cast<const CRow*>(*it);
        index += nested ? int(nested->Elements().size()) : 1;
    }
    return -1;
}

bool CRow::IsPlaceholderOnly() const {
    if (items_.size() != 1) return false;
    auto* placeholder = dynamic_cast<const CEmptyLexem*>(items_.front());
    return placeholder != nullptr && placeholder->Visible();
}

bool CRow::HasPlaceholder() const { return !items_.empty() && items_.front()->Kind() == kPlaceholderKind; }

CLexem* CRow::SingleElement() const {
    size_t skip = HasPlaceholder() ? 1 : 0;
    // A placeholder does not count as the single element; a row with nothing else gives null.
    if (items_.size() != skip + 1) return nullptr;
    return items_.back();
}

bool CRow::SingleElementMatches(std::initializer_list<int> subkinds, bool latin) const {
    CLexem* only = SingleElement();
    if (only == nullptr || std::find(subkinds.begin(), subkinds.end(), only->Subkind()) == subkinds.end()) return false;
    if (!latin) return true;
    auto* ch = dynamic_cast<const CSymbolLexemEx*>(only);
    return ch != nullptr && IsLatinLetterChar(ch->Char());
}

void CRow::ApplyPlaceholderRule() {
    if (items_.empty()) return;
    // The placeholder shows only while it is alone. Its width depends on this, so any method that
    // changes the number of elements must end with this call.
    if (auto* placeholder = dynamic_cast<CEmptyLexem*>(items_.front())) placeholder->SetVisible(items_.size() == 1);
}

}  // namespace formulapad
