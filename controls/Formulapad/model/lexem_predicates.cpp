#include "lexem_predicates.h"

#include <algorithm>

#include "characters.h"
#include "templates.h"

namespace formulapad {
namespace {

int Glyph(const CLexem& element) {
    auto* ch = dynamic_cast<const CSymbolLexemEx*>(&element);
    return ch ? (unsigned char)ch->Char() : -1;
}

bool IsRoundOrSquareBracket(const CLexem& element, int side) {
    auto* bracket = dynamic_cast<const CBracketLexem*>(&element);
    return bracket != nullptr && bracket->Side() == side &&
           (bracket->Shape() == CBracketLexem::kRound || bracket->Shape() == CBracketLexem::kSquare);
}

bool IsBracketsTemplate(const CLexem& element) {
    if (element.Kind() != kTemplateKind) return false;
    switch (element.Subkind()) {
        case kBrRowRound:
        case kBrPersistRr:
        case kBrRowSquare:
            return true;
        default:
            return false;
    }
}

// Templates that stand for one operand: indexes and powers, roots, fractions, brackets, the absolute value,
// functions. Sets, intervals, systems and logical constants take no part in a product.
bool IsOperandTemplate(const CLexem& element) {
    if (element.Kind() != kTemplateKind) return false;
    switch (element.Subkind()) {
        case kIndexNone:
        case kIndexUp:
        case kIndexDn:
        case kIndexUpDn:
        case kProgmem:
        case kSqrRoot:
        case kSqrtCan:
        case kHorFrac:
        case kDiagFrac:
        case kMixedFrac:
        case kSimpleFrac:
        case kBrRowRound:
        case kBrPersistRr:
        case kBrRowSquare:
        case kBrRowAbs:
        case kFunc:
            return true;
        default:
            return false;
    }
}

bool IsLetter(const CLexem& element) { return element.Subkind() == kCharSub && IsLatinLetter(element); }

}  // namespace

bool IsPrototypeSign(const CLexem& element) {
    auto* sign = dynamic_cast<const CSymbolLexem*>(&element);
    return sign != nullptr && sign->IsPrototype();
}

bool IsAggregate(const CLexem& element) {
    auto* t = dynamic_cast<const CTemplate*>(&element);
    return t != nullptr && t->Family() == CTemplate::kAggregateFamily;
}

bool IsBlank(const CLexem& element) { return element.Kind() == kCharacterKind && Glyph(element) == ' '; }

bool IsSetOperation(const CLexem& element) {
    return element.Kind() == kSpecialKind && (Glyph(element) == 0xC7 || Glyph(element) == 0xC8);
}

bool IsMembership(const CLexem& element) {
    return element.Kind() == kSpecialKind && (Glyph(element) == 0xCE || Glyph(element) == 0xCF);
}

bool IsSubscriptOnly(const CLexem& element) {
    auto* index = dynamic_cast<const CIndexTemplate*>(&element);
    if (index == nullptr) return false;
    return index->LowerIndex() != nullptr && index->UpperIndex() == nullptr;
}

bool IsNameElement(const CLexem& element) { return element.Subkind() == kCharSub || IsSubscriptOnly(element); }

bool IsInfinity(const CLexem& element) { return element.Subkind() == kAtomSub && Glyph(element) == 0xA5; }

bool IsNumberLike(const CLexem& element) {
    switch (element.Subkind()) {
        case kNumberSub: case kHorFrac: case kMixedFrac: case kSimpleFrac: case kSqrRoot: case kSqrtCan: return true;
        default: return IsInfinity(element);
    }
}

bool IsLatinLetter(const CLexem& element) {
    int c = Glyph(element);
    return c >= 0 && IsLatinLetterChar(char(c));
}

bool IsOperand(const CLexem& element) {
    if (element.Subkind() == kSignSub || element.Subkind() == kAtomSub) return false;
    if (element.Kind() == kCharacterKind || element.Subkind() == kNumberSub) return true;
    return element.Kind() == kTemplateKind && element.Subkind() != kBrRowFigur && element.Subkind() != kInterval;
}

bool IsNumericFraction(const CLexem& element) {
    if (element.Kind() != kTemplateKind) return false;
    if (element.Subkind() == kSimpleFrac) return true;
    auto* fraction = dynamic_cast<const CFracTemplate*>(&element);
    return fraction != nullptr && element.Subkind() == kHorFrac && fraction->IsNumeric();
}

bool IsImpliedProduct(const CLexem& left, const CLexem& right) {
    bool ends_operand = left.Subkind() == kNumberSub || IsLetter(left) ||
                        IsRoundOrSquareBracket(left, CBracketLexem::kClosing) || IsOperandTemplate(left);
    // A number is never the second factor: digits after a letter are the letter's index ("x2" is the name
    // x2 to the engine, as x₁ is x1), after a number they are more digits, and pupils write a number before
    // the factors it multiplies ("2(a+b)", not "(a+b)2").
    bool starts_operand =
        IsLetter(right) || IsRoundOrSquareBracket(right, CBracketLexem::kOpening) || IsOperandTemplate(right);
    if (!ends_operand || !starts_operand) return false;
    // A number before a fraction of integers is a mixed number: 2 1/3.
    if (left.Subkind() == kNumberSub && IsNumericFraction(right)) return false;
    bool name = IsLetter(left) || IsSubscriptOnly(left);
    // Letters side by side are one name ("ab"): the rule modules read them so.
    if (name && IsLetter(right)) return false;
    // A name before brackets is a point or a call: "A(1;2)", "f(x)". A function template holds its own
    // argument, so its name and argument never meet as neighbours.
    if (name && (IsRoundOrSquareBracket(right, CBracketLexem::kOpening) || IsBracketsTemplate(right)))
        return false;
    return true;
}

bool KeepsImpliedProducts(const CLexem& place, const CLexem& first, const CLexem& last) {
    const CLexem* before = PreviousElement(place);
    const CLexem* after = NextElement(place);
    if (before != nullptr && IsImpliedProduct(*before, place) && !IsImpliedProduct(*before, first))
        return false;
    return after == nullptr || !IsImpliedProduct(place, *after) || IsImpliedProduct(last, *after);
}

CLexem* PreviousElement(const CLexem& element) {
    auto* row = dynamic_cast<const CRow*>(element.Container());
    if (row == nullptr) return nullptr;
    const auto& items = row->Elements();
    auto it = std::find(items.begin(), items.end(), &element);
    if (it == items.end() || it == items.begin()) return nullptr;
    return *std::prev(it);
}

CLexem* NextElement(const CLexem& element) {
    auto* row = dynamic_cast<const CRow*>(element.Container());
    if (row == nullptr) return nullptr;
    const auto& items = row->Elements();
    auto it = std::find(items.begin(), items.end(), &element);
    if (it == items.end() || std::next(it) == items.end()) return nullptr;
    return *std::next(it);
}

}  // namespace formulapad
