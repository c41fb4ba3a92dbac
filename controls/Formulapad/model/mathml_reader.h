// The reader of formula MathML: walks a document of the editor's dialect (and the presentation elements it
// shares with standard MathML) and produces lexeme text, which the lexeme-text reader then builds.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace formulapad {

class CFormulaRoot;

class MathMLReader {
public:
    // Documents come from outside: longer or more deeply nested ones are refused as unreadable (code 2,
    // message 1019). A formula the editor accepts nests far less deeply.
    static constexpr std::size_t kMaxText = 1 << 20;
    static constexpr int kMaxDepth = 160;

    // The lexeme text of a UTF-8 document. Throws CFPException: code 2 with message 1019 for a text that
    // does not load, code 2 with 1020 for an element the walk cannot translate or text holding a character
    // that marks templates in lexeme text ("@", "#", "$"), code 0 with 1020 for a template element without
    // its parts.
    static std::string ToLexemText(std::string_view text);
    // The formula of a document; throws CFPException, the lexeme-text reader's included.
    static std::unique_ptr<CFormulaRoot> ReadFormula(std::string_view text);
};

}  // namespace formulapad
