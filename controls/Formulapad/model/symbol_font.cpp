#include "symbol_font.h"

namespace formulapad {
namespace {

struct SymbolGlyph {
    unsigned char code;
    char32_t unicode;
};

// clang-format off
constexpr SymbolGlyph kGlyphs[] = {
    {0x2D, U'\u2212'},  // minus
    {0x5E, U'\u22A5'},  // perpendicular
    {0x61, U'\u03B1'},  // alpha
    {0x62, U'\u03B2'},  // beta
    {0x67, U'\u03B3'},  // gamma
    {0x70, U'\u03C0'},  // pi
    {0xA3, U'\u2264'},  // less or equal
    {0xA5, U'\u221E'},  // infinity
    {0xB0, U'\u00B0'},  // degree
    {0xB1, U'\u00B1'},  // plus or minus
    {0xB3, U'\u2265'},  // greater or equal
    {0xB7, U'\u00B7'},  // middle dot: the drawn multiplication sign
    {0xB9, U'\u2260'},  // not equal
    {0xC2, U'\u211D'},  // the real numbers
    {0xC6, U'\u2205'},  // empty set
    {0xC7, U'\u2229'},  // intersection
    {0xC8, U'\u222A'},  // union
    {0xCE, U'\u2208'},  // belongs
    {0xCF, U'\u2209'},  // does not belong
    {0xD0, U'\u2220'},  // angle
    {0xDB, U'\u21D4'},  // double arrow both ways
    {0xDC, U'\u21D0'},  // double arrow left
    {0xDE, U'\u21D2'},  // double arrow right
};
// clang-format on

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

std::string SymbolToUtf8(unsigned char code) {
    for (const auto& glyph : kGlyphs) {
        if (glyph.code == code) return Utf8(glyph.unicode);
    }
    return Utf8(code);  // Latin-1 reading of the other codes
}

}  // namespace formulapad
