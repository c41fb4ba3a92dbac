/*
 * Implements what template families share: passing context, highlight and offsets down to the
 * argument rows, steering the cursor, and creating or removing optional parts and lines. Cursor
 * commands pick a cell from the family's table, Follow chooses a step in it, and PlaceAt records
 * the part on the path and hands the command to that row. Parts made after construction are given
 * their context here, since containers are what later climbs rely on. Aggregates hold their lines
 * as raw owning pointers, so each way out of the list either destroys the line or hands it over.
 */
#include "templates.h"

#include <algorithm>

#include "cursor_path.h"

namespace formulapad {

// Template base.

void CTemplate::SetHighlight(bool on) {
    CLexem::SetHighlight(on);
    for (CRow* part : Parts()) part->SetHighlight(on);
}

void CTemplate::SetContext(FormulaContext* core, CLexem* container) {
    CLexem::SetContext(core, container);
    // The parts get this template, not its container, as their parent, which is what lets a climb
    // from an inner element pass through it.
    for (CRow* part : Parts()) part->SetContext(core, this);
}

void CTemplate::Offset(int dx, int dy) {
    CLexem::Offset(dx, dy);
    for (CRow* part : Parts()) part->Offset(dx, dy);
}

void CTemplate::Draw(DrawingSurface& dc) {
    for (CRow* part : Parts()) part->DrawWithFont(dc);
}

void CTemplate::PrepareTree(int& status) {
    for (CRow* part : Parts()) {
        // A placeholder-only part fails before its own pass runs. Status is not reset here, so
        // callers must pass 0 or the walk stops after the first part.
        if (part->IsPlaceholderOnly()) {
            status = 1;
            return;
        }
        part->PrepareTree(status);
        if (status != 0) return;
    }
}

// Cursor tables.

bool CTemplate::PushSelf(CCursorPath& cursor) {
    if (!cursor.Push(this)) return false;
    cursor.SetPart(0);
    return true;
}

// Needs the template already on top of the path, since SetPart writes to the top entry. Part 0
// ends there with status 0; a missing row gives status 3, and otherwise the row's own command
// decides the status.
int CTemplate::PlaceAt(CCursorPath& cursor, int part, int command, int& status) {
    cursor.SetPart(part);
    status = 0;
    if (part == 0) return 1;
    CRow* row = PartAt(part);
    if (row == nullptr) {
        status = 3;
        return 0;
    }
    row->CursorCommand(cursor, command, status);
    return 1;
}

int CTemplate::HitFirstPart(CCursorPath& cursor, int x, int y) {
    // The box is tested before the push, so a miss leaves the path untouched. A full path also
    // answers 0.
    if (!Contains(x, y) || !PushSelf(cursor)) return 0;
    for (int part : {1, 2, 3}) {
        CRow* row = PartAt(part);
        if (row != nullptr && row->Contains(x, y)) {
            HitPart(cursor, part, x, y);
            break;
        }
    }
    return 1;
}

void CTemplate::HitPart(CCursorPath& cursor, int part, int x, int y) {
    cursor.SetPart(part);
    CRow* row = PartAt(part);
    int status = 0;
    // The row's hit test may push deeper stops; the command at the point is the fallback when it
    // takes nothing. Its status is dropped because the caller gets no status.
    if (row != nullptr && !row->HitTest(cursor, x, y)) row->CursorCommand(cursor, kAtPoint, status);
}

int CTemplate::Follow(CCursorPath& cursor, const CursorCell& cell, int& status) {
    // Steps are alternatives, not a sequence. For a cell of part 2, then part 1, a template
    // without part 2 enters part 1; running out, or meeting a leave step, gives status 1 and
    // changes no position.
    for (const CursorStep& step : cell) {
        if (step.part == CursorStep::kNone) break;
        if (step.part == CursorStep::kLeave) break;
        if (step.part == 0 || PartAt(step.part) != nullptr)
            return PlaceAt(cursor, step.part, step.command, status);
    }
    status = 1;
    return 0;
}

const CursorTable& CTemplate::Cursor() const {
    static constexpr CursorStep at{0}, leave{CursorStep::kLeave};
    // The entries left out default to kNone, which ends the search after the single step.
    static constexpr CursorCell stop{at}, out{leave};
    static constexpr CursorTable table{{stop, stop, stop, stop, stop},
                                       {{{out, out, out, out}, {out, out, out, out}, {out, out, out, out},
                                         {out, out, out, out}}}};
    return table;
}

int CTemplate::CursorCommand(CCursorPath& cursor, int command, int& status) {
    if (command < 0 || command > kAtPoint || !PushSelf(cursor)) {
        status = 1;
        return 0;
    }
    // The answer stays 1 even if Follow finds no step, because the template has already been
    // pushed; callers must read status for the outcome.
    Follow(cursor, Cursor().entry[size_t(command)], status);
    return 1;
}

int CTemplate::MoveCursor(CCursorPath& cursor, int command, int& status) {
    // The table describes moves between this template's own parts, so a path with another element
    // on top is refused before its position is read.
    if (cursor.TopElement() != this || command < 0 || command > kMoveDown) {
        status = 1;
        return 0;
    }
    int position = cursor.Top().part;
    if (position < 0 || position > 3) {
        status = 3;
        return 0;
    }
    return Follow(cursor, Cursor().move[size_t(position)][size_t(command)], status);
}

// Fractions.

CFracTemplate::CFracTemplate(int code) : CTemplate(code, kFractionFamily) {
    numerator_->SetEngineBracketing(true);
    denominator_->SetEngineBracketing(true);
    Bind(*numerator_);
    Bind(*denominator_);
}

CMixedFracTemplate::CMixedFracTemplate() : CTemplate(kSimpleFrac, kGenericFamily) {
    numerator_->SetPlaceholderStop(true);
    denominator_->SetPlaceholderStop(true);
    Bind(*numerator_);
    Bind(*denominator_);
}

std::vector<CRow*> CMixedFracTemplate::Parts() const {
    // With an integer part the numerator is at index 1 of this list, without one at index 0, so
    // list indexes are not fixed names for the parts.
    if (integer_) return {integer_.get(), numerator_.get(), denominator_.get()};
    return {numerator_.get(), denominator_.get()};
}

// Unlike the base pass, this one checks for empty parts without running the pass inside them.
void CMixedFracTemplate::PrepareTree(int& status) {
    for (CRow* part : Parts()) {
        if (part->IsPlaceholderOnly()) {
            status = 1;
            return;
        }
    }
}

void CMixedFracTemplate::SetIntegerPart(bool on) {
    MarkLayoutDirty();
    if (on && !integer_) {
        integer_ = std::make_unique<CRealNumLexem>();
        // The template's own SetContext reaches existing parts, so a part created later must be
        // given the core and its container here.
        integer_->SetContext(Core(), this);
        SetCode(kMixedFrac);
    } else if (!on && integer_) {
        integer_.reset();
        SetCode(kSimpleFrac);
    }
}

// Brackets and intervals.

namespace {

int BracketCode(int kind) {
    switch (kind) {
        case CBracketTemplate::kSquareKind: return kBrRowSquare;
        case CBracketTemplate::kCurlyKind: return kBrRowFigur;
        case CBracketTemplate::kBarsKind: return kBrRowAbs;
        default: return kBrRowRound;
    }
}

}  // namespace

CBracketTemplate::CBracketTemplate(int kind, bool persistent)
    : CBracketTemplate(BracketCode(kind), kBracketFamily, kind, persistent) {}

CBracketTemplate::CBracketTemplate(int code, int family, int kind, bool persistent)
    : CTemplate(code, family), persistent_(persistent), kind_(kind) {
    content_->SetPlaceholderStop(true);
    Bind(*content_);
}

CIntervalTemplate::CIntervalTemplate(int left_kind, int right_kind, bool persistent)
    : CBracketTemplate(kInterval, kIntervalFamily, left_kind, persistent), right_kind_(right_kind) {
    right_->SetPlaceholderStop(true);
    Bind(*right_);
}

// Indexes.

std::vector<CRow*> CIndexTemplate::Parts() const {
    std::vector<CRow*> parts{base_.get()};
    if (upper_) parts.push_back(upper_.get());
    if (lower_) parts.push_back(lower_.get());
    return parts;
}

void CIndexTemplate::UpdateCode() {
    // A progression member keeps its code whichever indexes it has; for the other index templates
    // the code mirrors which rows exist.
    if (Code() == kProgmem) return;
    SetCode(upper_ && lower_ ? kIndexUpDn : upper_ ? kIndexUp : lower_ ? kIndexDn : kIndexNone);
}

int CIndexTemplate::SetUpperIndex(bool on) {
    MarkLayoutDirty();
    // Switching on an index that exists keeps its content, while switching it off destroys the row
    // with everything in it.
    if (on && !upper_) {
        upper_ = std::make_unique<CExponentRow>();
        upper_->SetContext(Core(), this);
    } else if (!on) {
        upper_.reset();
    }
    UpdateCode();
    return 1;
}

int CIndexTemplate::SetLowerIndex(bool on) {
    MarkLayoutDirty();
    if (on && !lower_) {
        // The virtual factory lets a subclass choose the row type, while ownership and context are
        // handled the same way for both.
        lower_ = NewLowerIndex();
        lower_->SetContext(Core(), this);
    } else if (!on) {
        lower_.reset();
    }
    UpdateCode();
    return 1;
}

std::unique_ptr<CRow> CIndexTemplate::NewLowerIndex() const { return std::make_unique<CIndexNumLexem>(); }

std::unique_ptr<CRow> CProgmemTemplate::NewLowerIndex() const {
    auto index = std::make_unique<CArgRow>();
    index->SetAlwaysBracketed(true);
    return index;
}

// Roots and functions.

CRootTemplate::CRootTemplate(int code) : CTemplate(code, kGenericFamily) {
    radicand_->SetEngineBracketing(true);
    Bind(*radicand_);
}

CFuncTemplate::CFuncTemplate(int number) : CTemplate(kFunc, kFunctionFamily), number_(number) {
    argument_->SetAlwaysBracketed(true);
    Bind(*argument_);
}

// Aggregates.

CAggregatTemplate::~CAggregatTemplate() {
    for (CLineRow* line : lines_) delete line;
}

std::vector<CRow*> CAggregatTemplate::Parts() const { return {lines_.begin(), lines_.end()}; }

void CAggregatTemplate::PrepareTree(int& status) {
    for (CLineRow* line : lines_) {
        line->PrepareTree(status);
        if (status != 0) return;
    }
}

std::list<CLineRow*>::iterator CAggregatTemplate::NodeOf(const CLineRow* line) {
    return std::find(lines_.begin(), lines_.end(), line);
}

int CAggregatTemplate::FindLine(const CLineRow* line) const {
    auto node = std::find(lines_.begin(), lines_.end(), line);
    return node == lines_.end() ? -1 : int(std::distance(lines_.begin(), node));
}

CLineRow* CAggregatTemplate::LineAt(int index) const {
    // The range check also makes PartAt(0), the aggregate's own stop, answer null, as it asks for
    // index -1.
    if (index < 0 || index >= LineCount()) return nullptr;
    return *std::next(lines_.begin(), index);
}

void CAggregatTemplate::AddLine(CLineRow* line, bool at_tail) {
    line->SetContext(Core(), this);
    if (at_tail) {
        lines_.push_back(line);
    } else {
        lines_.push_front(line);
    }
}

CLineRow* CAggregatTemplate::InsertLine(const CLineRow* line, bool after) {
    auto node = NodeOf(line);
    auto* added = new CLineRow;
    added->SetContext(Core(), this);
    // The end iterator means the given line was not found, so the side alone decides between tail
    // and head.
    if (node == lines_.end()) {
        lines_.insert(after ? lines_.end() : lines_.begin(), added);
    } else {
        lines_.insert(after ? std::next(node) : node, added);
    }
    return added;
}

bool CAggregatTemplate::RemoveLine(CLineRow* line) {
    auto node = NodeOf(line);
    if (node == lines_.end()) return false;
    if (lines_.size() >= 2) {
        line->MarkLayoutDirty();  // and the aggregate; see CRow::MoveOut
        lines_.erase(node);
        return true;
    }
    // The line stays inside the aggregate here: what leaves the row is the aggregate, with its
    // last line still in it.
    if (auto* row = dynamic_cast<CRow*>(Container())) return row->RemoveElement(this);
    line->ClearElements();
    return false;
}

void CAggregatTemplate::DropLine(CLineRow* line) {
    auto node = NodeOf(line);
    if (node == lines_.end()) return;
    if (lines_.size() >= 2) {
        MarkLayoutDirty();
        lines_.erase(node);
        delete line;
        return;
    }
    // RemoveElement must succeed before the delete, or the row would keep a pointer to a destroyed
    // aggregate.
    if (auto* row = dynamic_cast<CRow*>(Container()); row != nullptr && row->RemoveElement(this)) {
        // No member may be touched after this, and callers of DropLine must not use the aggregate
        // unless they know it survived.
        delete this;
        return;
    }
    line->ClearElements();
}

void CAggregatTemplate::InsertLines(LineList& lines, const CLineRow* after) {
    auto at = after == nullptr ? lines_.begin() : NodeOf(after);
    // Insertion goes before this fixed position, so order is kept: a, b put after L1 in L1, L2
    // give L1, a, b, L2. A line not found here leaves the position at the tail.
    if (at != lines_.end() && after != nullptr) ++at;
    for (auto& line : lines) {
        line->SetContext(Core(), this);
        lines_.insert(at, line.release());
    }
    lines.clear();
}

LineList CAggregatTemplate::TakeLines() {
    LineList taken;
    for (CLineRow* line : lines_) {
        line->MarkLayoutDirty();  // and the aggregate; see CRow::MoveOut
        taken.emplace_back(line);
    }
    // The unique pointers own the lines now; clearing the list keeps the destructor from deleting
    // them again.
    lines_.clear();
    return taken;
}

void CAggregatTemplate::KeepFirstLine() {
    MarkLayoutDirty();
    // Removing from the tail keeps the first line object alive, so pointers to it stay valid
    // though its elements go.
    while (lines_.size() > 1) {
        delete lines_.back();
        lines_.pop_back();
    }
    if (!lines_.empty()) lines_.front()->ClearElements();
}

CLineRow* CAggregatTemplate::DeleteLine(CLineRow* line, bool forward) {
    auto node = NodeOf(line);
    if (node == lines_.end()) return nullptr;
    if (lines_.size() == 1) {
        line->ClearElements();
        return nullptr;
    }
    delete line;
    node = lines_.erase(node);
    MarkLayoutDirty();
    // After B is removed from A, B, C the node stands at C: forward answers C, backward answers A.
    // At either end there is no neighbour and the answer is null.
    if (forward) return node == lines_.end() ? nullptr : *node;
    return node == lines_.begin() ? nullptr : *std::prev(node);
}

CLineRow* CAggregatTemplate::DeleteLines(std::deque<const CLexem*>& selection, bool delete_all) {
    auto lies_in = [](const CLexem* element, const CLineRow* line) {
        for (const CLexem* at = element; at != nullptr; at = at->Container()) {
            if (at == line) return true;
        }
        return false;
    };
    auto line_of = [this](const CLexem* element) {
        // Looks at the direct container alone, so an element nested deeper inside a line yields
        // null and is dropped from the selection without deleting anything.
        auto* line = dynamic_cast<CLineRow*>(element->Container());
        return FindLine(line) >= 0 ? line : nullptr;
    };
    while (selection.size() > (delete_all ? 0u : 1u)) {
        CLineRow* line = line_of(selection.front());
        selection.pop_front();
        // The other selected elements of that line are destroyed with it: they leave the selection unread.
        if (line != nullptr) {
            // This must run before the line is destroyed, since it climbs containers of elements
            // inside it. With a1, a2, b1 selected and delete_all off, a1 takes a2 with it, line A
            // goes, and the loop stops at b1, whose line is answered.
            std::erase_if(selection, [&](const CLexem* element) { return lies_in(element, line); });
            DeleteLine(line, true);
        }
    }
    return selection.empty() ? nullptr : line_of(selection.front());
}

CLineRow* CAggregatTemplate::AppendToLastLine(CLexem* element, bool at_tail) {
    // Guarantees that back() below has a line to work on, as an aggregate may be built or left
    // without lines.
    if (lines_.empty()) AddLine(new CLineRow);
    if (element == nullptr) {
        AddLine(new CLineRow);
    } else {
        lines_.back()->Add(element, at_tail);
    }
    return lines_.back();
}

CSystemTemplate::CSystemTemplate(bool system, bool without_lines) : CAggregatTemplate(system ? kSystem : kUnion) {
    // The formula root takes this path and starts with no lines; otherwise two empty ones are
    // made.
    if (without_lines) return;
    AddLine(new CLineRow);
    AddLine(new CLineRow);
}

// Logical constant.

void CBoolLexem::Layout(DrawingSurface& dc, int x, int axis) { SetCentredBox(x, axis, dc.TextExtent(Caption())); }

void CBoolLexem::Draw(DrawingSurface& dc) {
    Colour previous = dc.TextColour();
    // A highlighted constant keeps the colour already set on the surface; the previous colour is
    // put back afterwards in both cases.
    if (!Highlighted()) dc.SetTextColour(Core()->Settings().constant_colour);
    dc.DrawText(GetBox().left, GetBox().top, Caption());
    dc.SetTextColour(previous);
}

void CBoolLexem::SelectFont(DrawingSurface& dc) {
    // The pushed font stays in force until RestoreFont pops it, so the two calls must be paired.
    Core()->Tools().PushFont(dc, Upright(dc.Font(), 400));
}

void CBoolLexem::RestoreFont(DrawingSurface& dc) { Core()->Tools().Pop(dc); }

}  // namespace formulapad
