// A colour of the renderer's markup and of the background effects: red, green and blue bytes.
#pragma once

#include <cstdint>

namespace framework {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    // A colour reference as the settings and the markup's numbers write it: red in the lowest byte.
    static constexpr Colour from_reference(std::uint32_t reference) {
        return {static_cast<std::uint8_t>(reference & 0xFF), static_cast<std::uint8_t>((reference >> 8) & 0xFF),
                static_cast<std::uint8_t>((reference >> 16) & 0xFF)};
    }
    constexpr std::uint32_t reference() const {
        return red | static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue) << 16;
    }
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

}  // namespace framework
