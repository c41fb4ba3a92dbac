// The drawing interface that the formula model lays itself out and draws through, in place of a device
// context: fonts, pens and text colour are values selected into the surface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace formulapad {

using Colour = std::uint32_t;  // 0x00BBGGRR, as a colour reference

constexpr Colour Rgb(unsigned r, unsigned g, unsigned b) { return Colour(r | (g << 8) | (b << 16)); }

struct FontSpec {
    std::string face = "Times New Roman";
    int height = 20;
    int width = 10;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool operator==(const FontSpec&) const = default;
};

// The font in the weight given, upright, neither underlined nor struck out.
inline FontSpec Upright(FontSpec font, int weight) {
    font.weight = weight;
    font.italic = false;
    font.underline = false;
    font.strikeout = false;
    return font;
}

enum class PenStyle { solid, dot };

struct PenSpec {
    PenStyle style = PenStyle::solid;
    int width = 1;
    Colour colour = 0;
    bool operator==(const PenSpec&) const = default;
};

struct Extent {
    int width = 0;
    int height = 0;
};

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Texts are UTF-8; the model turns its Symbol-font codes into Unicode before it draws them.
class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // The tools the next drawing calls use; every surface keeps them alike.
    FontSpec Font() const { return font_; }
    void SelectFont(const FontSpec& font) { font_ = font; }
    PenSpec Pen() const { return pen_; }
    void SelectPen(const PenSpec& pen) { pen_ = pen; }
    Colour TextColour() const { return colour_; }
    void SetTextColour(Colour colour) { colour_ = colour; }

    // The part of the surface that shows; drawing that cannot reach it is left out. All of it until set.
    void SetShownArea(const Box& area) {
        shown_ = area;
        shows_all_ = false;
    }
    // Whether what an element draws in the box can reach the shown area. Glyphs overhang their boxes, by
    // less than the box is high.
    bool Shows(const Box& box) const {
        if (shows_all_) return true;
        int margin = box.height;
        return box.left - margin < shown_.left + shown_.width &&
               shown_.left < box.left + box.width + margin && box.top - margin < shown_.top + shown_.height &&
               shown_.top < box.top + box.height + margin;
    }

    // What measures the texts: surfaces that answer the same measure every text alike, so a layout made
    // through one holds for the other. Null when no other surface is known to measure alike.
    virtual const void* Measures() const { return nullptr; }
    virtual Extent TextExtent(std::string_view text) const = 0;
    virtual void DrawText(int x, int y, std::string_view text) = 0;
    // One line, centred horizontally in the box, not clipped.
    virtual void DrawTextCentred(const Box& box, std::string_view text) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // Counter-clockwise inside the rectangle from the start to the end point.
    virtual void Arc(const Box& bounds, int start_x, int start_y, int end_x, int end_y) = 0;
    // A one-pixel dotted outline in the current text colour.
    virtual void DottedRectangle(const Box& box) = 0;

  protected:
    FontSpec font_;
    PenSpec pen_;
    Colour colour_ = 0;

  private:
    Box shown_;
    bool shows_all_ = true;
};

}  // namespace formulapad
