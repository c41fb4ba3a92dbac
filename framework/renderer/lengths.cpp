/*
 * Converts length text into whole pixels, settling empty values and percentages first, then
 * two-letter units, and falling back to a bare number.
 */
#include "lengths.h"

#include <cstdlib>
#include <string>

namespace framework {
namespace {

constexpr int kFontSizes[] = {8, 10, 12, 14, 18, 24, 36};

}  // namespace

long leading_number(std::string_view text, int base) {
    // strtol needs a terminated string, which a view into longer text does not guarantee.
    std::string copy(text);
    return std::strtol(copy.c_str(), nullptr, base);
}

int parse_length(std::string_view value, int current, const LengthUnits& units, LengthKind kind) {
    if (value.empty()) return current;
    // Tested before the sign is dropped, so a percentage keeps its sign: with current 12, "150%"
    // gives 18 and "-50%" gives -6.
    if (value.back() == '%') return static_cast<int>(current * leading_number(value) / 100);
    if (value[0] == '+' || value[0] == '-') value.remove_prefix(1);
    // "10pt" at 96 pixels per inch gives 960 / 72, cut to 13. A plain "12" matches no unit and
    // falls through.
    if (value.size() >= 2) {
        std::string_view unit = value.substr(value.size() - 2);
        long number = leading_number(value.substr(0, value.size() - 2));
        double inch = static_cast<double>(number) * units.pixels_per_inch;
        if (unit == "px") return static_cast<int>(number);
        if (unit == "ex") return static_cast<int>(number * units.x_height);
        if (unit == "em") return static_cast<int>(number * units.font_height);
        if (unit == "in") return static_cast<int>(inch);
        if (unit == "cm") return static_cast<int>(inch * 0.39370078740157477);
        if (unit == "mm") return static_cast<int>(inch * 0.03937007874015748);
        if (unit == "pt") return static_cast<int>(number * units.pixels_per_inch / 72);
        if (unit == "pc") return static_cast<int>(number * units.pixels_per_inch / 6);
    }
    long number = leading_number(value, 0);
    if (kind == LengthKind::font_size && number >= 1 && number <= 7) return kFontSizes[number - 1];
    return static_cast<int>(number);
}

}  // namespace framework
