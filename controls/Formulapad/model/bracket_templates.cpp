// Brackets, ranges and intervals: layout, the stretched bracket glyphs, hit testing, cursor tables and
// the range's check of its number list.
#include "characters.h"
#include "cursor_path.h"
#include "templates.h"

namespace formulapad {
namespace {

constexpr CursorStep kLeave{CursorStep::kLeave};
constexpr CursorStep kStop{0};
constexpr CursorStep In(int part, int command) { return {part, command}; }

// A plain number has to be a row as well, whereas both fractions are recognised by subkind alone.
bool IsRangeNumber(const CLexem& element) {
    bool number = element.Kind() == kRowKind && element.Subkind() == kNumberSub;
    return number || element.Subkind() == kMixedFrac || element.Subkind() == kSimpleFrac;
}

// Special operators also derive from CSymbolLexem and pass the cast, so the kind test is what
// keeps them out.
bool IsMinusSign(const CLexem& element) {
    auto* sign = dynamic_cast<const CSymbolLexem*>(&element);
    return sign != nullptr && element.Kind() == kCharacterKind && sign->Char() == '-';
}

bool IsSeparator(const CLexem& element) {
    return element.Kind() == kCharacterKind && element.GetLexemText() == ";";
}

}  // namespace

// Brackets and ranges: the content between two glyphs, each as wide as "#".

void CBracketTemplate::Layout(DrawingSurface& dc, int x, int axis) {
    // The content is shifted right by one glyph width and the box then grows by that width on both
    // sides. With w = 10, x = 100 and a content box from 110 to 150, the template covers 100 to
    // 160.
    int w = dc.TextExtent("#").width;
    content_->LayoutWithFont(dc, x + w, axis);
    Box box = content_->GetBox();
    box.left -= w;
    box.width += 2 * w;
    SetBox(box, axis);
}

const char* CBracketTemplate::Glyph(int kind, bool opening, const char* fallback) {
    switch (kind) {
        case kRoundKind: return opening ? "(" : ")";
        case kSquareKind: return opening ? "[" : "]";
        case kCurlyKind: return opening ? "{" : "}";
        case kBarsKind: return "|";
        default: return fallback;
    }
}

void CBracketTemplate::Draw(DrawingSurface& dc) {
    Colour previous_colour = dc.TextColour();
    if (!Highlighted()) dc.SetTextColour(Core()->Settings().bracket_colour);
    CTemplate::Draw(dc);
    // Measured before the stretched font is selected: this width in the surrounding font sets both
    // the stretched font's width and the glyph offsets.
    int cw = dc.TextExtent("#").width;
    // The glyphs are stretched: as high as the template, as wide as "#".
    FontSpec previous_font = dc.Font();
    FontSpec font = previous_font;
    font.height = GetBox().height;
    font.width = cw;
    font.weight = 400;
    font.italic = false;
    font.underline = false;
    dc.SelectFont(font);
    DrawGlyphs(dc, cw);
    dc.SelectFont(previous_font);
    dc.SetTextColour(previous_colour);
}

void CBracketTemplate::DrawGlyphs(DrawingSurface& dc, int cw) const {
    const Box& box = GetBox();
    dc.DrawText(box.left, box.top, Glyph(kind_, true, "%"));
    // The closing glyph's cell starts two thirds of cw before the right edge. With a box from 100
    // to 164 and cw = 12 it is drawn at 164 + 4 - 12 = 156.
    dc.DrawText(box.left + box.width + cw / 3 - cw, box.top, Glyph(kind_, false, "%"));
}

int CBracketTemplate::HitTest(CCursorPath& cursor, int x, int y) {
    if (!Contains(x, y) || !PushSelf(cursor)) return 0;
    cursor.SetPart(1);
    // A point inside the box that the content declines still counts as a hit, on part 0, the
    // brackets themselves.
    if (!content_->HitTest(cursor, x, y)) cursor.SetPart(0);
    return 1;
}

// Positions: 0 the brackets, 1 the content.
const CursorTable& CBracketTemplate::Cursor() const {
    static constexpr CursorTable table{
        {{{kStop}, {In(1, kMoveRight)}, {In(1, kMoveUp)}, {In(1, kMoveDown)}, {kStop}}},
        {{
            {{{In(1, kMoveLeft)}, {kLeave}, {kLeave}, {kLeave}}},
            {{{kLeave}, {kStop}, {kLeave}, {kLeave}}},
            {{{kLeave}, {kLeave}, {kLeave}, {kLeave}}},
            {{{kLeave}, {kLeave}, {kLeave}, {kLeave}}},
        }}};
    return table;
}

// Walks the list with item_due telling whether a number or a separator must come next. For "-2;3"
// the minus is skipped, 2 clears item_due, ";" sets it and 3 clears it, so status stays untouched;
// "1;" ends with an item still due and sets status to 1.
void CRangeTemplate::PrepareTree(int& status) {
    CArgRow& content = Content();
    auto it = content.Begin();
    if (content.HasPlaceholder()) ++it;
    bool item_due = true;
    for (; it != content.End(); ++it) {
        if (!item_due) {
            if (!IsSeparator(**it)) break;
            item_due = true;
            continue;
        }
        // A minus at the very end is not skipped, so it fails the number test below instead of
        // moving the iterator to End(), which must not be dereferenced.
        if (IsMinusSign(**it) && std::next(it) != content.End()) ++it;
        if (!IsRangeNumber(**it)) break;
        item_due = false;
    }
    // An empty list, a missing item, a trailing separator or anything else stops the walk early.
    if (it != content.End() || item_due) status = 1;
}

// Intervals: the left end, ";" and the right end between the two bracket glyphs.

void CIntervalTemplate::Layout(DrawingSurface& dc, int x, int axis) {
    int w = dc.TextExtent(";").width;
    CArgRow& left = LeftEnd();
    left.LayoutWithFont(dc, x + w, axis);
    Box box = left.GetBox();
    box.width += w + 5;
    box.left -= 5;
    // The two shifts by 5 cancel out here, so the right end starts one ";" width after the left
    // end. With w = 6 and a left end from 106 to 126, it starts at 101 + 31 = 132.
    right_->LayoutWithFont(dc, box.left + box.width, axis);
    const Box& r = right_->GetBox();
    // Taken before box.top changes, because the bottom of the left end is derived from its old
    // top.
    int bottom = std::max(box.top + box.height, r.top + r.height);
    box.top = std::min(box.top, r.top);
    box.height = bottom - box.top;
    box.left += 3 - w;
    box.width += w + r.width + 5;
    SetBox(box, axis);
}

void CIntervalTemplate::DrawGlyphs(DrawingSurface& dc, int cw) const {
    const Box& box = GetBox();
    const Box& left = ContentRow()->GetBox();
    dc.DrawText(box.left, box.top, Glyph(LeftKind(), true, "?"));
    dc.DrawText(box.left + box.width + cw / 3 - cw, box.top, Glyph(right_kind_, false, "?"));
    // The separator goes into the gap of one ";" width that Layout keeps between the two ends.
    dc.DrawText(left.left + left.width, box.top, ";");
}

int CIntervalTemplate::HitTest(CCursorPath& cursor, int x, int y) {
    if (!Contains(x, y) || !PushSelf(cursor)) return 0;
    for (int part : {1, 2}) {
        // The part is set before each end is asked, so a successful hit returns with the right
        // part already in place; if both ends decline, part 0 is selected.
        cursor.SetPart(part);
        if (PartAt(part)->HitTest(cursor, x, y)) return 1;
    }
    cursor.SetPart(0);
    return 1;
}

CRow* CIntervalTemplate::PartAt(int position) const {
    switch (position) {
        case 1: return ContentRow();
        case 2: return right_.get();
        default: return nullptr;
    }
}

// Positions: 0 the interval, 1 the left end, 2 the right end.
const CursorTable& CIntervalTemplate::Cursor() const {
    // The lower rows go by position: left from the interval enters the right end, right from the
    // left end enters the right end, and left from the right end goes back to the left end.
    static constexpr CursorTable table{
        {{{kStop}, {In(1, kMoveRight)}, {In(1, kMoveUp)}, {In(1, kMoveDown)}, {kStop}}},
        {{
            {{{In(2, kMoveLeft)}, {kLeave}, {kLeave}, {kLeave}}},
            {{{kLeave}, {In(2, kMoveRight)}, {kLeave}, {kLeave}}},
            {{{In(1, kMoveLeft)}, {kLeave}, {kLeave}, {kLeave}}},
            {{{kLeave}, {kLeave}, {kLeave}, {kLeave}}},
        }}};
    return table;
}

}  // namespace formulapad
