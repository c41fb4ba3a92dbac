#include "template_icon_drawing.h"

#include <string>

#include "symbol_font.h"

namespace formulapad {
namespace {

enum class Shape { none, line, slot, glyph };

// One stroke of a picture, in pixels of the square.
struct Mark {
    Shape shape = Shape::none;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends; the corners of a slot or of a glyph's box
    int pen = 0;                         // the width of a line
    const char* text = nullptr;          // a glyph's text; none: the command's own sign
};

// Structure is drawn 2 pixels wide, so that it stands apart from the 1-pixel outlines of the slots.
constexpr Mark Bar(int x1, int y1, int x2, int y2) { return {Shape::line, x1, y1, x2, y2, 2}; }
constexpr Mark Hair(int x1, int y1, int x2, int y2) { return {Shape::line, x1, y1, x2, y2, 1}; }
constexpr Mark Slot(int left, int top, int right, int bottom) {
    return {Shape::slot, left, top, right, bottom};
}
// The text centred across the box in a bold face, its line (ascent and descent) as high as the box.
constexpr Mark Glyph(int left, int top, int right, int bottom, const char* text) {
    return {Shape::glyph, left, top, right, bottom, 0, text};
}
// The command's own sign. Its line reaches past the square: the room kept above and below a glyph is empty,
// and the sign itself then fills about two thirds of the square, at its middle.
constexpr Mark kSign = Glyph(0, -4, 20, 22, nullptr);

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
    // A mixed number: the integer part beside a fraction of numbers.
    {277, {Slot(1, 5, 8, 14), Slot(12, 2, 17, 7), Hair(10, 9, 19, 9), Slot(12, 11, 17, 16)}},
    // The radical sign over its box.
    {267, {Bar(1, 11, 4, 10), Bar(4, 10, 7, 18), Bar(7, 18, 11, 2), Bar(11, 2, 19, 2), Slot(12, 6, 18, 15)}},
    // A lowered box for the index, a raised one for the power.
    {271, {Slot(1, 2, 11, 14), Slot(13, 11, 18, 17)}},
    {269, {Slot(1, 5, 11, 17), Slot(13, 2, 18, 8)}},
    // Two lines behind a brace (system) or a square bracket (union).
    {273, {Glyph(0, -1, 7, 20, "{"), Slot(9, 1, 18, 7), Slot(9, 12, 18, 18)}},
    {275, {Bar(3, 1, 3, 19), Bar(3, 1, 6, 1), Bar(3, 19, 6, 19), Slot(9, 1, 18, 7), Slot(9, 12, 18, 18)}},
    // A box in round brackets, in the bars of an absolute value.
    {211, {Glyph(0, -2, 6, 20, "("), Slot(6, 5, 13, 14), Glyph(14, -2, 20, 20, ")")}},
    {290, {Bar(3, 1, 3, 19), Slot(6, 5, 13, 14), Bar(17, 1, 17, 19)}},
    // A progression member: the letter's box with its index lowered in brackets.
    {230, {Slot(0, 1, 7, 10), Hair(10, 10, 9, 11), Hair(9, 11, 9, 17), Hair(9, 17, 10, 18), Slot(11, 12, 15, 16),
           Hair(16, 10, 17, 11), Hair(17, 11, 17, 17), Hair(17, 17, 16, 18)}},
    // The logical constants: a tick for true, a cross for false; their words would not read this small.
    {240, {Bar(2, 10, 7, 16), Bar(7, 16, 17, 3)}},
    {243, {Bar(4, 4, 16, 16), Bar(16, 4, 4, 16)}},
    // The signs, each as the editor shows it; the small ring of the degree sign is drawn larger.
    {242, {kSign}}, {223, {kSign}}, {227, {kSign}}, {229, {kSign}}, {224, {kSign}}, {225, {kSign}},
    {219, {kSign}}, {228, {kSign}}, {239, {kSign}}, {241, {kSign}}, {217, {kSign}}, {232, {kSign}},
    {234, {kSign}}, {236, {kSign}}, {226, {kSign}}, {213, {kSign}},
    {215, {Glyph(0, 0, 20, 34, nullptr)}},
};
// clang-format on

const IconRow* FindIcon(int id) {
    for (const auto& row : kIcons) {
        if (row.id == id) return &row;
    }
    return nullptr;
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
        case Shape::glyph: {
            FontSpec font;
            font.face = "Symbol";
            font.height = box.height;
            font.width = 0;  // the face's own width
            font.weight = 700;
            surface.SelectFont(font);
            surface.DrawTextCentred(
                box, mark.text != nullptr ? std::string(mark.text) : SymbolToUtf8(command.argument));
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
