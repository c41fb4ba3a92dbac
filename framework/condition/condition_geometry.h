// Pixel geometry and colours of a condition's layout, in the host window's client coordinates.
#pragma once

#include <cstdint>
#include <string_view>

using ColourRef = std::uint32_t;  // 0x00BBGGRR

struct ItemSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct ItemRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    bool operator==(const ItemRect&) const = default;
};

// The width and height of a text as a device context measures it.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual ItemSize TextExtent(const std::string_view& utf8) = 0;
};
