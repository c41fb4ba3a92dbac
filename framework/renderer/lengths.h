// Lengths of the markup and its style sheet: "12px", "2em", "10pt", "150%", plain numbers.
#pragma once

#include <string_view>

namespace framework {

// What the units measure against: the current font and the drawing context.
struct LengthUnits {
    int x_height = 0;         // height of the text extent of "x" in the current font ("ex")
    int font_height = 0;      // the current font's height ("em")
    int pixels_per_inch = 96; // vertical pixels per inch of the context ("in", "cm", "mm", "pt", "pc")
};

enum class LengthKind { plain, font_size };

// The length a value gives: empty keeps the current value; "n%" is that share of it; otherwise a leading
// sign is dropped and the last two characters are the unit; without a known unit the text is a number
// (decimal, "0x" hexadecimal or leading-zero octal), where a font size of 1 to 7 names the sizes 8, 10, 12,
// 14, 18, 24 and 36 pixels. Fractions are cut.
int parse_length(std::string_view value, int current, const LengthUnits& units,
                 LengthKind kind = LengthKind::plain);

// The whole number at the start of a text as the C library reads it (0 when there is none), in the
// given base (0: decimal, "0x" hexadecimal, leading-zero octal).
long leading_number(std::string_view text, int base = 10);

}  // namespace framework
