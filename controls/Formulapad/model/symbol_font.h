// The model keeps the 8-bit codes of the Symbol font (texts and grade rules use them); drawing turns each
// into the Unicode character that a DejaVu face shows.
#pragma once

#include <string>

namespace formulapad {

// The UTF-8 text of one Symbol-font code; codes without a glyph of their own show as themselves.
std::string SymbolToUtf8(unsigned char code);

}  // namespace formulapad
