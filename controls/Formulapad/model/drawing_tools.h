// The drawing-tool stack: what an element replaces when it selects its font, pen or text colour, so that
// it can put it back in reverse order.
#pragma once

#include <variant>
#include <vector>

#include "drawing.h"

namespace formulapad {

class DrawingToolStack {
public:
    static constexpr int kCapacity = 500;

    // Selects the font and saves the one it replaces. When the stack is full nothing changes, the push is
    // counted so that its pop stays paired with it, and the answer is false.
    bool PushFont(DrawingSurface& surface, const FontSpec& font);
    bool PushPen(DrawingSurface& surface, const PenSpec& pen);
    // Saves the text colour; sets the new one only when asked to.
    bool PushColour(DrawingSurface& surface, Colour colour, bool set);
    // Puts the newest saved tool back; false when the stack is empty. A colour is set back only when asked.
    bool Pop(DrawingSurface& surface, bool set_colour = true);

    int Depth() const { return int(saved_.size()); }
    int Refused() const { return refused_; }

private:
    bool Full();

    int refused_ = 0;
    std::vector<std::variant<FontSpec, PenSpec, Colour>> saved_;
};

}  // namespace formulapad
