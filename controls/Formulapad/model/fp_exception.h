// The error that the text readers throw: a code (3 syntax, 5 refused character) and the localized text.
#pragma once

#include <string>

namespace formulapad {

class CFPException {
public:
    CFPException(int code, std::string text) : code_(code), text_(std::move(text)) {}
    int Code() const { return code_; }
    const std::string& Text() const { return text_; }

private:
    int code_;
    std::string text_;
};

// The exception with the text of message `id` in the current language.
CFPException MakeException(int code, int id);

}  // namespace formulapad
