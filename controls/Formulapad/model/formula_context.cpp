#include "formula_context.h"

namespace formulapad {

FontSpec FormulaContext::ScaledFont(const FontSpec& font, int percent) const {
    FontSpec scaled = font;
    int height = percent * font.height / 100;
    int width = percent * font.width / 100;
    if (height >= settings_.min_font_height && width >= settings_.min_font_width) {
        scaled.height = height;
        scaled.width = width;
    }
    return scaled;
}

}  // namespace formulapad
