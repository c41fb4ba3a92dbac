// Text conversions for the boundaries where a format holds code page 1251 (engine requests and answers, the
// lesson protocol, language files that declare it) or UTF-16 (component strings); UTF-8 everywhere else.
//
// Nothing is replaced: a byte that is no character of its code page, malformed UTF-8 or UTF-16, and a
// character that the target cannot hold make the conversion fail, with *error naming the offset.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

std::optional<std::string> cp1251_to_utf8(std::string_view cp1251, std::string* error = nullptr);
std::optional<std::string> utf8_to_cp1251(std::string_view utf8, std::string* error = nullptr);

// The UTF-8 form of one code page 1251 byte (the byte itself below 0x80); empty for 0x98, which has no
// character.
std::string_view cp1251_byte_to_utf8(unsigned char byte);
// The code page 1251 byte of a character; nothing when the code page lacks it.
std::optional<unsigned char> cp1251_byte_of(char32_t character);

// The character that starts at text[offset] and its length in bytes; length 0 when the bytes there are no
// well-formed UTF-8 (a cut or overlong sequence, a stray continuation byte, a surrogate, past U+10FFFF).
std::pair<char32_t, std::size_t> decode_utf8(std::string_view text, std::size_t offset);

enum class ByteOrder { little_endian, big_endian };

// UTF-16 as bytes in the given order, without a byte-order mark.
std::optional<std::string> utf8_to_utf16(std::string_view utf8, ByteOrder order,
                                         std::string* error = nullptr);
std::optional<std::string> utf16_to_utf8(std::string_view utf16, ByteOrder order,
                                         std::string* error = nullptr);
// UTF-16 in the machine's own order, as component strings carry it.
std::optional<std::u16string> utf8_to_u16string(std::string_view utf8, std::string* error = nullptr);
std::optional<std::string> u16string_to_utf8(std::u16string_view utf16, std::string* error = nullptr);

}  // namespace platform
