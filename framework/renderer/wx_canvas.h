// The renderer's canvas on a wx device context; fonts are made once per distinct font and kept.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>

#include <deque>
#include <string>
#include <unordered_map>

#include "canvas.h"
#include "colour_names.h"

namespace framework {

class WxCanvas : public Canvas {
  public:
    // The context must outlive the canvas; its font, pen, brush and text colours are restored at the end.
    explicit WxCanvas(wxDC& dc);
    ~WxCanvas() override;

    int width() const override;
    int height() const override;
    int pixels_per_inch() const override;
    void set_font(const FontSpec& font) override;
    FontMetrics font_metrics() const override { return metrics_; }
    wxSize text_extent(std::string_view text) const override;
    void draw_text(std::string_view text, wxPoint at, Colour colour, std::optional<Colour> background) override;
    void fill_rect(const wxRect& rect, Colour colour) override;
    void draw_line(wxPoint from, wxPoint to, Colour colour, int width, LineDash dash) override;
    void draw_image(const wxImage& image, wxPoint at) override;
    wxImage read_area(const wxRect& rect) const override;
    void set_clip(std::optional<wxRect> rect) override;

  private:
    wxDC& dc_;
    wxFont saved_font_;
    struct MadeFont {
        FontSpec spec;
        wxFont font;
        FontMetrics metrics;
        // Measuring and drawing ask for the same texts' extents.
        mutable std::unordered_map<std::string, wxSize> extents;
    };
    std::deque<MadeFont> fonts_;  // a deque keeps current_ valid as fonts are added
    const MadeFont* current_ = nullptr;
    FontMetrics metrics_;
};

wxColour to_wx(Colour colour);
Colour from_wx(const wxColour& colour);
// The system colours by the indices of the system colour table, for ColourNames.
Colour wx_system_colour(int index);

}  // namespace framework
