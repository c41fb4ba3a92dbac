/*
 * Rewrites the texts for ovrbasis one character at a time, without parsing them as terms.
 */
#include "basis_answer.h"

namespace ovr {

std::string basis_question(std::string_view printed) {
    std::string question;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        char c = printed[i];
        if (c == '(' || c == ')') continue;
        question += i == 0 ? ' ' : c;
    }
    return question;
}

std::string basis_answer_text(std::string_view answer) {
    std::string text;
    for (char c : answer)
        if (c != '[' && c != ']') text += c;
    // This comes before the marking pass, so its own signs are marked too: "-x+y;" becomes
    // "(-1)*x+y " and finally "(-!1)*!x+!y ".
    if (!text.empty() && text[0] == '-') text.replace(0, 1, "(-1)*");
    if (!text.empty()) text.back() = ' ';
    std::string marked;
    for (char c : text) {
        marked += c == ';' ? ',' : c;
        if (c == '+' || c == '-' || c == '*' || c == '^') marked += '!';
    }
    return marked;
}

}  // namespace ovr
