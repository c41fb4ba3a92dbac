/*
 * Saves each tool that an element replaces on the surface and puts it back in reverse order. The
 * pushes share one stack of mixed types with Pop, and each push needs its own Pop, even when it
 * was refused.
 */
#include "drawing_tools.h"

namespace formulapad {

bool DrawingToolStack::Full() {
    if (Depth() < kCapacity) return false;
    ++refused_;
    return true;
}

bool DrawingToolStack::PushFont(DrawingSurface& surface, const FontSpec& font) {
    if (Full()) return false;
    saved_.emplace_back(surface.Font());
    surface.SelectFont(font);
    return true;
}

bool DrawingToolStack::PushPen(DrawingSurface& surface, const PenSpec& pen) {
    if (Full()) return false;
    saved_.emplace_back(surface.Pen());
    surface.SelectPen(pen);
    return true;
}

bool DrawingToolStack::PushColour(DrawingSurface& surface, Colour colour, bool set) {
    if (Full()) return false;
    saved_.emplace_back(surface.TextColour());
    if (set) surface.SetTextColour(colour);
    return true;
}

bool DrawingToolStack::Pop(DrawingSurface& surface, bool set_colour) {
    // Refused pushes are newer than the saved tools, so they go first: with 500 saved and 2
    // refused, two pops only count down and the third restores a tool.
    if (refused_ > 0) {
        --refused_;
        return true;
    }
    if (saved_.empty()) return false;
    auto tool = std::move(saved_.back());
    saved_.pop_back();
    if (auto* font = std::get_if<FontSpec>(&tool)) {
        surface.SelectFont(*font);
    } else if (auto* pen = std::get_if<PenSpec>(&tool)) {
        surface.SelectPen(*pen);
    } else if (set_colour) {
        surface.SetTextColour(std::get<Colour>(tool));
    }
    return true;
}

}  // namespace formulapad
