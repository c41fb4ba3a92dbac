/*
 * Decides whether a one-line formula has the form that the flags ask for. CheckGraphicFormula
 * calls HasForm, which lets GraphicFormula read the name at the start and then the interval or the
 * bracket content behind it; the list checks judge that content. Positions are indexes into the
 * line's elements without placeholders, and a reading step takes the position where the one before
 * it stopped. A mismatch shows either as a false result or as a thrown WrongForm, and both end in
 * the same error record.
 */
#include "graphic_checks.h"

#include <exception>
#include <vector>

#include "characters.h"
#include "editor_core.h"
#include "lexem_predicates.h"
#include "tree_builder.h"

namespace formulapad {
namespace {

using Elements = std::vector<CLexem*>;

// Raised by a step that finds the formula not of the form.
struct WrongForm {};

// Takes the half-open range from `from` up to but not including `to`; equal bounds give an empty
// text.
std::string LexemText(const Elements& elements, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; ++i) text += elements[i]->GetLexemText();
    return text;
}

bool IsOpeningParenthesis(const CLexem* element) {
    auto* bracket = dynamic_cast<const CBracketLexem*>(element);
    return bracket != nullptr && bracket->Shape() == CBracketLexem::kRound && bracket->Opens();
}

bool IsNumberElement(const CLexem& element) {
    // The kind is tested first, so that the subkind of a template is never compared with
    // kNumberSub.
    if (element.Kind() == kTemplateKind)
        return element.Subkind() == kMixedFrac || element.Subkind() == kSimpleFrac;
    return element.Subkind() == kNumberSub;
}

bool IsCharacter(const CLexem& element, char c) {
    auto* character = dynamic_cast<const CSymbolLexemEx*>(&element);
    return character != nullptr && element.Kind() == kCharacterKind && character->Char() == c;
}

// The text set into a core of its own that has an operation tree, or false.
bool HasTree(const std::string& lexeme_text) {
    CFormulaEditorCore scratch;
    if (!scratch.SetLexemText(lexeme_text)) return false;
    scratch.UseVertexTree(true);
    return scratch.RebuildTree();
}

// An empty range is refused here, before a scratch core is built for it.
bool IsValidExpression(const Elements& list, size_t from, size_t to) {
    return from < to && HasTree(LexemText(list, from, to));
}

// Stricter than HasTree in another way: here the transformer must accept the text, while
// IsValidExpression asks only for an operation tree.
bool IsExpression(const Elements& list) {
    CFormulaEditorCore scratch;
    return !list.empty() && scratch.SetLexemText(LexemText(list, 0, list.size())) && scratch.UseTransformer();
}

bool IsEquation(const Elements& list) {
    CFormulaEditorCore scratch;
    if (list.empty() || !scratch.SetLexemText(LexemText(list, 0, list.size())) || !scratch.UseTransformer())
        return false;
    CTreeVertex* sign = scratch.Tree()->FirstSignVertex();
    // A tree without a sign vertex gives a null relation and so no equation.
    const CSymbolLexem* relation = sign ? SignOf(sign->Element()) : nullptr;
    return relation != nullptr && relation->Kind() == kCharacterKind && relation->Char() == '=';
}

// Returns list.size() when nothing but blanks is left, so a caller must compare before it indexes.
size_t SkipBlanks(const Elements& list, size_t at) {
    while (at < list.size() && IsBlank(*list[at])) ++at;
    return at;
}

bool OnlyBlanksFrom(const Elements& list, size_t at) { return SkipBlanks(list, at) == list.size(); }

bool IsSignedNumber(const Elements& list) {
    size_t at = SkipBlanks(list, 0);
    // One sign at most, and no blank is skipped behind it: "-5" passes, "--5" does not. The bound
    // is tested again on the next line because a lone "-" ends the list.
    if (at < list.size() && (IsCharacter(*list[at], '-') || IsCharacter(*list[at], '+'))) ++at;
    if (at >= list.size() || !IsNumberElement(*list[at])) return false;
    return OnlyBlanksFrom(list, at + 1);
}

// "x;y": each coordinate ends at the first blank or ";", and only blanks follow the second.
bool IsPoint(const Elements& list) {
    size_t separator = 0;
    while (separator < list.size() && !IsBlank(*list[separator]) && !IsCharacter(*list[separator], ';'))
        ++separator;
    // Refuses a list without ";", one where a blank comes before it, and one that ends with it.
    // For "1;2" the separator is 1 and the end 3, so the ranges tried are 0 to 1 and 2 to 3.
    if (separator >= list.size() || !IsCharacter(*list[separator], ';') || separator + 1 >= list.size())
        return false;
    size_t end = separator + 1;
    while (end < list.size() && !IsBlank(*list[end])) ++end;
    return OnlyBlanksFrom(list, end) && IsValidExpression(list, 0, separator) &&
           IsValidExpression(list, separator + 1, end);
}

// The elements of the formula's only line, without its placeholder.
class GraphicFormula {
  public:
    explicit GraphicFormula(CLineRow& line) : line_(line) {
        for (auto it = line.Begin(); it != line.End(); ++it) {
            if ((*it)->Kind() != kPlaceholderKind) nodes_.push_back(it);
        }
    }

    // Leaves the position behind the name: a Latin letter with any numbers after it, or a letter with
    // a lower index.
    size_t ParseName() const {
        size_t at = SkipBlanks(Items(), 0);
        if (at >= nodes_.size()) throw WrongForm{};
        CLexem& first = *At(at);
        if (IsLatinLetter(first)) {
            // For the elements A, 1, "(" the position returned is 2. A blank between letter and
            // number ends the name at the letter.
            for (++at; at < nodes_.size() && At(at)->Subkind() == kNumberSub && At(at)->Kind() == kRowKind;)
                ++at;
            return at;
        }
        auto* index = dynamic_cast<CIndexTemplate*>(&first);
        if (index != nullptr && index->Code() == kIndexDn) {
            const CLexem* base = index->Base().SingleElement();
            // The base row must hold exactly two elements in all, with the letter as its single
            // element, so an index on a longer base is no name.
            if (base != nullptr && index->Base().Elements().size() == 2 && IsLatinLetter(*base))
                return at + 1;
        }
        throw WrongForm{};
    }

    void NothingAfter(size_t at) const {
        if (!OnlyBlanksFrom(Items(), at)) throw WrongForm{};
    }

    // The elements inside the round brackets at the position; the position moves behind them.
    Elements BracketContent(size_t& at) const {
        at = SkipBlanks(Items(), at);
        if (at >= nodes_.size()) throw WrongForm{};
        CLexem* element = At(at);
        Elements content;
        if (IsOpeningParenthesis(element)) {
            CRow::Node closing = line_.FindClosingBracket(nodes_[at]);
            // Turns the closing node into an index. With A ( 1 ; 2 ) and the position at 1, the
            // end is 5, the content is 2 to 4 and the position becomes 6. If the bracket has no
            // partner in the list, the loop runs to the end and the form is wrong.
            size_t end = at + 1;
            while (end < nodes_.size() && nodes_[end] != closing) ++end;
            if (end >= nodes_.size()) throw WrongForm{};
            for (size_t i = at + 1; i < end; ++i) content.push_back(At(i));
            at = end + 1;
            return content;
        }
        auto* brackets = dynamic_cast<CBracketTemplate*>(element);
        if (brackets == nullptr || brackets->Code() != kBrRowRound) throw WrongForm{};
        for (CLexem* inside : brackets->Content().Elements()) {
            if (inside->Kind() != kPlaceholderKind) content.push_back(inside);
        }
        // The template is a single element of the line, brackets included, so one step passes it.
        ++at;
        return content;
    }

    // An interval template, or bracket characters that the line's interval reader takes (tried on a
    // copy, since reading them makes a template).
    bool IsAxisInterval(size_t at) const {
        if (at >= nodes_.size()) return false;
        if (At(at)->Kind() == kTemplateKind && At(at)->Subkind() == kInterval) return true;
        CFormulaEditorCore scratch;
        if (!scratch.SetLexemText(LexemText(Items(), at, nodes_.size()))) return false;
        CLineRow& line = *scratch.Root().FirstLine();
        CRow::Node before;
        // The size test keeps std::next away from End(); reading starts at the second element of
        // the scratch line.
        return line.Elements().size() > 1 && line.MakeInterval(std::next(line.Begin()), before);
    }

    Elements Items() const {
        Elements items;
        for (CRow::Node node : nodes_) items.push_back(*node);
        return items;
    }

  private:
    CLexem* At(size_t at) const { return *nodes_[at]; }

    CLineRow& line_;
    // List nodes rather than element pointers, because FindClosingBracket takes and returns nodes.
    // They hold only as long as the line keeps these elements.
    std::vector<CRow::Node> nodes_;
};

bool HasForm(CFormulaEditorCore& core, int flags) {
    if (core.Root().LineCount() != 1) return false;
    GraphicFormula formula(*core.Root().FirstLine());
    size_t at = formula.ParseName();
    // The name flag is looked at first, then the interval flag; when either is set, the bracket
    // flags have no effect.
    if (flags & CF_NAME_ONLY) {
        formula.NothingAfter(at);
        return true;
    }
    if (flags & CF_AXIS_INTERVAL) return formula.IsAxisInterval(at);
    Elements content = formula.BracketContent(at);
    bool found = false;
    // Flags may be combined and one matching form is enough: CF_POINT | CF_EQUATION, 12, takes a
    // point or an equation.
    if (flags & (CF_POINT | CF_AXIS_POINT | CF_EQUATION | CF_EXPRESSION)) {
        found = ((flags & CF_POINT) && IsPoint(content)) ||
                ((flags & CF_AXIS_POINT) && IsValidExpression(content, 0, content.size())) ||
                ((flags & CF_EQUATION) && IsEquation(content)) ||
                ((flags & CF_EXPRESSION) && IsExpression(content));
    } else {
        found = IsSignedNumber(content) || IsPoint(content) || IsEquation(content);
    }
    if (!found) return false;
    formula.NothingAfter(at);
    return true;
}

}  // namespace

int CheckGraphicFormula(CFormulaEditorCore& core, int flags, CFPException* error) {
    // WrongForm and CFPException fall through to the error record below. A std::exception returns
    // earlier and leaves *error as it was.
    try {
        if (HasForm(core, flags)) return 1;
    } catch (const WrongForm&) {
    } catch (const CFPException&) {
    } catch (const std::exception&) {
        core.ShowMessage(1006);
        return 0;
    }
    if (error != nullptr) *error = MakeException(5, 1010);
    return 0;
}

}  // namespace formulapad
