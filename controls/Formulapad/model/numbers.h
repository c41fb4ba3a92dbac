// Numbers: rows of digit characters (with a decimal comma and, for periodic decimals, the bracketed period).
#pragma once

#include <string>
#include <string_view>

#include "lexem.h"

namespace formulapad {

// The decimal separator of lexeme text.
inline constexpr char kDecimalComma = ',';

// A row that removes itself from its container row when its last element is deleted.
class CDigitRow : public CRow {
public:
    CDigitRow() { SetRowType(2); }
    Node DeleteAt(Node node, bool backward, int& status) override;
};

class CNumberRow : public CDigitRow {
public:
    CNumberRow() {
        SetRowType(1);
        SetSubkind(kDigitRowSub);
    }
};

class CNumberLexem : public CNumberRow {
public:
    CNumberLexem() { SetSubkind(kNumberSub); }
    explicit CNumberLexem(std::string_view digits);
    void Draw(DrawingSurface& dc) override;
    void SelectFont(DrawingSurface& dc) override;
    void RestoreFont(DrawingSurface& dc) override;

    // The first element (after a placeholder) that is not a digit, or End().
    Node FirstNonDigit();
    bool IsInteger() { return FirstNonDigit() == End(); }
    // The digits written by the elements before the node; "0" when there are none.
    std::string IntegerDigitsText(Node node);
    // The digits after the node, up to the first element that is not a digit.
    std::string FractionDigitsText(Node node);
    // The elements between the last opening bracket and the closing bracket at the end; empty without one.
    std::string PeriodText();
};

// A number inside a template: it starts with a placeholder and takes digits only.
class CRealNumLexem : public CNumberLexem {
public:
    CRealNumLexem();
    bool InsertAfter(Node node, CLexem* element, Node* inserted = nullptr) override;
    Node DeleteAt(Node node, bool backward, int& status) override;
    // Appends the digits of the text, passing over every other character.
    void AppendDigits(std::string_view text);
};

// The lower index of an index template: drawn smaller and lighter.
class CIndexNumLexem : public CRealNumLexem {
public:
    void SelectFont(DrawingSurface& dc) override;
};

class CPeriodNumLexem : public CNumberLexem {
public:
    explicit CPeriodNumLexem(std::string_view text) : CNumberLexem(text) {}
};

}  // namespace formulapad
