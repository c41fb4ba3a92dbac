#include "template_icon_drawing.h"

#include <cmath>
#include <numbers>

#include "symbol_font.h"

namespace formulapad {
namespace {

enum class Shape { none, line, slot, arc, glyph };

// One stroke of a picture, in pixels of the square.
struct Mark {
    Shape shape = Shape::none;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends; the corners of a slot, an arc's ellipse, a glyph's box
    int pen = 0;                         // the width of a line or an arc
    int from = 0, to = 0;                // an arc's ends in degrees, counter-clockwise from three o'clock
    const char* text = nullptr;          // a glyph's text; none: the command's own sign
};

// Structure is drawn 2 pixels wide, so that it stands apart from the 1-pixel outlines of the slots.
constexpr Mark Bar(int x1, int y1, int x2, int y2) { return {Shape::line, x1, y1, x2, y2, 2}; }
constexpr Mark Hair(int x1, int y1, int x2, int y2) { return {Shape::line, x1, y1, x2, y2, 1}; }
constexpr Mark Slot(int left, int top, int right, int bottom) { return {Shape::slot, left, top, right, bottom}; }
constexpr Mark Arc(int left, int top, int right, int bottom, int from, int to) {
    return {Shape::arc, left, top, right, bottom, 2, from, to};
}
// The text centred across the box, its line as high as the box.
constexpr Mark Glyph(int left, int top, int right, int bottom, const char* text) {
    return {Shape::glyph, left, top, right, bottom, 0, 0, 0, text};
}
constexpr Mark Sign(int left, int top, int right, int bottom) { return Glyph(left, top, right, bottom, nullptr); }

constexpr int kMostMarks = 8;

struct IconRow {
    int id;
    Mark marks[kMostMarks];
};

// clang-format off
constexpr IconRow kIcons[] = {
    // A fraction of two rows: wide boxes and a thick bar; a fraction of numbers: small boxes and a thin one.
    {264, {Slot(5, 0, 14, 7), Bar(1, 10, 19, 10), Slot(5, 12, 14, 19)}},
    {279, {Slot(7, 2, 12, 7), Hair(4, 9, 15, 9), Slot(7, 11, 12, 16)}},
    {277, {Slot(1, 5, 8, 14), Slot(12, 2, 17, 7), Hair(10, 9, 19, 9), Slot(12, 11, 17, 16)}},
    {267, {Bar(1, 11, 4, 10), Bar(4, 10, 7, 18), Bar(7, 18, 11, 2), Bar(11, 2, 19, 2), Slot(12, 6, 18, 15)}},
    {271, {Slot(1, 2, 11, 14), Slot(13, 11, 18, 17)}},
    {269, {Slot(1, 5, 11, 17), Slot(13, 2, 18, 8)}},
    {273, {Glyph(0, -1, 7, 20, "{"), Slot(9, 1, 18, 7), Slot(9, 12, 18, 18)}},
    {275, {Bar(3, 1, 3, 19), Bar(3, 1, 6, 1), Bar(3, 19, 6, 19), Slot(9, 1, 18, 7), Slot(9, 12, 18, 18)}},
    {211, {Glyph(0, -2, 6, 20, "("), Slot(6, 5, 13, 14), Glyph(14, -2, 20, 20, ")")}},
    {290, {Bar(3, 1, 3, 19), Slot(6, 5, 13, 14), Bar(17, 1, 17, 19)}},
    {230, {Slot(0, 1, 7, 10), Hair(10, 10, 9, 11), Hair(9, 11, 9, 17), Hair(9, 17, 10, 18), Slot(11, 12, 15, 16),
           Hair(16, 10, 17, 11), Hair(17, 11, 17, 17), Hair(17, 17, 16, 18)}},
    {240, {Bar(2, 10, 7, 16), Bar(7, 16, 17, 3)}},
    {243, {Bar(4, 4, 16, 16), Bar(16, 4, 4, 16)}},
    // The signs, each as the editor shows it.
    {242, {Sign(0, -4, 20, 22)}},
    {223, {Sign(0, -4, 20, 22)}},
    {227, {Sign(0, -4, 20, 22)}},
    {229, {Sign(0, -4, 20, 22)}},
    {224, {Sign(0, -4, 20, 22)}},
    {225, {Sign(0, -4, 20, 22)}},
    {219, {Sign(0, -4, 20, 22)}},
    {228, {Sign(0, -4, 20, 22)}},
    {239, {Sign(0, -4, 20, 22)}},
    {241, {Sign(0, -4, 20, 22)}},
    {215, {Sign(0, 0, 20, 34)}},
    {217, {Sign(0, -4, 20, 22)}},
    {232, {Sign(0, -4, 20, 22)}},
    {234, {Sign(0, -4, 20, 22)}},
    {236, {Sign(0, -4, 20, 22)}},
    {226, {Sign(0, -4, 20, 22)}},
    {213, {Sign(0, -4, 20, 22)}},
};
// clang-format on

const IconRow* FindIcon(int id) {
    for (const auto& row : kIcons) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// The point of the ellipse inscribed in the box at the angle.
void PointAt(const Box& box, int degrees, int& x, int& y) {
    double radians = degrees * std::numbers::pi / 180.0;
    x = int(std::lround(box.left + box.width / 2.0 * (1 + std::cos(radians))));
    y = int(std::lround(box.top + box.height / 2.0 * (1 - std::sin(radians))));
}

void DrawMark(const Mark& mark, const TemplateCommand& command, DrawingSurface& surface, Colour ink) {
    Box box{mark.x1, mark.y1, mark.x2 - mark.x1, mark.y2 - mark.y1};
    switch (mark.shape) {
        case Shape::none:
            break;
        case Shape::line:
            surface.SelectPen({PenStyle::solid, mark.pen, ink});
            surface.Line(mark.x1, mark.y1, mark.x2, mark.y2);
            break;
        case Shape::slot:
            surface.DottedRectangle(box);
            break;
        case Shape::arc: {
            int start_x = 0, start_y = 0, end_x = 0, end_y = 0;
            PointAt(box, mark.from, start_x, start_y);
            PointAt(box, mark.to, end_x, end_y);
            surface.SelectPen({PenStyle::solid, mark.pen, ink});
            surface.Arc(box, start_x, start_y, end_x, end_y);
            break;
        }
        case Shape::glyph: {
            FontSpec font;
            font.face = "Symbol";
            font.height = box.height;
            font.width = 0;  // the face's own width
            font.weight = 700;
            surface.SelectFont(font);
            surface.DrawTextCentred(box, mark.text != nullptr ? std::string(mark.text)
                                                              : SymbolToUtf8(command.argument));
            break;
        }
    }
}

}  // namespace

void DrawTemplateIcon(const TemplateCommand& command, DrawingSurface& surface, Colour ink) {
    const IconRow* row = FindIcon(command.id);
    if (row == nullptr) return;
    surface.SetTextColour(ink);
    for (const Mark& mark : row->marks) DrawMark(mark, command, surface, ink);
}

}  // namespace formulapad
