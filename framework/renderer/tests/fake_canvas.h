// Test doubles of the renderer. A canvas with fixed metrics that records what is drawn: every character is 2 pixels wide, a font's
// height is its cell height and its ascent four fifths of it; the surface is 400 pixels wide at 96 pixels
// per inch.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "renderer_resources.h"

namespace framework::testing {

struct DrawnText {
    std::string text;
    wxPoint at;
    Colour colour;
    std::optional<Colour> background;
    FontSpec font;
};

struct DrawnImage {
    wxPoint at;
    wxSize size;
};

struct DrawnLine {
    wxPoint from, to;
    Colour colour;
    int width;
};

class FakeCanvas : public Canvas {
  public:
    static constexpr int kCharWidth = 2;

    int width() const override { return 400; }
    int height() const override { return 300; }
    int pixels_per_inch() const override { return 96; }
    void set_font(const FontSpec& font) override { font_ = font; }
    FontMetrics font_metrics() const override { return {font_.height, font_.height * 4 / 5}; }
    wxSize text_extent(std::string_view text) const override {
        int characters = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++characters;
        return wxSize(characters * kCharWidth, font_.height);
    }
    void draw_text(std::string_view text, wxPoint at, Colour colour, std::optional<Colour> background) override {
        texts.push_back({std::string(text), at, colour, background, font_});
    }
    void fill_rect(const wxRect&, Colour) override {}
    void draw_line(wxPoint from, wxPoint to, Colour colour, int width, LineDash) override {
        lines.push_back({from, to, colour, width});
    }
    void draw_image(const wxImage& image, wxPoint at) override { images.push_back({at, image.GetSize()}); }
    wxImage read_area(const wxRect& rect) const override {
        wxImage white(rect.width, rect.height);
        white.SetRGB(wxRect(0, 0, rect.width, rect.height), 255, 255, 255);
        return white;
    }
    void set_clip(std::optional<wxRect>) override {}

    const DrawnText* text(const std::string& wanted) const {
        for (const DrawnText& drawn : texts)
            if (drawn.text == wanted) return &drawn;
        return nullptr;
    }

    std::vector<DrawnText> texts;
    std::vector<DrawnImage> images;
    std::vector<DrawnLine> lines;

  private:
    FontSpec font_;
};

// Bitmap 7 is a red 10 × 10 square; string 3 is "three".
class Resources : public RendererResources {
  public:
    std::optional<wxImage> bitmap(int id) const override {
        if (id != 7) return std::nullopt;
        wxImage image(10, 10);
        image.SetRGB(wxRect(0, 0, 10, 10), 255, 0, 0);
        return image;
    }
    std::optional<std::string> string(int id) const override {
        return id == 3 ? std::optional<std::string>("three") : std::nullopt;
    }
};

// System colours: index i is grey level i.
inline Colour grey_system_colour(int index) {
    auto level = static_cast<std::uint8_t>(index);
    return {level, level, level};
}

}  // namespace framework::testing
