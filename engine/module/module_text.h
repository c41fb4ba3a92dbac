// Texts inside compiled modules. A module is read as words that end at "(", ")" or ",", with all white
// space skipped, so a text must not show any of these characters: each such byte, and "%" itself, is
// written as "%" and two hexadecimal digits. Modules of the earlier writer carried line ends, blanks and
// brackets in String records only, as the words endl1, space1, lapki1 and lapki2, and could not carry a
// comma; String records still read those words, so a text holding one of them has its last character
// written as a %-escape.
#pragma once

#include <string>
#include <string_view>

namespace ovr {

std::string encode_module_text(std::string_view text);
// `word_escapes`: also read endl1, space1, lapki1 and lapki2, as String records do. A %-escape of the
// zero byte ends the text.
std::string decode_module_text(std::string_view word, bool word_escapes);

}  // namespace ovr
