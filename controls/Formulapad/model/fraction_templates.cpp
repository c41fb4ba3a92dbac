// Fractions: layout, drawing, drawing tools, hit testing and cursor tables of the horizontal, diagonal and
// numeric (mixed) fractions.
#include "cursor_path.h"
#include "templates.h"

namespace formulapad {
namespace {

constexpr CursorStep kLeave{CursorStep::kLeave};
constexpr CursorStep kStop{0};
constexpr CursorStep In(int part, int command) { return {part, command}; }

// The narrower part is centred over the wider; the numerator's bottom lies `above` over the axis and the
// denominator's top `below` under it. Both parts are already laid out on the axis.
void StackOverBar(CRow& numerator, CRow& denominator, int above, int below) {
    // With the axis at 100 and gaps of 3, a numerator with top 90 and height 20 moves by 100 - 20
    // - 90 - 3 = -13, so its bottom comes to 97; a denominator with top 90 moves by 13 and starts
    // at 103.
    const Box& n = numerator.GetBox();
    const Box& d = denominator.GetBox();
    int numerator_dy = numerator.Axis() - n.height - n.top - above;
    int denominator_dy = denominator.Axis() - d.top + below;
    // The wider row is not moved sideways, so the callers can take the larger width as the width
    // of the pair. Widths 30 and 21 shift the narrower row by 4, since the half is cut to a whole
    // number.
    if (n.width >= d.width) {
        denominator.Offset((n.width - d.width) / 2, denominator_dy);
        numerator.Offset(0, numerator_dy);
    } else {
        numerator.Offset((d.width - n.width) / 2, numerator_dy);
        denominator.Offset(0, denominator_dy);
    }
}

struct BarGaps {
    int above;
    int below;
};

// The settings give percentages of the height of the font now selected in dc, and the remainder is
// dropped: 10 percent of a height of 16 is 1.
BarGaps Gaps(const FormulaContext& core, const DrawingSurface& dc) {
    int height = dc.Font().height;
    return {core.Settings().gap_above_bar * height / 100, core.Settings().gap_below_bar * height / 100};
}

}  // namespace

// Horizontal fraction.

void CFracTemplate::Layout(DrawingSurface& dc, int x, int axis) {
    BarGaps gaps = Gaps(*Core(), dc);
    numerator_->LayoutWithFont(dc, x, axis);
    denominator_->LayoutWithFont(dc, x, axis);
    StackOverBar(*numerator_, *denominator_, gaps.above, gaps.below);
    const Box& n = numerator_->GetBox();
    const Box& d = denominator_->GetBox();
    // The top is read after StackOverBar has moved the rows. Heights 20 and 24 with gaps of 3 give
    // a box 50 high, 23 over the axis and 27 under it, so the bar need not lie in the middle.
    SetBox({x, n.top, std::max(n.width, d.width), n.height + d.height + gaps.above + gaps.below}, axis);
}

void CFracTemplate::Draw(DrawingSurface& dc) {
    CTemplate::Draw(dc);
    const Box& box = GetBox();
    dc.Line(box.left + 2, Axis(), box.left + box.width - 1, Axis());
}

void CFracTemplate::SelectFont(DrawingSurface& dc) {
    FontSpec font = Core()->ScaledFont(dc.Font(), Core()->Settings().fraction_scale);
    font.italic = true;
    Core()->Tools().PushFont(dc, font);
    Core()->Tools().PushPen(dc, Core()->Settings().bar_pen);
}

void CFracTemplate::RestoreFont(DrawingSurface& dc) {
    // One pop for the pen and one for the font; the number must match the pushes in SelectFont.
    Core()->Tools().Pop(dc);
    Core()->Tools().Pop(dc);
}

int CFracTemplate::HitTest(CCursorPath& cursor, int x, int y) {
    if (!Contains(x, y) || !PushSelf(cursor)) return 0;
    // A point on the bar takes the whole fraction.
    if (y > Axis() - 2 && y < Axis() + 2) return 1;
    // A point beside the narrower part or in a gap hits neither row; the fraction itself is then
    // already on the cursor path and the result is still 1.
    if (numerator_->Contains(x, y)) {
        HitPart(cursor, 1, x, y);
    } else if (denominator_->Contains(x, y)) {
        HitPart(cursor, 2, x, y);
    }
    return 1;
}

// The numbers are the positions that Cursor() and the HitPart calls use, so they must change
// together.
CRow* CFracTemplate::PartAt(int position) const {
    switch (position) {
        case 1: return numerator_.get();
        case 2: return denominator_.get();
        default: return nullptr;
    }
}

// Positions: 0 the fraction, 1 numerator, 2 denominator. Commands: left, right, up, down (and at a point
// for entering).
const CursorTable& CFracTemplate::Cursor() const {
    // Going right passes the numerator, then the whole fraction, then leaves; the denominator is
    // reached by up and down only. There is no part 3, so the last row just leaves.
    static constexpr CursorTable table{
        {{{kStop}, {In(1, kMoveRight)}, {In(2, kMoveUp)}, {kStop}, {kStop}}},
        {{
            {{{In(1, kMoveLeft)}, {kLeave}, {In(1, kMoveUp)}, {In(2, kMoveDown)}}},
            {{{kLeave}, {kStop}, {kLeave}, {In(2, kMoveDown)}}},
            {{{kLeave}, {kStop}, {In(1, kMoveUp)}, {kLeave}}},
            {{{kLeave}, {kLeave}, {kLeave}, {kLeave}}},
        }}};
    return table;
}

// Diagonal fraction: the numerator stands on the axis, the denominator hangs from it 10 to the right.

void CDiagFracTemplate::Layout(DrawingSurface& dc, int x, int axis) {
    CRow& numerator = Numerator();
    CRow& denominator = Denominator();
    numerator.LayoutWithFont(dc, x, axis);
    denominator.LayoutWithFont(dc, x, axis);
    const Box& n = numerator.GetBox();
    const Box& d = denominator.GetBox();
    // With the axis at 100, a numerator with top 90 and height 16 moves up by 6 to end exactly at
    // 100.
    numerator.Offset(0, axis - (n.top + n.height));
    denominator.Offset(n.width + 10, axis - d.top);
    SetBox({n.left, n.top, n.width + d.width + 10, n.height + d.height}, axis);
}

void CDiagFracTemplate::Draw(DrawingSurface& dc) {
    CTemplate::Draw(dc);
    const Box& n = Numerator().GetBox();
    const Box& d = Denominator().GetBox();
    // The slash rises from the denominator's bottom at the numerator's right edge to the
    // numerator's top at the denominator's left edge, crossing the free 10 between them.
    dc.Line(n.left + n.width, d.top + d.height, d.left, n.top);
}

const CursorTable& CDiagFracTemplate::Cursor() const {
    // The parts stand side by side, so right goes through numerator, denominator and whole
    // fraction, and left goes back the same way, entering the denominator first.
    static constexpr CursorTable table{
        {{{kStop}, {In(1, kMoveRight)}, {In(2, kMoveUp)}, {kStop}, {kStop}}},
        {{
            {{{In(2, kMoveLeft)}, {kLeave}, {In(1, kMoveUp)}, {In(2, kMoveDown)}}},
            {{{kLeave}, {In(2, kMoveRight)}, {kLeave}, {In(2, kMoveDown)}}},
            {{{In(1, kMoveLeft)}, {kStop}, {In(1, kMoveUp)}, {kLeave}}},
            {{{kLeave}, {kLeave}, {kLeave}, {kLeave}}},
        }}};
    return table;
}

// Mixed number and numeric fraction: the integer part stands on the axis before the fraction.

void CMixedFracTemplate::Layout(DrawingSurface& dc, int x, int axis) {
    BarGaps gaps = Gaps(*Core(), dc);
    int fraction_x = x;
    int integer_width = 0;
    // The integer part may be missing; the fraction then begins at x and the added width stays 0.
    if (integer_) {
        integer_->LayoutWithFont(dc, x, axis);
        integer_width = integer_->GetBox().width;
        fraction_x += integer_width;
    }
    numerator_->LayoutWithFont(dc, fraction_x, axis);
    denominator_->LayoutWithFont(dc, fraction_x, axis);
    StackOverBar(*numerator_, *denominator_, gaps.above, gaps.below);
    const Box& n = numerator_->GetBox();
    const Box& d = denominator_->GetBox();
    int fraction_width = std::max(n.width, d.width);
    int left = integer_ ? x : std::min(n.left, d.left);
    SetBox({left, n.top, integer_width + fraction_width, n.height + d.height + gaps.above + gaps.below},
           axis);
}

void CMixedFracTemplate::Draw(DrawingSurface& dc) {
    int integer_width = 0;
    int bar_left = std::min(numerator_->GetBox().left, denominator_->GetBox().left);
    if (integer_) {
        integer_->DrawWithFont(dc);
        integer_width = integer_->GetBox().width;
        bar_left = integer_->GetBox().left + integer_width;
    }
    numerator_->DrawWithFont(dc);
    denominator_->DrawWithFont(dc);
    // Taking the integer's width off the box leaves that of the fraction: a box of 50 with an
    // integer of 14 gives a bar of 36.
    dc.Line(bar_left, Axis(), bar_left + GetBox().width - integer_width, Axis());
}

void CMixedFracTemplate::SelectFont(DrawingSurface& dc) {
    Core()->Tools().PushFont(dc, Core()->ScaledFont(dc.Font(), Core()->Settings().mixed_fraction_scale));
    Core()->Tools().PushPen(dc, {PenStyle::solid, 1, Core()->Settings().line_colour});
}

void CMixedFracTemplate::RestoreFont(DrawingSurface& dc) {
    Core()->Tools().Pop(dc);
    Core()->Tools().Pop(dc);
}

int CMixedFracTemplate::HitTest(CCursorPath& cursor, int x, int y) { return HitFirstPart(cursor, x, y); }

CRow* CMixedFracTemplate::PartAt(int position) const {
    switch (position) {
        case 1: return numerator_.get();
        case 2: return denominator_.get();
        case 3: return integer_.get();
        default: return nullptr;
    }
}

// Positions: 0 the number, 1 numerator, 2 denominator, 3 integer part.
const CursorTable& CMixedFracTemplate::Cursor() const {
    // Where a slot lists two steps, the second serves a number without an integer part, for which
    // PartAt(3) is null: entering by right then goes to the numerator, and left from either part
    // leaves.
    static constexpr CursorTable table{
        {{{kStop}, {In(3, kMoveRight), In(1, kMoveRight)}, {In(2, kMoveUp)}, {kStop}, {kStop}}},
        {{
            {{{In(1, kMoveLeft)}, {kLeave}, {In(1, kMoveUp)}, {In(2, kMoveDown)}}},
            {{{In(3, kMoveLeft), kLeave}, {kStop}, {kLeave}, {In(2, kMoveDown)}}},
            {{{In(3, kMoveLeft), kLeave}, {kStop}, {In(1, kMoveUp)}, {kLeave}}},
            {{{kLeave}, {In(1, kMoveRight)}, {In(1, kMoveUp)}, {In(2, kMoveDown)}}},
        }}};
    return table;
}

}  // namespace formulapad
