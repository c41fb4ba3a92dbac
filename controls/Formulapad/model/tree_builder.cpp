/*
 * Builds a formula's vertices by recursion. BuildTree supplies the shared build counter,
 * BuildElement charges it and chooses by kind, BuildTemplate chooses by template code, and the
 * builders of composite elements call BuildTree again for their parts. Ordinary rows go to
 * CRowParser, whose result hangs under a vertex without an element. Failure travels up through the
 * context's error flag, and a vertex may still be returned beside it, so a caller must test the
 * flag and not only the pointer.
 */
#include "tree_builder.h"

#include "characters.h"
#include "lexem_predicates.h"
#include "row_parser.h"
#include "templates.h"

namespace formulapad {
namespace {

std::unique_ptr<CTreeVertex> Leaf(const CLexem& element) { return std::make_unique<CTreeVertex>(&element); }

std::unique_ptr<CTreeVertex> Fail(BuildContext& context) {
    context.error = true;
    return nullptr;
}

// Builds a part in a context of its own; its error becomes the caller's. Answers whether it built cleanly.
bool AddPart(CTreeVertex& vertex, CRow& part, BuildContext& caller, bool relations_allowed = false) {
    // The fresh context keeps an earlier error of the caller out of this part's answer, while the
    // build counter stays shared.
    BuildContext own = caller.Fresh(relations_allowed);
    if (auto built = BuildTree(part, own)) vertex.AddChild(std::move(built));
    if (own.error) caller.error = true;
    return !own.error;
}

// Builds a part in the caller's own context.
bool AddPartInContext(CTreeVertex& vertex, CRow& part, BuildContext& context) {
    // An error already set in the context also makes this answer false, and the part inherits the
    // caller's permission for relations.
    auto built = BuildTree(part, context);
    if (built == nullptr) return false;
    vertex.AddChild(std::move(built));
    return !context.error;
}

// Typed intervals ("(1; 5]") become interval templates before the row is parsed.
void MakeIntervals(CArgRow& row) {
    // Stepping past the first element of an empty row would be undefined, hence the early return.
    if (row.Elements().empty()) return;
    for (CRow::Node node = std::next(row.Begin()); node != row.End();) {
        CRow::Node before;
        // After a conversion the scan resumes from `before`, which MakeInterval sets, and not from
        // the old node.
        node = row.MakeInterval(node, before) ? std::next(before) : std::next(node);
    }
}

std::unique_ptr<CTreeVertex> BuildRow(CRow& row, BuildContext& context) {
    // A number row is one operand, so it becomes a leaf before any interval search or parsing.
    if (dynamic_cast<CNumberRow*>(&row) != nullptr) return Leaf(row);
    if (auto* argument = dynamic_cast<CArgRow*>(&row)) MakeIntervals(*argument);
    CRow::Node first = row.Begin();
    if (row.HasPlaceholder()) ++first;
    // A row that is empty or holds just the placeholder is an error, not an empty group.
    if (first == row.End()) return Fail(context);
    auto group = std::make_unique<CTreeVertex>();
    // The row parser works on its own copy, so what it does to the relation permission cannot
    // reach the caller's context.
    BuildContext own = context.Fresh(context.relations_allowed);
    group->AttachList(CRowParser(row, own).ParseRelation(first, row.End()));
    if (own.error) context.error = true;
    return group;
}

// The denominator is built only after a clean numerator. Relations are forbidden in both, even
// where the fraction itself stands in a line that allows them.
std::unique_ptr<CTreeVertex> BuildFraction(CFracTemplate& fraction, BuildContext& context) {
    auto vertex = Leaf(fraction);
    if (AddPart(*vertex, fraction.Numerator(), context)) AddPart(*vertex, fraction.Denominator(), context);
    return vertex;
}

// Unlike a fraction, brackets pass the relation permission on to their content.
std::unique_ptr<CTreeVertex> BuildBrackets(CBracketTemplate& brackets, BuildContext& context) {
    auto vertex = Leaf(brackets);
    AddPart(*vertex, brackets.Content(), context, context.relations_allowed);
    return vertex;
}

// A finite set of numbers, checked as the structure pass checks it: one leaf per item; an item written
// with a minus stands as its "-" element.
std::unique_ptr<CTreeVertex> BuildRange(CRangeTemplate& range, BuildContext& context) {
    int status = 0;
    range.PrepareTree(status);
    if (status != 0) return Fail(context);
    auto vertex = Leaf(range);
    const CLexem* previous = nullptr;
    for (const CLexem* item : range.Content().Elements()) {
        // For the items -3 and 5, the number 3 follows a minus, so the leaf refers to "-"; 5
        // follows a separator and refers to itself. At the first element `previous` is null, which
        // IsMinusSign accepts.
        if (IsNumberOperand(*item)) vertex->AddChild(Leaf(IsMinusSign(previous) ? *previous : *item));
        previous = item;
    }
    return vertex;
}

// The ends are checked but get no vertices: an interval is a leaf.
std::unique_ptr<CTreeVertex> BuildInterval(CIntervalTemplate& interval, BuildContext& context) {
    bool ends_ok = interval.LeftEnd().IsNumberLikeAt(interval.LeftEnd().End(), interval.LeftEnd().End()) &&
                   interval.RightEnd().IsNumberLikeAt(interval.RightEnd().End(), interval.RightEnd().End());
    return ends_ok ? Leaf(interval) : Fail(context);
}

// Judges by size alone: with a placeholder, one element counts as empty and two do not.
bool IsNonEmptyNumber(const CRow& row) { return row.Elements().size() > (row.HasPlaceholder() ? 1u : 0u); }

std::unique_ptr<CTreeVertex> BuildIndex(CIndexTemplate& index, BuildContext& context) {
    CRow* upper = index.UpperIndex();
    CRow* lower = index.LowerIndex();
    if (upper == nullptr && lower == nullptr) return Fail(context);
    // A lower index names a letter: x₁, or x₁² with a power.
    if (lower != nullptr && (!index.Base().IsSingleLatinLetter() || !IsNonEmptyNumber(*lower)))
        return Fail(context);
    auto vertex = Leaf(index);
    // A letter with just a lower index is a leaf. With a power, the children are base, power and
    // then any lower index, and the first failure stops the chain.
    if (upper == nullptr) return vertex;
    if (AddPart(*vertex, index.Base(), context) && AddPart(*vertex, *upper, context) && lower != nullptr) {
        AddPart(*vertex, *lower, context);
    }
    return vertex;
}

std::unique_ptr<CTreeVertex> BuildProgressionMember(CProgmemTemplate& member, BuildContext& context) {
    if (!member.Base().IsSingleLatinLetter() || member.LowerIndex() == nullptr) return Fail(context);
    auto vertex = Leaf(member);
    CRow& index = *member.LowerIndex();
    CLexem* only = index.SingleElement();
    // A lone infinity sign becomes a leaf directly, without passing through the row parser.
    if (only != nullptr && IsInfinity(*only)) {
        vertex->AddChild(Leaf(*only));
    } else {
        AddPartInContext(*vertex, index, context);
    }
    return vertex;
}

std::unique_ptr<CTreeVertex> BuildArgument(CTemplate& owner, CRow& argument, BuildContext& context) {
    auto vertex = Leaf(owner);
    AddPartInContext(*vertex, argument, context);
    return vertex;
}

// Systems, unions and the formula root: one child per line, each line free to hold a relation. Every line
// is built, so that one faulty line does not hide the others.
std::unique_ptr<CTreeVertex> BuildLines(CAggregatTemplate& aggregate, BuildContext& context) {
    auto vertex = Leaf(aggregate);
    for (CRow* line : aggregate.Parts()) AddPart(*vertex, *line, context, true);
    // Catches an aggregate without lines, where no part could have reported an error.
    if (vertex->ChildCount() == 0) context.error = true;
    return vertex;
}

// A plain aggregate stands for its only line.
std::unique_ptr<CTreeVertex> BuildSingleLine(CAggregatTemplate& aggregate, BuildContext& context) {
    if (aggregate.LineCount() != 1) return Fail(context);
    // The line gets no vertex for the aggregate and keeps the caller's relation permission,
    // whereas the lines of a system are always granted it.
    return BuildTree(*aggregate.FirstLine(), context);
}

// The static casts rely on each code belonging to the class named in its case.
std::unique_ptr<CTreeVertex> BuildTemplate(CTemplate& element, BuildContext& context) {
    switch (element.Code()) {
        case kHorFrac:
        case kDiagFrac:
            return BuildFraction(static_cast<CFracTemplate&>(element), context);
        case kMixedFrac:
        case kSimpleFrac:
        case kBool:
            return Leaf(element);
        case kBrRowRound:
        case kBrRowAbs:
        case kBrRowSquare:
            return BuildBrackets(static_cast<CBracketTemplate&>(element), context);
        case kBrRowFigur:
            return BuildRange(static_cast<CRangeTemplate&>(element), context);
        case kInterval:
            return BuildInterval(static_cast<CIntervalTemplate&>(element), context);
        case kIndexNone:
        case kIndexUp:
        case kIndexDn:
        case kIndexUpDn:
            return BuildIndex(static_cast<CIndexTemplate&>(element), context);
        case kProgmem:
            return BuildProgressionMember(static_cast<CProgmemTemplate&>(element), context);
        case kSqrRoot:
        case kSqrtCan:
            return BuildArgument(element, static_cast<CRootTemplate&>(element).Radicand(), context);
        case kFunc:
            return BuildArgument(element, static_cast<CFuncTemplate&>(element).Argument(), context);
        case kSystem:
        case kUnion:
            return BuildLines(static_cast<CAggregatTemplate&>(element), context);
        case 0:
            // Code 0 alone does not identify a plain aggregate, so the family is tested before the
            // cast.
            if (element.Family() == CTemplate::kAggregateFamily) {
                return BuildSingleLine(static_cast<CAggregatTemplate&>(element), context);
            }
            return Fail(context);
        default:
            return Fail(context);
    }
}

std::unique_ptr<CTreeVertex> BuildElement(CLexem& element, BuildContext& context) {
    // Charged for every element, placeholders included. With a bound of 20000, the 20000th build
    // leaves 0 and passes; the next leaves -1 and fails, as do all later ones.
    if (--*context.builds_left < 0) return Fail(context);
    switch (element.Kind()) {
        case kPlaceholderKind:
            // Null without an error: a placeholder has no vertex but is no failure.
            return nullptr;
        case kCharacterKind:
        case kSpecialKind:
            return Leaf(element);
        case kRowKind:
            return BuildRow(static_cast<CRow&>(element), context);
        case kTemplateKind:
            return BuildTemplate(static_cast<CTemplate&>(element), context);
        default:
            return Fail(context);
    }
}

}  // namespace

// The outermost call keeps the counter on its own stack and clears the pointer before returning,
// so the context never holds a dangling address and a later build starts with a full count.
std::unique_ptr<CTreeVertex> BuildTree(CLexem& element, BuildContext& context) {
    if (context.builds_left != nullptr) return BuildElement(element, context);
    int builds_left = kMaxElementBuilds;
    context.builds_left = &builds_left;
    auto built = BuildElement(element, context);
    context.builds_left = nullptr;
    return built;
}

const CSymbolLexem* SignOf(const CLexem* element) {
    // Operator signs are the character elements of that subkind, special operators the special elements.
    bool sign = element != nullptr && element->Subkind() == kSignSub &&
                (element->Kind() == kCharacterKind || element->Kind() == kSpecialKind);
    return sign ? static_cast<const CSymbolLexem*>(element) : nullptr;
}

bool IsMinusSign(const CLexem* element) {
    auto* sign = SignOf(element);
    // The kind test keeps special operators out, whatever their character.
    return sign != nullptr && sign->Kind() == kCharacterKind && sign->Char() == '-';
}

bool IsNumberOperand(const CLexem& element) {
    int subkind = element.Subkind();
    return (subkind == kNumberSub && element.Kind() == kRowKind) || subkind == kMixedFrac ||
           subkind == kSimpleFrac;
}

}  // namespace formulapad
