/*
 * Decides when a button is lit and works out one paint of it as plain values, without touching a
 * window. The hover class keeps a single flag and answers true only when that flag flips. LookOf
 * keeps no state; it insets the rectangle for the outline first, because the later positions are
 * measured from the result.
 */
#include "icon_button_look.h"

namespace formulapad {

bool IconButtonHover::MouseMoved(bool over_button, bool left_held) {
    // A lit button dragged off while held goes dark, and this test then keeps it dark on the way
    // back until the release.
    if (!style_.flat || (left_held && !lit_)) return false;
    if (over_button == lit_) return false;
    lit_ = over_button;
    return true;
}

bool IconButtonHover::GoDark() {
    if (!style_.flat || !lit_) return false;
    lit_ = false;
    return true;
}

IconButtonLook LookOf(const IconButtonStyle& style, bool lit, const IconButtonItem& item, Box rect,
                      Extent icon, Extent text) {
    IconButtonLook look;
    if (!style.flat && (item.focused || item.was_default)) {
        look.black_outline = true;
        rect = {rect.left + 1, rect.top + 1, rect.width - 2, rect.height - 2};
    }
    bool in = lit || item.pressed;
    look.background = in ? style.background_in : style.background_out;
    look.parent_background = style.transparent;
    if (item.pressed) {
        look.frame = style.flat ? ButtonFrame::sunken_flat : ButtonFrame::sunken;
    } else if (!style.flat) {
        look.frame = ButtonFrame::raised_3d;
    } else if (lit && style.draw_border) {
        look.frame = ButtonFrame::raised_thin;
    }

    bool has_text = text.width > 0;
    look.icon_in = in;
    if (!has_text) {
        look.icon_x = rect.left + (rect.width - icon.width) / 2;
        look.icon_y = rect.top + (rect.height - icon.height) / 2;
    } else if (style.icon_above_text) {
        look.icon_x = rect.left + (rect.width - icon.width) / 2;
        // Icon and text are centred as one block: in a height of 60, an icon of 32 and text of 16
        // start at 6, and the text at 38.
        look.icon_y = rect.top + (rect.height - icon.height - text.height) / 2;
        look.text = {rect.left, look.icon_y + icon.height, rect.width, text.height};
    } else {
        look.icon_x = rect.left + 3;
        look.icon_y = rect.top + (rect.height - icon.height) / 2;
        int after_icon = icon.width > 0 ? look.icon_x + icon.width : rect.left;
        look.text = {after_icon, rect.top, rect.left + rect.width - after_icon, rect.height};
    }
    // Only the icon shifts; the text box is already set.
    if (item.pressed) {
        ++look.icon_x;
        ++look.icon_y;
    }
    look.text_colour = in ? style.text_in : style.text_out;
    look.text_greyed = item.disabled;

    look.focus_rectangle = item.focused && (!style.flat || style.draw_focus);
    look.focus = {rect.left + 3, rect.top + 3, rect.width - 6, rect.height - 6};
    return look;
}

}  // namespace formulapad
