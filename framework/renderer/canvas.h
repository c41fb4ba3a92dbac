// What the renderer needs of a drawing surface: fonts and their measures, text, rectangles, lines and
// pictures. WxCanvas puts it on a wxDC; tests give fixed metrics and record what is drawn.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <optional>
#include <string>
#include <string_view>

#include "colour.h"

namespace framework {

struct FontSpec {
    int height = 16;  // cell height in pixels
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::string family;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct FontMetrics {
    int height = 0;
    int ascent = 0;
};

enum class LineDash { solid, dashed, dotted };

class Canvas {
  public:
    virtual ~Canvas() = default;

    // The width of the surface (the bitmap a memory context draws on): the measuring pass's line width.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int pixels_per_inch() const = 0;

    virtual void set_font(const FontSpec& font) = 0;
    virtual FontMetrics font_metrics() const = 0;
    // The size of one line of text in the current font.
    virtual wxSize text_extent(std::string_view text) const = 0;

    // One line of text with its top-left corner at the point, on the background colour when one is given.
    virtual void draw_text(std::string_view text, wxPoint at, Colour colour,
                           std::optional<Colour> background) = 0;
    virtual void fill_rect(const wxRect& rect, Colour colour) = 0;
    virtual void draw_line(wxPoint from, wxPoint to, Colour colour, int width, LineDash dash) = 0;
    // A picture at the point; its alpha channel, when it has one, is its transparency.
    virtual void draw_image(const wxImage& image, wxPoint at) = 0;
    // What the surface shows in the rectangle now; an invalid image when it cannot be read.
    virtual wxImage read_area(const wxRect& rect) const = 0;
    // Limits drawing to the rectangle; none lifts the limit.
    virtual void set_clip(std::optional<wxRect> rect) = 0;
};

}  // namespace framework
