// A drawing surface in which every character is as wide and as high as the font's width and height, and
// which records what is drawn: layout and drawing become testable without a display.
#pragma once

#include <string>
#include <vector>

#include "drawing.h"

namespace formulapad {

class FixedMetricSurface : public DrawingSurface {
  public:
    struct Call {
        std::string what;  // "text", "centred", "line", "arc", "dotted"
        Box box;           // position (left, top) or line ends (left, top) to (width, height)
        std::string text;
        FontSpec font;
        PenSpec pen;
        Colour colour = 0;
    };

    // Every fixed-metric surface measures alike.
    const void* Measures() const override;
    Extent TextExtent(std::string_view text) const override;
    void DrawText(int x, int y, std::string_view text) override;
    void DrawTextCentred(const Box& box, std::string_view text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Arc(const Box& bounds, int start_x, int start_y, int end_x, int end_y) override;
    void DottedRectangle(const Box& box) override;

    const std::vector<Call>& Calls() const { return calls_; }

  private:
    void Record(std::string what, const Box& box, std::string_view text);

    std::vector<Call> calls_;
};

}  // namespace formulapad
