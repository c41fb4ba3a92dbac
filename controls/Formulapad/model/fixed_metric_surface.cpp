/*
 * Measures text by counting characters and stores each drawing call in order, so that a test can
 * compare layout and drawing with exact numbers.
 */
#include "fixed_metric_surface.h"

namespace formulapad {

const void* FixedMetricSurface::Measures() const {
    // Only the address matters: one static object serves all instances, so their answers compare
    // equal.
    static const char kFixedMetrics = 0;
    return &kFixedMetrics;
}

Extent FixedMetricSurface::TextExtent(std::string_view text) const {
    int characters = 0;
    for (unsigned char byte : text) {
        if ((byte & 0xC0) != 0x80) ++characters;  // count code points, not UTF-8 bytes
    }
    return {characters * font_.width, font_.height};
}

void FixedMetricSurface::Record(std::string what, const Box& box, std::string_view text) {
    // Font, pen and colour are copied at the time of the call, so later changes leave earlier
    // entries as they were.
    calls_.push_back({std::move(what), box, std::string(text), font_, pen_, colour_});
}

void FixedMetricSurface::DrawText(int x, int y, std::string_view text) { Record("text", {x, y, 0, 0}, text); }

void FixedMetricSurface::DrawTextCentred(const Box& box, std::string_view text) { Record("centred", box, text); }

void FixedMetricSurface::Line(int x1, int y1, int x2, int y2) { Record("line", {x1, y1, x2, y2}, {}); }

void FixedMetricSurface::Arc(const Box& bounds, int, int, int, int) { Record("arc", bounds, {}); }

void FixedMetricSurface::DottedRectangle(const Box& box) { Record("dotted", box, {}); }

}  // namespace formulapad
