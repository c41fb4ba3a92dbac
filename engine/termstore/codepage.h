// Conversion between the engine's 8-bit texts (code page 1251) and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace ovr {

// The UTF-8 form of one code page 1251 byte (the byte itself below 0x80).
std::string_view cp1251_char_to_utf8(unsigned char byte);
std::string cp1251_to_utf8(std::string_view text);
// Characters that code page 1251 lacks, and malformed UTF-8, become '?'.
std::string utf8_to_cp1251(std::string_view text);

}  // namespace ovr
