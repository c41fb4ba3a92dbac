// The reader of lexeme text: builds the elements of a formula from their text form.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lexem.h"

namespace formulapad {

// The characters that may stand as atoms: the blank to 0x7F.
bool IsAcceptedChar(char c);

class CLexTranslator {
public:
    // Templates nest at most this deep in a text that is read; deeper texts are refused (code 3, message
    // 1035), so every formula read fits the editor's cursor path and drawing-tool stack.
    static constexpr int kMaxNesting = 30;

    // Reads the whole text, consuming it, and appends the elements to the list (a null entry is a line
    // break). The elements go `nesting` templates deep, so they may nest only kMaxNesting - nesting
    // further. Throws CFPException; elements appended before the throw stay in the list.
    void CreateLexList(std::string& text, LexList& list, int nesting = 0);
    // Reads a text into a new root of lines.
    std::unique_ptr<class CFormulaRoot> ReadFormula(std::string_view text);
    // Reads a run of characters without marks into elements: digits become numbers, every other
    // character its own element. Typing re-reads the characters around the cursor with it.
    void ParseAtomRun(std::string_view run, LexList& list);

private:
    void ReadList(std::string_view& text, LexList& list, int depth);
    std::unique_ptr<CLexem> CreateTemplate(const std::string& name, std::string_view& text, int depth);
    void ReadInto(CRow& row, std::string_view argument, int depth);
};

}  // namespace formulapad
