// Aggregates (systems, unions and the formula root): stacking the lines, the brace, the bracket and the
// bar, hit testing and cursor movement between lines.
#include "cursor_path.h"
#include "templates.h"

namespace formulapad {

// Lines touch and all start at the left; the stack is centred on the axis.
void CAggregatTemplate::Layout(DrawingSurface& dc, int x, int axis) {
    // Works in two passes. First all lines are laid out on the same axis and pushed down to touch;
    // then the stack is shifted to centre it. With two lines of ascent 10 and descent 6 on axis
    // 100, the second line's axis is 100 + 6 + 10 = 116, the height 32 and the shift 10 - 16 = -6.
    // The axes end at 94 and 110, and the box starts at 84.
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
    int mark = MarkWidth();
    // The mark's width is added only now, moving the lines right to leave room for the mark at the
    // left edge.
    for (CLineRow* line : lines_) line->Offset(mark, first_ascent - height / 2);
    SetBox({x, axis - height / 2, width + mark, height}, axis);
}

// Gives a position counted from 1, or 0 when there are no lines, while LineAt counts from 0. Only
// a strictly wider line takes over, so the first of equals wins: widths 20, 35, 35 give 2.
int CAggregatTemplate::WidestLine() const {
    int widest = 0;
    int position = 0;
    for (CLineRow* line : lines_) {
        ++position;
        if (widest == 0 || line->GetBox().width > LineAt(widest - 1)->GetBox().width) widest = position;
    }
    return widest;
}

// Part 0 of a cursor entry means the aggregate as a whole; parts from 1 on are its lines. Failure
// is reported as status 1.
int CAggregatTemplate::CursorCommand(CCursorPath& cursor, int command, int& status) {
    if (lines_.empty() || !PushSelf(cursor)) {
        status = 1;
        return 0;
    }
    // Entered from the right or at a point, the aggregate is one stop.
    if (command == kMoveLeft || command >= kAtPoint) return PlaceAt(cursor, 0, command, status);
    return PlaceAt(cursor, WidestLine(), command, status);
}

// Works only while this aggregate is on top of the cursor path. Status 1 means the move is not
// answered here, as for Right from the whole aggregate.
int CAggregatTemplate::MoveCursor(CCursorPath& cursor, int command, int& status) {
    if (cursor.TopElement() != this || lines_.empty()) {
        status = 1;
        return 0;
    }
    int position = cursor.Top().part;
    int last = LineCount();
    if (position == 0) {
        switch (command) {
            case kMoveLeft: return PlaceAt(cursor, WidestLine(), kMoveLeft, status);
            case kMoveUp: return PlaceAt(cursor, 1, kMoveUp, status);
            case kMoveDown: return PlaceAt(cursor, last, kMoveDown, status);
            default: break;
        }
    } else {
        switch (command) {
            case kMoveLeft:
                if (position > 1) return PlaceAt(cursor, position - 1, kMoveLeft, status);
                break;
            case kMoveRight:
                if (position < last) return PlaceAt(cursor, position + 1, kMoveRight, status);
                break;
            case kMoveUp: return PlaceAt(cursor, position > 1 ? position - 1 : last, kMoveUp, status);
            case kMoveDown: return PlaceAt(cursor, position < last ? position + 1 : 1, kMoveDown, status);
            default: break;
        }
    }
    status = 1;
    return 0;
}

int CAggregatTemplate::HitTest(CCursorPath& cursor, int x, int y) {
    if (!Contains(x, y)) return 0;
    int position = 0;
    for (CLineRow* line : lines_) {
        ++position;
        if (!line->Contains(x, y)) continue;
        // The aggregate must be on the path before the line is, since the line is found as a part
        // of it.
        if (!PushSelf(cursor)) return 0;
        HitPart(cursor, position, x, y);
        return 1;
    }
    // The point is in the box but on no line, for example on the mark or beside a short line.
    int status = 0;
    CursorCommand(cursor, kAtPoint, status);
    return 1;
}

// System and union.

void CSystemTemplate::Draw(DrawingSurface& dc) {
    const Box& box = GetBox();
    int left = box.left;
    // A union gets a square bracket, drawn as three lines in the strip from 5 to 10 pixels right
    // of the edge.
    if (Code() == kUnion) {
        int bottom = box.top + box.height;
        dc.Line(left + 10, box.top + 1, left + 5, box.top + 1);
        dc.Line(left + 5, box.top + 1, left + 5, bottom - 1);
        dc.Line(left + 5, bottom - 1, left + 10, bottom - 1);
    } else {
        // The brace is four quarter arcs joined by two straight strokes. The arcs at t and b bend
        // to the right, and the two at m meet in the tip at the left edge. For a top of 0 and a
        // height of 41, t is 1, b is 40 and m is 1 + 19 = 20.
        int t = box.top + 1;
        int b = box.top + box.height - 1;
        int m = t + (b - t) / 2;
        dc.Arc({left + 5, t, 5, 5}, left + 10, t, left + 5, t + 5);
        dc.Arc({left, m - 5, 5, 5}, left, m, left + 5, m - 5);
        dc.Arc({left, m, 5, 5}, left + 5, m + 5, left, m);
        dc.Arc({left + 5, b - 5, 5, 5}, left + 5, b - 5, left + 10, b);
        dc.Line(left + 5, t + 1, left + 5, m - 3);
        dc.Line(left + 5, m + 3, left + 5, b - 1);
    }
    CTemplate::Draw(dc);
}

// What is pushed here is a pen, in the text colour of the moment; RestoreFont pops it, so the two
// calls must stay paired.
void CSystemTemplate::SelectFont(DrawingSurface& dc) {
    Core()->Tools().PushPen(dc, {PenStyle::solid, 1, dc.TextColour()});
}

void CSystemTemplate::RestoreFont(DrawingSurface& dc) { Core()->Tools().Pop(dc); }

// Formula root.

void CFormulaRoot::Draw(DrawingSurface& dc) {
    if (bar_shown_) {
        const Box& box = GetBox();
        PenSpec previous = dc.Pen();
        dc.SelectPen({PenStyle::solid, 2, bar_colour_});
        dc.Line(box.left + 2, box.top, box.left + 2, box.top + box.height);
        // The old pen is put back before the lines are drawn, so the bar's colour and width do not
        // reach them.
        dc.SelectPen(previous);
    }
    CTemplate::Draw(dc);
}

int CFormulaRoot::CursorCommand(CCursorPath& cursor, int command, int& status) {
    if (LineCount() == 0 || !PushSelf(cursor)) {
        status = 1;
        return 0;
    }
    // The root is never a stop of its own: the cursor goes to the first line for Right and Down
    // and otherwise to the last. A point is passed on as a move to the left, so it enters that
    // line as from its right side.
    bool from_start = command == kMoveRight || command == kMoveDown;
    return PlaceAt(cursor, from_start ? 1 : LineCount(), command == kAtPoint ? kMoveLeft : command, status);
}

}  // namespace formulapad
