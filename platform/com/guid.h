// Class and interface identifiers: 128-bit values written "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace com {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
};

namespace detail {
constexpr int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace detail

// Reads the registry form with braces, in either letter case; nothing else is accepted.
constexpr std::optional<Guid> parse_guid(std::string_view text) {
    if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t at = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (at == 9 || at == 14 || at == 19 || at == 24) {
            if (text[at] != '-') return std::nullopt;
            ++at;
        }
        int high = detail::hex_digit(text[at]), low = detail::hex_digit(text[at + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
        at += 2;
    }
    if (at != 37) return std::nullopt;
    Guid guid;
    guid.data1 = static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
                 static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
    guid.data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
    guid.data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
    for (std::size_t i = 0; i < 8; ++i) guid.data4[i] = bytes[8 + i];
    return guid;
}

// An identifier written in the source; a malformed one does not compile.
consteval Guid make_guid(std::string_view text) {
    std::optional<Guid> guid = parse_guid(text);
    if (!guid) throw "malformed identifier";
    return *guid;
}

// Upper-case registry form with braces.
std::string to_string(const Guid& guid);

}  // namespace com
