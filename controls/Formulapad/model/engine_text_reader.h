// The reader of engine text: turns what the rule modules print ("simple_frac(5,6)", "mns(2) * sqrroot(3)",
// "IntNum(\"-4\")", "spec_equ(eqls,x,1)") and the editor's own engine text ("2*!x^!2", "1//2*!_sqrt(3)")
// into lexeme text by a fixed sequence of textual rewrites; the lexeme-text reader then builds the formula.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace formulapad {

class CFormulaRoot;

class EngineTextReader {
public:
    // Answers come from outside: longer or more deeply parenthesised texts are refused (code 3, messages
    // 1011 and 1035) before any rewrite recurses into them.
    static constexpr std::size_t kMaxText = 64 * 1024;
    static constexpr int kMaxDepth = 64;

    // Throws CFPException: the bounds above, and a point term that does not read (code 5, message 1010).
    // Other malformed terms are passed on unchanged for the lexeme-text reader to report.
    static std::string ToLexemText(std::string_view text);
    // The formula of an engine text; throws CFPException, the lexeme-text reader's included.
    static std::unique_ptr<CFormulaRoot> ReadFormula(std::string_view text);
};

}  // namespace formulapad
