#include "text_functions.h"

#include <cctype>

namespace morvena {
namespace {

bool is_operator_needing_mark(char c) { return c == '+' || c == '*' || c == '/'; }

// The ')' that closes a minus just bracketed at `open`: before the operator of the next "x!" when there is
// one, else before the next ',', '*' or '/', else at the end. It always lands after the minus: a '!' right
// behind it ("-!") would put it in front, and the same minus would be bracketed again for ever.
void close_negative(std::string& s, std::size_t open) {
    std::size_t mark = s.find('!', open);
    if (mark != std::string::npos && mark - 1 > open + 1) {
        s.insert(mark - 1, 1, ')');
        return;
    }
    std::size_t stop = s.find_first_of(",*/", open);
    if (stop != std::string::npos)
        s.insert(stop, 1, ')');
    else
        s += ')';
}

}  // namespace

std::string normalize(std::string_view text) {
    std::string s(text);
    // Each test sees what the one before it made of the same position.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (is_operator_needing_mark(s[i]) && s[i + 1] != '!') s.insert(i + 1, 1, '!');
        if (i + 1 < s.size() && s[i] == '-' && s[i + 1] == '-') s.erase(i, 2);
        if (i < s.size() && s[i] == '-' && (i == 0 || s[i - 1] != '(')) {
            s.insert(i, 1, '(');
            close_negative(s, i);
        }
    }
    // A minus before anything but a digit becomes a product with (-1).
    for (std::size_t j = 0; j + 1 < s.size(); ++j) {
        if (s[j] == '-' && !std::isdigit(static_cast<unsigned char>(s[j + 1]))) {
            s.insert(j, 1, '(');
            s.insert(j + 2, "1)*!");
        }
    }
    return s;
}

std::string strip_brackets(std::string_view text) {
    std::string s(text);
    for (std::size_t open; (open = s.find('(')) != std::string::npos;) {
        int depth = 0;
        std::size_t close = std::string::npos;
        for (std::size_t k = open; k < s.size(); ++k) {
            if (s[k] == '(') ++depth;
            if (s[k] == ')' && --depth == 0) {
                close = k;
                break;
            }
        }
        if (close != std::string::npos) s.erase(close, 1);
        s.erase(open, 1);
    }
    return s;
}

std::string clean_result(std::string_view text) {
    std::string s(text);
    // The character that moves into a deleted '!' is not looked at again.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '!') s.erase(i, 1);
    s = strip_brackets(s);
    for (std::size_t i = 0; i + 2 < s.size(); ++i)
        if (s[i] == '-' && s[i + 1] == '1' && s[i + 2] == '*') s.erase(i + 1, 2);
    return s;
}

}  // namespace morvena
