/*
 * Turns a row of single typed elements into structure: brackets, mixed numbers and intervals
 * become templates, while surplus signs, blanks and needless brackets go. PrepareTree walks the
 * row from left to right with two neighbouring positions, previous and node, and tries the
 * conversions in a fixed order. Each conversion deletes what it replaces and leaves positions from
 * which the walk can go on. Other methods keep a row's first element from being deleted and
 * reserve room for brackets that are drawn but are not elements.
 */
#include "arg_row.h"

#include <algorithm>

#include "characters.h"
#include "lexem_predicates.h"
#include "template_nesting.h"
#include "templates.h"

namespace formulapad {
namespace {

const CSymbolLexem* AsSign(const CLexem* element) {
    return element->Kind() == kCharacterKind ? dynamic_cast<const CSymbolLexem*>(element) : nullptr;
}

const CBracketLexem* AsBracket(const CLexem* element) { return dynamic_cast<const CBracketLexem*>(element); }

bool IsBlankElement(const CLexem* element) {
    auto* ch = dynamic_cast<const CSymbolLexemEx*>(element);
    return ch != nullptr && element->Subkind() == kCharSub && ch->IsBlank();
}

// Only finished values can end an interval: numbers, fractions, roots and one special atom. A
// letter cannot, so (x;2) stays in ordinary brackets.
bool IsIntervalEnd(const CLexem* element) {
    switch (element->Subkind()) {
        case kNumberSub: case kMixedFrac: case kSimpleFrac: case kHorFrac: case kSqrRoot: case kSqrtCan:
            return element->Kind() != kCharacterKind;
        case kAtomSub: return static_cast<const CSpecAtomLexem*>(element)->Glyph() == 0xA5;
        default: return false;
    }
}

// "@" and "#" are read as marks everywhere below the top level, so brackets round them stay characters.
bool IsMarkCharacter(const CLexem* element) {
    auto* ch = dynamic_cast<const CSymbolLexemEx*>(element);
    return ch != nullptr && (ch->Char() == '@' || ch->Char() == '#');
}

bool IsRoundOrSquare(const CBracketLexem* bracket) {
    return bracket != nullptr && (bracket->Shape() == CBracketLexem::kRound || bracket->Shape() == CBracketLexem::kSquare);
}

}  // namespace

// A new row starts with a placeholder element, so Begin can be used before anything is typed.
CArgRow::CArgRow() {
    SetRowType(2);
    SetPlaceholderStop(true);
    Add(new CEmptyLexem);
}

bool CArgRow::Bracketed() const { return always_bracketed_ || (brackets_when_needed_ && NeedsBrackets()); }

void CArgRow::Layout(DrawingSurface& dc, int x, int axis) {
    if (!Bracketed()) {
        CRow::Layout(dc, x, axis);
        return;
    }
    // The contents move right by one character width and the box grows by one on each side. With a
    // width of 8 and contents 40 wide laid out at x = 100, the contents start at 108 and the box
    // is 56 wide, again from 100.
    int fw = dc.Font().width;
    CRow::Layout(dc, x + fw, axis);
    Box box = GetBox();
    box.left -= fw;
    box.width += 2 * fw;
    SetBox(box, axis);
}

void CArgRow::Draw(DrawingSurface& dc) {
    if (Bracketed()) {
        FontSpec previous = dc.Font();
        FontSpec font = previous;
        // The brackets are stretched to the row's full height. The right one is placed by the
        // width of the font before stretching, which is the room Layout kept for it.
        font.height = GetBox().height;
        font.weight = 400;
        font.italic = false;
        font.underline = false;
        dc.SelectFont(font);
        dc.DrawText(GetBox().left, GetBox().top, "(");
        dc.DrawText(GetBox().left + GetBox().width - previous.width, GetBox().top, ")");
        dc.SelectFont(previous);
    }
    CRow::Draw(dc);
}

CRow::Node CArgRow::DeleteAt(Node node, bool backward, int& status) {
    if (node == End()) {
        status = 1;
        return node;
    }
    status = 0;
    // The first element is refused without an error: status stays 0 and the position is unchanged.
    if (IsPlaceholderOnly() || node == Begin()) return node;
    return CRow::DeleteAt(node, backward, status);
}

// Adds two answers for a line: status 4 for the placeholder at its start, which the caller has to
// deal with, and status 3 when an empty line was dropped from its system, union or root. After
// status 3 the returned position belongs to no row and must not be used.
CRow::Node CLineRow::DeleteAt(Node node, bool backward, int& status) {
    if (node != End() && node == Begin() && HasPlaceholder()) {
        status = 4;
        return node;
    }
    auto* aggregate = dynamic_cast<CAggregatTemplate*>(Container());
    if (node == End() && aggregate != nullptr && IsPlaceholderOnly()) {
        status = 3;
        aggregate->DropLine(this);  // may destroy this line: nothing of it is touched after
        return Node{};
    }
    return CArgRow::DeleteAt(node, backward, status);
}

// The element that stood here is not deleted; that is up to the caller, who needs a pointer to it
// from before the call.
void CArgRow::ReplaceAt(Node node, CLexem* element) {
    Adopt(element);
    *node = element;
}

// Expects a bracket at the given position and gives End when there is no partner. Brackets of
// other shapes are passed over. In (a(b)c) the depth runs 1, 2, 1, 0, and the last bracket is the
// answer.
CRow::Node CArgRow::FindClosingBracket(Node opening) {
    auto* first = AsBracket(*opening);
    int depth = 0;
    for (Node it = opening; it != End(); ++it) {
        auto* bracket = AsBracket(*it);
        if (bracket == nullptr || bracket->Shape() != first->Shape()) continue;
        depth += bracket->Opens() ? 1 : -1;
        if (depth == 0) return it;
        if (depth < 0) return End();
    }
    return End();
}

// Recognises an opening bracket, an end, a semicolon, an end and a closing bracket, as in [1;-2).
// The shapes at the two sides may differ. Everything is checked before anything is changed, so
// false leaves the row as it was. A bracket at Begin is refused because the element before it is
// needed as a foothold.
bool CArgRow::MakeInterval(Node node, Node& before_interval) {
    auto* opening = AsBracket(*node);
    if (!IsRoundOrSquare(opening) || !opening->Opens() || node == Begin()) return false;
    Node it = std::next(node);
    // One character in front of the value is accepted, which is how -2 can be an end.
    auto take_end = [&] {
        if (it != End() && AsSign(*it)) ++it;
        if (it == End() || !IsIntervalEnd(*it)) return false;
        ++it;
        return true;
    };
    // Blanks are skipped only around the semicolon; one before the closing bracket makes the match
    // fail.
    auto skip_blanks = [&] {
        while (it != End() && IsBlankElement(*it)) ++it;
    };
    if (!take_end()) return false;
    skip_blanks();
    if (it == End() || (*it)->Kind() != kCharacterKind || (*it)->GetLexemText() != ";") return false;
    Node separator = it++;
    skip_blanks();
    if (!take_end()) return false;
    auto* closing = it == End() ? nullptr : AsBracket(*it);
    if (!IsRoundOrSquare(closing) || closing->Opens()) return false;

    auto* interval = new CIntervalTemplate(opening->Shape(), closing->Shape(), true);
    std::vector<CLexem*> left, right;
    ExtractBetween(node, separator, left);
    ExtractBetween(separator, it, right);
    for (CLexem* element : left) interval->LeftEnd().Add(element);
    for (CLexem* element : right) interval->RightEnd().Add(element);
    // The foothold is taken while node is still in the row. Afterwards the brackets and the
    // separator are deleted one by one, since the extraction took only what lay between them.
    before_interval = std::prev(node);
    delete *node;
    delete *separator;
    delete *it;
    Items().erase(node);
    Items().erase(separator);
    Items().erase(it);
    InsertAfter(before_interval, interval);
    return true;
}

// An integer followed by a numeric fraction becomes one element: 2 and 1/3 give 2 1/3. Real
// numbers are refused. On success previous holds the mixed number and node is the element after
// the fraction.
bool CArgRow::MakeMixedNumber(Node previous, Node& node) {
    auto* number = dynamic_cast<CNumberLexem*>(*previous);
    if (number == nullptr || dynamic_cast<CRealNumLexem*>(number) || !number->IsInteger()) return false;
    auto* current = *node;
    // The digits are copied as text because both old elements are deleted below.
    std::string numerator, denominator;
    if (current->Subkind() == kHorFrac) {
        auto* fraction = static_cast<CFracTemplate*>(current);
        if (!fraction->IsNumeric()) return false;
        numerator = fraction->Numerator().GetLexemText();
        denominator = fraction->Denominator().GetLexemText();
    } else if (current->Subkind() == kSimpleFrac) {
        auto* fraction = static_cast<CMixedFracTemplate*>(current);
        numerator = fraction->Numerator().GetLexemText();
        denominator = fraction->Denominator().GetLexemText();
    } else {
        return false;
    }
    auto* mixed = new CMixedFracTemplate;
    mixed->SetIntegerPart(true);
    mixed->IntegerPart()->AppendDigits(number->GetLexemText());
    mixed->Numerator().AppendDigits(numerator);
    mixed->Denominator().AppendDigits(denominator);
    delete number;
    ReplaceAt(previous, mixed);
    delete current;
    node = Items().erase(node);
    return true;
}

// Removes at most one sign per call, and the walk calls again until nothing changes, so longer
// runs shrink step by step. After true, previous may have been erased and must be worked out again
// from node.
bool CArgRow::TidySigns(Node previous, Node& node) {
    if (!Core() || !Core()->Tidy()) return false;
    auto remove = [&](Node at) {
        delete *at;
        return Items().erase(at);
    };
    auto* current_sign = AsSign(*node);
    // A row of placeholder, 1 and + loses the sign, while 1% keeps it. The minimum of three
    // elements spares a sign typed alone after the placeholder.
    if (std::next(node) == End() && Elements().size() >= 3 && current_sign && current_sign->Char() != '%') {
        node = remove(node);
        return true;
    }
    // A sign directly after the placeholder goes as well, except a minus: +1 becomes 1, -1 stays.
    if (previous == Begin() && HasPlaceholder() && current_sign && current_sign->Char() != '-' &&
        Elements().size() >= 3) {
        node = remove(node);
        return true;
    }
    if ((*previous)->Subkind() != kSignSub || (*node)->Subkind() != kSignSub) return false;
    auto* before = static_cast<CSymbolLexem*>(*previous);
    auto* current = static_cast<CSymbolLexem*>(*node);
    int p = before->Priority();
    int c = current->Priority();
    enum { keep, drop_previous, drop_current } action = keep;
    // For equal priorities the later sign wins unless the earlier is a minus. Two minuses make a
    // plus, so 3--2 ends as 3+2; a minus followed by another sign of its priority stays alone.
    if (p == c) {
        if (before->Char() != '-') {
            action = drop_previous;
        } else if (current->Char() == '-') {
            current->SetSign('+');
            action = drop_previous;
        } else {
            action = drop_current;
        }
    } else if ((p == 57 && c == 58) || (p == 56 && (c == 57 || c == 58)) || (p == 3 && c == 2)) {
        // For unequal priorities only the listed pairs are reduced and others stay. After 58 a
        // sign of priority 57 is dropped just when it is a plus, so a minus there survives.
        action = drop_previous;
    } else if ((p == 57 && c == 56) || (p == 58 && c == 57 && current->Char() == '+') || (p == 58 && c == 56) ||
               (p == 2 && c == 3) || (p == 4 && (c == 2 || c == 3))) {
        action = drop_current;
    }
    if (action == drop_previous) {
        remove(previous);
        return true;
    }
    if (action == drop_current) {
        node = remove(node);
        return true;
    }
    return false;
}

// True means the element was dealt with and both positions have moved on, even when the brackets
// stay, so the caller must not step again. It must look at status, though, since preparing the
// contents can fail.
bool CArgRow::UnwrapBrackets(Node& previous, Node& node, int& status) {
    auto* brackets = dynamic_cast<CBracketTemplate*>(*node);
    if (!Core() || !Core()->Tidy() || brackets == nullptr || brackets->Code() != kBrRowRound ||
        brackets->Persistent()) {
        return false;
    }
    brackets->PrepareTree(status);
    CLexem* only = brackets->Content().SingleElement();
    // "2(3)" and "(a)(b)" keep their brackets: without them they would read as 23 and as the name ab.
    if (status != 0 || only == nullptr || !KeepsImpliedProducts(*brackets, *only, *only)) {
        previous = node++;
        return true;
    }
    // The element is taken out of the brackets before they are deleted, or it would go with them.
    brackets->Content().RemoveElement(only);
    Node moved;
    InsertAfter(previous, only, &moved);
    delete brackets;
    Items().erase(node);
    previous = moved;
    node = std::next(moved);
    return true;
}

bool CArgRow::ConvertBrackets(Node& node, int& status) {
    auto* opening = AsBracket(*node);
    // A closing bracket met here has no opening one before it, so it counts as unmatched, like an
    // opening one without a partner, and gives status 1.
    Node closing = opening->Opens() ? FindClosingBracket(node) : End();
    // A bracket template is made only where the formula can still be written and read back: within the
    // reader's nesting bound with the templates it takes in, and round no character the lexeme text would
    // take for a mark.
    int inside_nesting = 0;
    for (Node inner = node; inner != closing; ++inner)
        inside_nesting = std::max(inside_nesting, TemplateNesting(**inner));
    if (closing == End() || !FitsReaderNesting(*this, 1 + inside_nesting) ||
        std::any_of(node, closing, IsMarkCharacter)) {
        status = 1;
        return false;
    }
    CBracketTemplate* brackets = opening->Shape() == CBracketLexem::kCurly
                                     ? new CRangeTemplate
                                     : new CBracketTemplate(opening->Shape(), false);
    std::vector<CLexem*> inside;
    // Takes only what lies between; the two bracket characters are deleted separately.
    ExtractBetween(node, closing, inside);
    for (CLexem* element : inside) brackets->Content().Add(element);
    delete opening;
    ReplaceAt(node, brackets);
    delete *closing;
    Items().erase(closing);
    // The contents are prepared as a row of their own, which is how inner brackets get converted.
    brackets->PrepareTree(status);
    return status == 0;
}

// Status must be 0 on entry, since the walk gives up as soon as it sees another value. The walk
// starts at the second element, so previous exists from the start.
void CArgRow::PrepareTree(int& status) {
    if (Elements().empty()) return;
    Node previous = Begin();
    Node node = std::next(previous);
    while (node != End()) {
        if (MakeMixedNumber(previous, node)) continue;
        Node before_interval;
        // Intervals are tried before brackets, because ConvertBrackets would turn the same bracket
        // characters into a template.
        if (MakeInterval(node, before_interval)) {
            previous = before_interval;
            node = std::next(before_interval);
            continue;
        }
        if (AsBracket(*node) == nullptr) {
            if (TidySigns(previous, node)) {
                // Either sign may have gone, so the left neighbour is looked up again. At End the
                // walk is over and previous no longer matters.
                if (node != End()) previous = std::prev(node);
                continue;
            }
            if (IsBlankElement(*node)) {
                delete *node;
                node = Items().erase(node);
                continue;
            }
            if (!UnwrapBrackets(previous, node, status)) {
                (*node)->PrepareTree(status);
                previous = node++;
            }
            if (status != 0) return;
            continue;
        }
        if (!ConvertBrackets(node, status)) return;
        // Fresh brackets are unwrapped only if something follows them; those at the end of the row
        // stay in this walk.
        if (std::next(node) != End() && UnwrapBrackets(previous, node, status)) {
            if (status != 0) return;
            continue;
        }
        previous = node++;
    }
    ApplyPlaceholderRule();
}

// Counts the elements without placeholders. Two always need brackets, and three or more do unless
// a round pair already stands at the ends. A single one does only as a template that is not itself
// a bracket: a fraction gets them, the number 12 does not, nor does an empty base.
bool CIndexBaseRow::NeedsBrackets() const {
    std::vector<const CLexem*> elements;
    for (const CLexem* element : Elements()) {
        if (element->Kind() != kPlaceholderKind) elements.push_back(element);
    }
    if (elements.size() >= 3) {
        auto* first = AsBracket(elements.front());
        auto* last = AsBracket(elements.back());
        return !(first && first->Shape() == CBracketLexem::kRound && first->Opens() && last &&
                 last->Shape() == CBracketLexem::kRound && !last->Opens());
    }
    if (elements.size() == 2) return true;
    if (elements.size() == 1) {
        auto* only = dynamic_cast<const CTemplate*>(elements.front());
        return only != nullptr && only->Family() != CTemplate::kBracketFamily;
    }
    return false;
}

// Scales the font in force and not a fixed size, so an exponent laid out inside another scaled row
// gets smaller again.
void CExponentRow::SelectFont(DrawingSurface& dc) {
    Core()->Tools().PushFont(dc, Core()->ScaledFont(dc.Font(), Core()->Settings().index_scale));
}

}  // namespace formulapad
