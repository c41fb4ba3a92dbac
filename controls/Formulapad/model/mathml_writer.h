// The writer of formula MathML: presentation elements plus the editor's own (`mtmf`, `mtsf`, `msq`,
// `interval`, `char`), the form in which task documents store formulas. The text is UTF-8; the product sign
// is the middle dot U+00B7.
#pragma once

#include <string>

namespace formulapad {

class CFormulaRoot;
class CLexem;

class MathMLWriter {
public:
    // The element's MathML.
    static std::string Write(const CLexem& element);
    // The formula as a `math` document, without an XML declaration.
    static std::string WriteDocument(const CFormulaRoot& root);
};

}  // namespace formulapad
