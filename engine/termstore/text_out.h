// The two outputs the writers of engine text write to: a stream, or a string that collects the text.
// A string is the cheap one: a printed answer goes into the buffer it is handed out from, with none of a
// stream's per-piece checks.
#pragma once

#include <charconv>
#include <ostream>
#include <string>
#include <string_view>

namespace ovr {

inline void put_text(std::ostream& os, std::string_view text) { os << text; }
inline void put_text(std::string& out, std::string_view text) { out.append(text); }
inline void put_char(std::ostream& os, char c) { os << c; }
inline void put_char(std::string& out, char c) { out.push_back(c); }

// The number in decimal, as the reader reads it whatever the stream's locale.
template <class Out>
void put_number(Out& out, long value) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    put_text(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// A duration of ms milliseconds as h:m:s.mmm: the milliseconds in three digits, the minutes and seconds
// in as many as they need, the hours in full.
template <class Out>
void put_duration(Out& out, long ms) {
    put_number(out, ms / 3600000);
    char text[16];  // ":59:59.999" at most
    char* end = text;
    auto two_digits_at_most = [&end](long value) {
        if (value >= 10) *end++ = static_cast<char>('0' + value / 10);
        *end++ = static_cast<char>('0' + value % 10);
    };
    *end++ = ':';
    two_digits_at_most(ms / 60000 % 60);
    *end++ = ':';
    two_digits_at_most(ms / 1000 % 60);
    *end++ = '.';
    long millis = ms % 1000;
    *end++ = static_cast<char>('0' + millis / 100);
    *end++ = static_cast<char>('0' + millis / 10 % 10);
    *end++ = static_cast<char>('0' + millis % 10);
    put_text(out, std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace ovr
