/*
 * Fills a pattern in one pass, copying plain characters and taking arguments in order; any
 * mismatch gives nothing, not a half-filled text.
 */
#include "text_format.h"

namespace morvena {

std::optional<std::string> format_text(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string text;
    std::size_t used = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            text += pattern[i];
            continue;
        }
        if (i + 1 == pattern.size()) return std::nullopt;
        char form = pattern[++i];
        if (form == '%') {
            text += '%';
        } else if (form == 's' && used < arguments.size()) {
            text += arguments[used++];
        } else {
            return std::nullopt;
        }
    }
    // Arguments left over count as a mismatch too: "%s" with two arguments ends with used at 1.
    if (used != arguments.size()) return std::nullopt;
    return text;
}

}  // namespace morvena
