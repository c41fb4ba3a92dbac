// The rules of a flat icon button, apart from its window: when it is lit, and what one paint of it shows
// (background, frame, which icon where, text box, focus rectangle).
#pragma once

#include "drawing.h"

namespace formulapad {

struct IconButtonStyle {
    bool flat = true;
    bool icon_above_text = false;  // else the icon is left of the text, or centred without text
    bool draw_border = true;
    bool draw_focus = true;
    bool transparent = false;  // the parent's background shows instead of the background colours
    Colour background_in = Rgb(0xF0, 0xF0, 0xF0);
    Colour background_out = Rgb(0xF0, 0xF0, 0xF0);
    Colour text_in = Rgb(0, 0, 0);
    Colour text_out = Rgb(0, 0, 0);
};

// Lit while the mouse is over the button, in flat mode only.
class IconButtonHover {
  public:
    explicit IconButtonHover(const IconButtonStyle& style) : style_(style) {}
    bool Lit() const { return lit_; }
    // Each answers whether the button must be redrawn. A press that began outside a dark button does not
    // light it while the button is held.
    bool MouseMoved(bool over_button, bool left_held);
    bool FocusLost() { return GoDark(); }
    bool CaptureLost() { return GoDark(); }

  private:
    bool GoDark();

    const IconButtonStyle& style_;
    bool lit_ = false;
};

struct IconButtonItem {
    bool pressed = false;
    bool focused = false;
    bool disabled = false;
    bool was_default = false;
};

enum class ButtonFrame { none, sunken_flat, sunken, raised_3d, raised_thin };

struct IconButtonLook {
    bool black_outline = false;  // the whole rectangle framed in black, the rest drawn 1 pixel inside
    Colour background = 0;
    bool parent_background = false;  // the parent's background instead of `background`
    ButtonFrame frame = ButtonFrame::none;
    bool icon_in = false;        // the "in" icon, else the "out" one
    int icon_x = 0, icon_y = 0;  // the icon's top-left corner
    Box text;                    // where the text is centred; empty without text
    Colour text_colour = 0;
    bool text_greyed = false;
    bool focus_rectangle = false;
    Box focus;  // 3 pixels inside the rectangle
};

IconButtonLook LookOf(const IconButtonStyle& style, bool lit, const IconButtonItem& item, Box rect,
                      Extent icon, Extent text);

}  // namespace formulapad
