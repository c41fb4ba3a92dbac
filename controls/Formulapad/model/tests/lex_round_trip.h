// The oracle of lexeme text shared by the property test and the fuzz target: a text that the reader
// accepts writes a text that reads back into a formula writing the very same text.
#pragma once

#include <optional>
#include <string>

#include "formula_context.h"
#include "fp_exception.h"
#include "lex_reader.h"
#include "templates.h"

namespace formulapad {

// The written text of a formula read from the text, after the structure pass in the given mode when asked;
// nothing when reading or writing refuses it.
inline std::optional<std::string> ReadAndWrite(const std::string& text, std::optional<EditorMode> pass) {
    FormulaContext context;
    try {
        auto root = CLexTranslator().ReadFormula(text);
        root->SetContext(&context, nullptr);
        if (pass) {
            context.SetMode(*pass);
            int status = 0;
            root->PrepareTree(status);
        }
        return root->GetLexemText();
    } catch (const CFPException&) {
        return std::nullopt;
    }
}

// Empty when the text keeps the law, else what broke it.
inline std::string RoundTripFault(const std::string& text, std::optional<EditorMode> pass) {
    auto first = ReadAndWrite(text, pass);
    if (!first) return {};
    auto second = ReadAndWrite(*first, std::nullopt);
    if (!second) return "the written text \"" + *first + "\" is refused when read";
    if (*second != *first) return "\"" + *first + "\" reads back as \"" + *second + "\"";
    return {};
}

}  // namespace formulapad
