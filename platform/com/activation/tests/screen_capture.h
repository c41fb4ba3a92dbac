// Reads the pixels of the X display the tests run on (wx's screen context gives stale pictures on GTK 3).
#pragma once

#include <cstdint>
#include <vector>

struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // row by row, three bytes a pixel
};

// Empty when the display cannot be opened.
ScreenPixels capture_screen();
