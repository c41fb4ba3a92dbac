// The writer of lexeme text: every element's text form.
#pragma once

#include <string>

namespace formulapad {

class CLexem;

class LexWriter {
public:
    // Throws CFPException (code 3) for a character that the reader would take as a mark where it stands:
    // "@" anywhere, "#" inside a template, "$" inside a middle argument or a line of a system.
    static std::string Write(const CLexem& element);
};

}  // namespace formulapad
