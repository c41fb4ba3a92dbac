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

CLexem* PreviousElement(const CLexem& element) {
    auto* row = dynamic_cast<const CRow*>(element.Container());
    if (row == nullptr) return nullptr;
    const auto& items = row->Elements();
    auto it = std::find(items.begin(), items.end(), &element);
    if (it == items.end() || it == items.begin()) return nullptr;
    return *std::prev(it);
}

}  // namespace formulapad
