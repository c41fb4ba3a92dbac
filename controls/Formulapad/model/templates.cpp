#include "templates.h"

#include <algorithm>

namespace formulapad {

// Template base.

void CTemplate::SetHighlight(bool on) {
    CLexem::SetHighlight(on);
    for (CRow* part : Parts()) part->SetHighlight(on);
}

void CTemplate::SetContext(FormulaContext* core, CLexem* container) {
    CLexem::SetContext(core, container);
    for (CRow* part : Parts()) part->SetContext(core, this);
}

void CTemplate::Offset(int dx, int dy) {
    CLexem::Offset(dx, dy);
    for (CRow* part : Parts()) part->Offset(dx, dy);
}

void CTemplate::Layout(DrawingSurface& dc, int x, int axis) {
    int right = x;
    int top = axis;
    int bottom = axis;
    for (CRow* part : Parts()) {
        part->LayoutWithFont(dc, right, axis);
        const Box& box = part->GetBox();
        right = box.left + box.width;
        top = std::min(top, box.top);
        bottom = std::max(bottom, box.top + box.height);
    }
    SetBox({x, top, right - x, bottom - top}, axis);
}

void CTemplate::Draw(DrawingSurface& dc) {
    for (CRow* part : Parts()) part->DrawWithFont(dc);
}

void CTemplate::PrepareTree(int& status) {
    for (CRow* part : Parts()) {
        if (part->IsPlaceholderOnly()) {
            status = 1;
            return;
        }
        part->PrepareTree(status);
        if (status != 0) return;
    }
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
    if (integer_) return {integer_.get(), numerator_.get(), denominator_.get()};
    return {numerator_.get(), denominator_.get()};
}

void CMixedFracTemplate::PrepareTree(int& status) {
    for (CRow* part : Parts()) {
        if (part->IsPlaceholderOnly()) {
            status = 1;
            return;
        }
    }
}

void CMixedFracTemplate::SetIntegerPart(bool on) {
    if (on && !integer_) {
        integer_ = std::make_unique<CRealNumLexem>();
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
    if (Code() == kProgmem) return;
    SetCode(upper_ && lower_ ? kIndexUpDn : upper_ ? kIndexUp : lower_ ? kIndexDn : kIndexNone);
}

int CIndexTemplate::SetUpperIndex(bool on) {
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
    if (on && !lower_) {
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

void CAggregatTemplate::Layout(DrawingSurface& dc, int x, int axis) {
    int height = 0;
    int width = 0;
    int first_ascent = 0;
    int previous_descent = 0;
    int line_axis = axis;
    for (CLineRow* line : lines_) {
        line->LayoutWithFont(dc, x, axis);
        const Box& box = line->GetBox();
        int ascent = line->Axis() - box.top;
        if (line == lines_.front()) {
            first_ascent = ascent;
        } else {
            line_axis += previous_descent + ascent;
            line->Offset(0, line_axis - axis);
        }
        previous_descent = box.top + box.height - line->Axis();
        height += box.height;
        width = std::max(width, box.width);
    }
    for (CLineRow* line : lines_) line->Offset(0, first_ascent - height / 2);
    SetBox({x, axis - height / 2, width, height}, axis);
}

void CAggregatTemplate::PrepareTree(int& status) {
    for (CLineRow* line : lines_) {
        line->PrepareTree(status);
        if (status != 0) return;
    }
}

void CAggregatTemplate::AddLine(CLineRow* line, bool at_tail) {
    line->SetContext(Core(), this);
    if (at_tail) {
        lines_.push_back(line);
    } else {
        lines_.push_front(line);
    }
}

CLineRow* CAggregatTemplate::InsertLineAfter(CRow* line) {
    auto line_node = std::find(lines_.begin(), lines_.end(), line);
    auto* added = new CLineRow;
    added->SetContext(Core(), this);
    lines_.insert(line_node == lines_.end() ? line_node : std::next(line_node), added);
    return added;
}

void CAggregatTemplate::KeepFirstLine() {
    while (lines_.size() > 1) {
        delete lines_.back();
        lines_.pop_back();
    }
    if (!lines_.empty()) lines_.front()->ClearElements();
}

CLineRow* CAggregatTemplate::DeleteLine(CLineRow* line, bool forward) {
    auto node = std::find(lines_.begin(), lines_.end(), line);
    if (node == lines_.end()) return nullptr;
    if (lines_.size() == 1) {
        line->ClearElements();
        return nullptr;
    }
    delete line;
    node = lines_.erase(node);
    if (forward) return node == lines_.end() ? nullptr : *node;
    return node == lines_.begin() ? nullptr : *std::prev(node);
}

void CAggregatTemplate::AppendToLastLine(CLexem* element) {
    if (lines_.empty()) AddLine(new CLineRow);
    if (element == nullptr) {
        AddLine(new CLineRow);
    } else {
        lines_.back()->Add(element);
    }
}

CSystemTemplate::CSystemTemplate(bool system, bool without_lines) : CAggregatTemplate(system ? kSystem : kUnion) {
    if (without_lines) return;
    AddLine(new CLineRow);
    AddLine(new CLineRow);
}

// Logical constant.

void CBoolLexem::Layout(DrawingSurface& dc, int x, int axis) { SetCentredBox(x, axis, dc.TextExtent(Caption())); }

void CBoolLexem::Draw(DrawingSurface& dc) {
    Colour previous = dc.TextColour();
    if (!Highlighted()) dc.SetTextColour(Core()->Settings().constant_colour);
    dc.DrawText(GetBox().left, GetBox().top, Caption());
    dc.SetTextColour(previous);
}

void CBoolLexem::SelectFont(DrawingSurface& dc) {
    FontSpec font = dc.Font();
    font.weight = 400;
    font.italic = false;
    font.underline = false;
    font.strikeout = false;
    Core()->Tools().PushFont(dc, font);
}

void CBoolLexem::RestoreFont(DrawingSurface& dc) { Core()->Tools().Pop(dc); }

}  // namespace formulapad
