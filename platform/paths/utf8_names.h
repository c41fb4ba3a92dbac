// UTF-8 helpers of names: hive keys and values and file names compare without regard to letter case.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The name with every upper-case letter of ASCII, Latin-1 and Cyrillic turned into lower case; other bytes,
// invalid UTF-8 included, are kept as they are.
std::string fold_name(std::string_view name);

// The length of the well-formed UTF-8 sequence that starts the text; 0 when it is malformed (overlong forms,
// surrogates and values above U+10FFFF included) or the text is empty.
std::size_t utf8_sequence_length(std::string_view text);

// True when the bytes are well-formed UTF-8.
bool valid_utf8(std::string_view text);

}  // namespace platform
