// Index templates (powers, indexed letters, progression members), roots and functions: layout, drawing,
// drawing tools, hit testing and cursor tables.
#include "cursor_path.h"
#include "templates.h"

namespace formulapad {
namespace {

constexpr CursorStep kLeave{CursorStep::kLeave};
constexpr CursorStep kStop{0};
constexpr CursorStep In(int part, int command) { return {part, command}; }

// Roots and functions: position 0 the template, 1 the argument.
constexpr CursorTable kOneArgument{
    {{{kStop}, {In(1, kMoveRight)}, {kStop}, {kStop}, {kStop}}},
    {{
        {{{In(1, kMoveLeft)}, {kLeave}, {kLeave}, {kLeave}}},
        {{{kLeave}, {kStop}, {kStop}, {kStop}}},
        {{{kLeave}, {kLeave}, {kLeave}, {kLeave}}},
        {{{kLeave}, {kLeave}, {kLeave}, {kLeave}}},
    }}};

}  // namespace

// Index template and progression member: the upper index's bottom and the lower index's top are set off
// from the base's top and bottom by percentages of the height of "#".

void CIndexTemplate::Layout(DrawingSurface& dc, int x, int axis) {
    const DrawingSettings& settings = Core()->Settings();
    int ch = dc.TextExtent("#").height;
    int raise = settings.upper_index_raise * ch / 100;
    int drop = settings.lower_index_drop * ch / 100;
    base_->LayoutWithFont(dc, x, axis);
    const Box base = base_->GetBox();
    int right_width = 0;
    if (upper_) {
        upper_->LayoutWithFont(dc, x + base.width, base.top - raise);
        const Box& u = upper_->GetBox();
        upper_->Offset(0, upper_->Axis() - u.height - u.top);
        right_width = u.width;
    }
    if (lower_) {
        lower_->LayoutWithFont(dc, x + base.width, base.top + base.height + drop);
        lower_->Offset(0, lower_->Axis() - lower_->GetBox().top);
        right_width = std::max(right_width, lower_->GetBox().width);
    }
    Box box = base;
    if (upper_ || lower_) {
        box.left = x;
        box.width = base.width + right_width;
        box.top = upper_ ? upper_->GetBox().top : axis - base.height / 2;
        int bottom = lower_ ? lower_->GetBox().top + lower_->GetBox().height : base.top + base.height;
        box.height = bottom - box.top;
    }
    SetBox(box, axis);
}

int CIndexTemplate::HitTest(CCursorPath& cursor, int x, int y) { return HitFirstPart(cursor, x, y); }

CRow* CIndexTemplate::PartAt(int position) const {
    switch (position) {
        case 1: return upper_.get();
        case 2: return lower_.get();
        case 3: return base_.get();
        default: return nullptr;
    }
}

// Positions: 0 the template, 1 upper index, 2 lower index, 3 base. An index that is missing is passed
// over for the next alternative.
const CursorTable& CIndexTemplate::Cursor() const {
    static constexpr CursorTable table{
        {{{kStop},
          {In(3, kMoveRight)},
          {In(2, kMoveUp), In(1, kMoveUp), kStop},
          {In(1, kMoveDown), In(2, kMoveDown), kStop},
          {kStop}}},
        {{
            {{{In(1, kMoveLeft), In(2, kMoveLeft), kLeave},
              {kLeave},
              {In(1, kMoveUp), kLeave},
              {In(2, kMoveDown), kLeave}}},
            {{{In(3, kMoveLeft)}, {kStop}, {kLeave}, {In(2, kMoveDown), kStop}}},
            {{{In(3, kMoveLeft)}, {kStop}, {In(1, kMoveUp), kStop}, {kLeave}}},
            {{{kLeave},
              {In(1, kMoveRight), In(2, kMoveRight), kLeave},
              {In(1, kMoveUp), kLeave},
              {In(2, kMoveDown), kLeave}}},
        }}};
    return table;
}

// Root: a radical sign before the radicand, the tail at its right end a seventh of its height.

void CRootTemplate::Layout(DrawingSurface& dc, int x, int axis) {
    radicand_->LayoutWithFont(dc, x + 12, axis);
    Box box = radicand_->GetBox();
    box.left -= 12;
    box.width += 15;
    box.top -= 3;
    box.height += 3;
    SetBox(box, axis);
}

void CRootTemplate::Draw(DrawingSurface& dc) {
    CTemplate::Draw(dc);
    const Box& box = GetBox();
    int x0 = box.left + 2;
    int right = box.left + box.width;
    int over = box.top + 3;
    dc.Line(x0, box.top + box.height / 2, x0 + 5, box.top + box.height - 3);
    dc.Line(x0 + 5, box.top + box.height - 3, x0 + 5, over);
    dc.Line(Code() == kSqrRoot ? x0 + 4 : x0 + 5, over, right, over);
    dc.Line(right, over, right, over + box.height / 7);
}

void CRootTemplate::SelectFont(DrawingSurface& dc) {
    // The pen record of the settings in the root's own colour; the record itself is left as it is, so
    // the fraction bars that share it keep their colour.
    const DrawingSettings& settings = Core()->Settings();
    PenSpec pen = Code() == kSqrRoot ? settings.bar_pen : settings.thin_pen;
    pen.colour = Code() == kSqrRoot ? settings.operator_colour : settings.line_colour;
    Core()->Tools().PushPen(dc, pen);
}

void CRootTemplate::RestoreFont(DrawingSurface& dc) { Core()->Tools().Pop(dc); }

int CRootTemplate::HitTest(CCursorPath& cursor, int x, int y) {
    if (!Contains(x, y)) return 0;
    if (!PushSelf(cursor)) return 0;
    // Only the radicand takes a point inside; the sign stands for the whole root.
    if (radicand_->Contains(x, y)) HitPart(cursor, 1, x, y);
    return 1;
}

const CursorTable& CRootTemplate::Cursor() const { return kOneArgument; }

// Function: its name in bold, then the bracketed argument.

std::string CFuncTemplate::Name() const {
    return number_ >= 0 && number_ < int(kFunctionNames.size()) ? kFunctionNames[number_] : "";
}

void CFuncTemplate::Layout(DrawingSurface& dc, int x, int axis) {
    Extent name = dc.TextExtent(Name());
    int width = name.width + dc.TextExtent("#").width / 3;
    argument_->LayoutWithFont(dc, x + width, axis);
    const Box& argument = argument_->GetBox();
    int height = std::max(argument.height, name.height);
    SetBox({x, axis - height / 2, width + argument.width, height}, axis);
}

void CFuncTemplate::Draw(DrawingSurface& dc) {
    const Box& box = GetBox();
    dc.DrawText(box.left, box.top + box.height / 2 - dc.TextExtent(Name()).height / 2, Name());
    CTemplate::Draw(dc);
}

void CFuncTemplate::SelectFont(DrawingSurface& dc) {
    Core()->Tools().PushFont(dc, Upright(dc.Font(), 800));
}

void CFuncTemplate::RestoreFont(DrawingSurface& dc) { Core()->Tools().Pop(dc); }

int CFuncTemplate::HitTest(CCursorPath& cursor, int x, int y) {
    if (!Contains(x, y) || !PushSelf(cursor)) return 0;
    cursor.SetPart(1);
    if (!argument_->HitTest(cursor, x, y)) cursor.SetPart(0);
    return 1;
}

const CursorTable& CFuncTemplate::Cursor() const { return kOneArgument; }

}  // namespace formulapad
