// The formula model's drawing interface on a wx device context. Fonts are DejaVu faces sized so that a
// line is as high as the model asks and stretched sideways to the width it asks, as the model's stretched
// bracket glyphs need; texts arrive as UTF-8 with the Symbol-font codes already turned into Unicode.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "drawing.h"

namespace formulapad {

wxColour ToWxColour(Colour colour);
Colour FromWxColour(const wxColour& colour);
inline wxRect ToWxRect(const Box& box) { return wxRect(box.left, box.top, box.width, box.height); }

// Measured fonts and texts, kept across paints: sizing a font costs two measurements, and a formula measures
// its texts at every layout and again as it draws them centred.
class WxFontCache {
  public:
    struct Resolved {
        wxFont font;
        double stretch = 1.0;  // horizontal scale that brings the font to the asked width
        // The extents of texts in this font, by their UTF-8 text.
        std::unordered_map<std::string, Extent> extents;
    };
    Resolved& Resolve(wxDC& dc, const FontSpec& spec);

  private:
    using Key = std::tuple<std::string, int, int, int, bool, bool, bool>;
    std::map<Key, Resolved> fonts_;
};

class WxDrawingSurface : public DrawingSurface {
  public:
    WxDrawingSurface(wxDC& dc, WxFontCache& fonts);
    // Gives the device context back its font, pen, brush and text colour.
    ~WxDrawingSurface() override;
    WxDrawingSurface(const WxDrawingSurface&) = delete;
    WxDrawingSurface& operator=(const WxDrawingSurface&) = delete;

    // Surfaces on one font cache measure alike: the cache keeps every extent it measured.
    const void* Measures() const override { return &fonts_; }
    Extent TextExtent(std::string_view text) const override;
    void DrawText(int x, int y, std::string_view text) override;
    void DrawTextCentred(const Box& box, std::string_view text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Arc(const Box& bounds, int start_x, int start_y, int end_x, int end_y) override;
    void DottedRectangle(const Box& box) override;

  private:
    const WxFontCache::Resolved& UseFont() const;

    wxDC& dc_;
    WxFontCache& fonts_;
    wxFont saved_font_;
    wxPen saved_pen_;
    wxBrush saved_brush_;
    wxColour saved_colour_;
};

}  // namespace formulapad
