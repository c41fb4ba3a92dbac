/*
 * Digits are kept as separate row elements, and these rows edit them, draw them and read them back
 * as text. The node from FirstNonDigit can split a number for the integer and fraction readers,
 * while PeriodText works back from the end by itself. Deleting the last remaining element takes
 * the whole row out of its container, so a caller must look at the status before using the
 * returned node.
 */
#include "numbers.h"

#include "characters.h"

namespace formulapad {
namespace {

bool IsDigitElement(const CLexem* element) {
    auto* ch = dynamic_cast<const CSymbolLexemEx*>(element);
    return ch != nullptr && element->Subkind() == kCharSub && ch->Char() >= '0' && ch->Char() <= '9';
}

}  // namespace

CRow::Node CDigitRow::DeleteAt(Node node, bool backward, int& status) {
    Node neighbour = CRow::DeleteAt(node, backward, status);
    if (!Elements().empty()) return neighbour;
    auto* container = dynamic_cast<CRow*>(Container());
    if (container == nullptr) return neighbour;
    for (auto it = container->Begin(); it != container->End(); ++it) {
        if (*it == this) {
            container->DeleteAt(it, true, status);  // destroys this row
            status = 2;
            return Node{};  // this row is gone: the caller must not touch it
        }
    }
    return neighbour;
}

CNumberLexem::CNumberLexem(std::string_view digits) : CNumberLexem() { InsertChars(digits, End()); }

void CNumberLexem::Draw(DrawingSurface& dc) {
    if (Highlighted()) {
        CRow::Draw(dc);
        return;
    }
    Colour previous = dc.TextColour();
    dc.SetTextColour(Core()->Settings().constant_colour);
    CRow::Draw(dc);
    dc.SetTextColour(previous);
}

void CNumberLexem::SelectFont(DrawingSurface& dc) {
    Core()->Tools().PushFont(dc, Upright(dc.Font(), 600));
}

void CNumberLexem::RestoreFont(DrawingSurface& dc) { Core()->Tools().Pop(dc); }

CRow::Node CNumberLexem::FirstNonDigit() {
    Node it = Begin();
    if (HasPlaceholder()) ++it;
    for (; it != End(); ++it) {
        if (!IsDigitElement(*it)) return it;
    }
    return End();
}

std::string CNumberLexem::IntegerDigitsText(Node node) {
    std::string text;
    for (Node it = Begin(); it != node; ++it) text += (*it)->GetLexemText();
    return text.empty() ? "0" : text;
}

std::string CNumberLexem::FractionDigitsText(Node node) {
    std::string text;
    // With the node at the comma of 12,5(3) this gives "5". End() is kept apart because stepping
    // past it is not valid.
    for (Node it = node == End() ? End() : std::next(node); it != End() && IsDigitElement(*it); ++it) {
        text += (*it)->GetLexemText();
    }
    return text;
}

std::string CNumberLexem::PeriodText() {
    const auto& items = Elements();
    if (items.size() < 2 || items.back()->Subkind() != kBracketSub) return "";
    auto closing = std::prev(items.end());
    auto opening = closing;
    // Steps back before testing, so the closing bracket is not taken for its own opening one:
    // 0,1(23) gives "23".
    do {
        --opening;
    } while (opening != items.begin() && (*opening)->Subkind() != kBracketSub);
    if ((*opening)->Subkind() != kBracketSub) return "";
    std::string text;
    for (auto it = std::next(opening); it != closing; ++it) text += (*it)->GetLexemText();
    return text;
}

CRealNumLexem::CRealNumLexem() {
    Add(new CEmptyLexem);
}

bool CRealNumLexem::InsertAfter(Node node, CLexem* element, Node* inserted) {
    if (!IsDigitElement(element)) {
        // The row owns the element it is offered, so a refused one is destroyed here and the
        // caller must not use it again.
        delete element;
        return false;
    }
    return CRow::InsertAfter(node, element, inserted);
}

CRow::Node CRealNumLexem::DeleteAt(Node node, bool backward, int& status) {
    status = 0;
    // The placeholder stands first and is never deleted from here.
    if (IsPlaceholderOnly() || node == Begin()) return node;
    return CDigitRow::DeleteAt(node, backward, status);
}

void CRealNumLexem::AppendDigits(std::string_view text) {
    for (char c : text) {
        if (c >= '0' && c <= '9') Add(MakeCharElement(c).release());
    }
}

// Only the push differs; the inherited RestoreFont pops it.
void CIndexNumLexem::SelectFont(DrawingSurface& dc) {
    Core()->Tools().PushFont(dc, Upright(Core()->ScaledFont(dc.Font(), Core()->Settings().index_scale), 200));
}

}  // namespace formulapad
