#include "codepage.h"

#include <iconv.h>

#include <array>
#include <unordered_map>

namespace ovr {
namespace {

// The upper half of code page 1251, decoded once through iconv.
struct Cp1251Table {
    std::array<std::string, 128> utf8;
    std::unordered_map<char32_t, unsigned char> reverse;

    Cp1251Table() {
        iconv_t cd = iconv_open("UTF-8", "CP1251");
        for (int b = 0x80; b < 0x100; ++b) {
            char in[1] = {static_cast<char>(b)};
            char out[8];
            char* ip = in;
            char* op = out;
            size_t il = 1, ol = sizeof out;
            if (cd != reinterpret_cast<iconv_t>(-1) && iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1)) {
                utf8[b - 0x80].assign(out, op - out);
                reverse.emplace(decode(utf8[b - 0x80]), static_cast<unsigned char>(b));
            } else {
                utf8[b - 0x80] = "?";  // the one unassigned byte, 0x98
            }
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }

    static char32_t decode(std::string_view s) {
        auto u = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
        if (s.size() == 2) return (u(0) & 0x1F) << 6 | (u(1) & 0x3F);
        if (s.size() == 3) return (u(0) & 0x0F) << 12 | (u(1) & 0x3F) << 6 | (u(2) & 0x3F);
        return s.size() == 1 ? u(0) : U'\uFFFF';
    }
};

const Cp1251Table& table() {
    static const Cp1251Table t;
    return t;
}

}  // namespace

std::string_view cp1251_char_to_utf8(unsigned char byte) {
    static const std::array<char, 128> ascii = [] {
        std::array<char, 128> a{};
        for (int i = 0; i < 128; ++i) a[i] = static_cast<char>(i);
        return a;
    }();
    if (byte < 0x80) return {&ascii[byte], 1};
    return table().utf8[byte - 0x80];
}

std::string cp1251_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) out += cp1251_char_to_utf8(static_cast<unsigned char>(c));
    return out;
}

std::string utf8_to_cp1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto& reverse = table().reverse;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool whole = n != 0 && i + n <= text.size();
        for (size_t k = 1; whole && k < n; ++k) whole = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
        if (!whole) {
            out += '?';
            ++i;
            continue;
        }
        if (n == 1) {
            out += static_cast<char>(c);
        } else {
            auto it = reverse.find(Cp1251Table::decode(text.substr(i, n)));
            out += it != reverse.end() ? static_cast<char>(it->second) : '?';
        }
        i += n;
    }
    return out;
}

}  // namespace ovr
