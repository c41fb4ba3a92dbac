// The style record of the renderer: one per open element, and the current one.
#pragma once

#include <string>
#include <string_view>

#include "colour.h"
#include "colour_names.h"
#include "lengths.h"
#include "style_sheet.h"

namespace framework {

enum class BorderStyle { none = 0, solid = 1, dashed = 2, dotted = 3, double_line = 6 };
enum class LinkKind { none = 0, address = 1, message = 2 };

struct TextStyle {
    std::string name;  // stack name of the element that pushed it
    int font_size = 16;  // the font's cell height in pixels
    int font_weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool overline = false;
    std::string font_family = "Verdana";
    Colour text_colour{0, 0, 0};
    Colour background_colour{255, 255, 255};
    bool opaque_background = false;
    Colour border_light{0, 0, 0};  // left and top edges
    Colour border_dark{0, 0, 0};   // right and bottom edges
    Colour middle_colour{255, 255, 255};
    Colour end_colour{255, 255, 255};
    int background_effect = -1;
    std::string background_picture;
    int horizontal_align = 0;  // 0 left, 1 center, 2 right
    int vertical_align = 3;    // 0 top, 1 middle, 2 bottom, 3 baseline
    BorderStyle border_style = BorderStyle::none;
    int border_width = 0;
    int text_transform = 0;  // 0 none, 1 uppercase, 2 lowercase, 3 capitalize
    int margin_left = 2, margin_right = 2, margin_top = 2, margin_bottom = 2;
    int padding_left = 0, padding_right = 0, padding_top = 0, padding_bottom = 0;
    LinkKind link_kind = LinkKind::none;
    std::string link_target;
};

// What reading a value needs: the units of the current font and context, and the colour names.
struct StyleContext {
    LengthUnits units;
    const ColourNames* colours = nullptr;
};

// Sets one property ("font-size", "color", ...) from its value; unknown properties and values that do not
// match leave the style unchanged.
void apply_property(TextStyle& style, std::string_view property, std::string_view value,
                    const StyleContext& context);
void apply_declarations(TextStyle& style, std::string_view declarations, const StyleContext& context);

// font-weight values: "normal" or empty 400, "bold" 700, "bolder" 900, "lighter" 100, else a number.
int parse_font_weight(std::string_view value);
// The run's text as the style's text transform writes it (UTF-8; Latin and Cyrillic letters).
std::string transform_text(std::string_view text, int transform);

}  // namespace framework
