/*
 * Reads style properties written as text into the fields of a TextStyle, and rewrites the letters
 * of a run for its text transform. apply_declarations hands each parsed pair to apply_property in
 * turn, so a later declaration works on what an earlier one left. Lengths and colours are read
 * with the field's present value passed along, and keywords go through small word tables. No state
 * is kept between calls: the style passed in carries all of it.
 */
#include "text_style.h"

#include <wx/string.h>

namespace framework {
namespace {

// Splits at spaces and commas. The loop runs one step past the end so that the last word is closed
// like the others. For "a, b" the comma closes "a", the space after it finds i equal to start and
// adds nothing, and the end closes "b". The views point into text and must not outlive it.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> list;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == ' ' || text[i] == ',') {
            if (i > start) list.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return list;
}

// Words act from left to right on the flags already set: "none underline" ends with the underline
// alone, "underline none" with no line at all. Unknown words are skipped.
void apply_decoration(TextStyle& style, std::string_view value) {
    if (value.empty()) value = "none";
    for (std::string_view word : words(value)) {
        if (word == "none") style.underline = style.strikeout = style.overline = false;
        else if (word == "underline") style.underline = true;
        else if (word == "line-through") style.strikeout = true;
        else if (word == "overline") style.overline = true;
    }
}

// "thin" and "thick" scale the width the style already has, in whole numbers: 4 becomes 3 or 5.
// "medium" keeps it.
void apply_border_width(TextStyle& style, std::string_view value, const StyleContext& context) {
    if (value == "thin") style.border_width = style.border_width * 75 / 100;
    else if (value == "thick") style.border_width = style.border_width * 125 / 100;
    else if (value != "medium") style.border_width = parse_length(value, style.border_width, context.units);
}

// Leaves the field alone when no word matches, which is why callers reset the field themselves for
// an empty value. Words are compared exactly, case included.
bool set_from(std::string_view value, std::initializer_list<std::pair<std::string_view, int>> table, int& field) {
    for (const auto& [word, number] : table)
        if (value == word) {
            field = number;
            return true;
        }
    return false;
}

// Works on fixed offsets: Latin a-z and Cyrillic 0x430-0x44F lie 32 above their capitals,
// 0x450-0x45F lie 80 above (0x451 gives 0x401), and 0x491 is paired with 0x490. Other characters
// pass through.
char32_t to_upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c == 0x491) return 0x490;
    return c;
}

// The inverse of to_upper over the same ranges; a letter added to one belongs in the other too.
char32_t to_lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c == 0x490) return 0x491;
    return c;
}

}  // namespace

// "bolder" and "lighter" are fixed weights here, not steps from the current one. A number is not
// limited to a range at this point; WxCanvas::set_font clamps it to 100-900 when it makes the
// font.
int parse_font_weight(std::string_view value) {
    if (value.empty() || value == "normal") return 400;
    if (value == "bold") return 700;
    if (value == "bolder") return 900;
    if (value == "lighter") return 100;
    return static_cast<int>(leading_number(value));
}

void apply_property(TextStyle& style, std::string_view property, std::string_view value,
                    const StyleContext& context) {
    // Dereferenced before the property is known, so context.colours must be set even for
    // properties that have no colour.
    const ColourNames& colours = *context.colours;
    if (property == "font-size") {
        style.font_size = parse_length(value, style.font_size, context.units, LengthKind::font_size);
    } else if (property == "font-family") {
        if (!value.empty()) style.font_family = value;
    } else if (property == "font-style") {
        if (value.empty() || value == "normal") style.italic = false;
        else if (value == "italic" || value == "oblique") style.italic = true;
    } else if (property == "font-weight") {
        style.font_weight = parse_font_weight(value);
    } else if (property == "text-align") {
        // An empty value resets the field first; set_from then finds no match and the reset
        // stands. An unknown word skips both and keeps the old alignment. The other keyword
        // properties below follow the same pattern.
        if (value.empty()) style.horizontal_align = 0;
        set_from(value, {{"left", 0}, {"center", 1}, {"right", 2}}, style.horizontal_align);
    } else if (property == "text-transform") {
        if (value.empty()) style.text_transform = 0;
        set_from(value, {{"none", 0}, {"uppercase", 1}, {"lowercase", 2}, {"capitalize", 3}}, style.text_transform);
    } else if (property == "color") {
        style.text_colour = colours.parse(value, style.text_colour);
    } else if (property == "background-color") {
        // Turning the background off keeps the stored colour; any other value both sets the colour
        // and turns the background on.
        if (value.empty() || value == "transparent") {
            style.opaque_background = false;
        } else {
            style.background_colour = colours.parse(value, style.background_colour);
            style.opaque_background = true;
        }
    } else if (property == "text-decoration") {
        apply_decoration(style, value);
    } else if (property == "vertical-align") {
        if (value.empty()) style.vertical_align = 3;
        set_from(value, {{"baseline", 3}, {"middle", 1}, {"vcenter", 1}, {"top", 0}, {"bottom", 2}},
                 style.vertical_align);
    } else if (property == "border-color") {
        // One value sets both edges. Only the light colour is passed as the present one, so a
        // different dark colour is replaced in any case.
        style.border_light = style.border_dark = colours.parse(value, style.border_light);
    } else if (property == "border-width" || property == "size") {
        apply_border_width(style, value, context);
    } else if (property == "border-style") {
        // set_from writes an int, so the enum goes through a copy; an unknown word writes the
        // present style back.
        int border = static_cast<int>(style.border_style);
        if (value.empty()) border = 0;
        set_from(value, {{"none", 0}, {"solid", 1}, {"dashed", 2}, {"dotted", 3}, {"double", 6}}, border);
        style.border_style = static_cast<BorderStyle>(border);
    } else {
        struct Box {
            std::string_view name;
            int TextStyle::*field;
        };
        // Pointers to members let one loop serve the eight box lengths. A property found in no row
        // falls through without effect.
        static constexpr Box kBoxes[] = {
            {"margin-left", &TextStyle::margin_left},     {"margin-right", &TextStyle::margin_right},
            {"margin-top", &TextStyle::margin_top},       {"margin-bottom", &TextStyle::margin_bottom},
            {"padding-left", &TextStyle::padding_left},   {"padding-right", &TextStyle::padding_right},
            {"padding-top", &TextStyle::padding_top},     {"padding-bottom", &TextStyle::padding_bottom}};
        for (const Box& box : kBoxes)
            if (property == box.name) style.*box.field = parse_length(value, style.*box.field, context.units);
    }
}

void apply_declarations(TextStyle& style, std::string_view declarations, const StyleContext& context) {
    for (const auto& [property, value] : parse_declarations(declarations))
        apply_property(style, property, value, context);
}

std::string transform_text(std::string_view text, int transform) {
    if (transform == 0) return std::string(text);
    std::wstring letters = wxString::FromUTF8(text.data(), text.size()).ToStdWstring();
    bool word_start = true;
    for (wchar_t& c : letters) {
        char32_t letter = static_cast<char32_t>(c);
        if (transform == 1) {
            letter = to_upper(letter);
        } else {
            letter = to_lower(letter);
            // With transform 3, "hELLO wORLD" is lowered letter by letter and each word's first
            // letter raised again: "Hello World".
            if (transform == 3 && word_start && letter >= U'a' && letter <= U'z') letter = to_upper(letter);
        }
        // Only a space opens a new word, so "ab-cd" becomes "Ab-cd".
        word_start = letter == U' ';
        c = static_cast<wchar_t>(letter);
    }
    return wxString(letters).utf8_string();
}

}  // namespace framework
