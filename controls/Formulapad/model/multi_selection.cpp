/*
 * Keeps a selection made of several separate pieces of a formula, which are either whole lines or
 * operands. The first vertex added settles which of the two it is, and later ones must fit it or
 * are refused. Each part holds its own selection and, for some operands, a second one for the sign
 * that joins it to the others. Texts and replacement are then built from the parts in the order in
 * which they were added.
 */
#include "multi_selection.h"

#include "characters.h"
#include "editor_core.h"
#include "engine_text_writer.h"
#include "lexem_predicates.h"
#include "operation_rules.h"
#include "template_codes.h"
#include "tree_builder.h"
#include "vertex_tree.h"

namespace formulapad {
namespace {

const CTreeVertex* Grandparent(const CTreeVertex* vertex) {
    return vertex && vertex->Parent() ? vertex->Parent()->Parent() : nullptr;
}

bool IsUnaryMinus(const CTreeVertex& operation) { return operation.OperandCount() < 2; }

}  // namespace

// A line is represented by its relation or membership sign, with the element holding the lines two
// levels above it. After the first line, others must share that holder and must not be covered
// already.
bool CRowMultySel::MayBeLine(const CTreeVertex& vertex) const {
    const CLexem* element = vertex.Element();
    const CSymbolLexem* sign = SignOf(element);
    bool relation = (sign && sign->Priority() == kRelationLevel) || (element && IsMembership(*element));
    const CTreeVertex* grand = Grandparent(&vertex);
    if (!relation || grand == nullptr || grand->Element() == nullptr) return false;
    return parts_.empty() || (Grandparent(FirstPart()) == grand && !Covered(vertex));
}

bool CRowMultySel::Covered(const CTreeVertex& vertex) const {
    for (const auto& part : parts_) {
        if (part->vertex->IsSelfOrDescendant(&vertex)) return true;
    }
    return false;
}

bool CRowMultySel::Add(const CTreeVertex* vertex) {
    if (vertex == nullptr) return false;
    // The mode is chosen anew as long as there are no parts, so a refused first vertex does not
    // fix it.
    if (parts_.empty()) operands_ = !MayBeLine(*vertex);
    if (operands_) return AddOperand(*vertex);
    if (!MayBeLine(*vertex)) return false;
    auto part = std::make_unique<Part>(vertex, &core_);
    part->own.SelectVertex(vertex);
    parts_.push_back(std::move(part));
    return true;
}

bool CRowMultySel::AddOperand(const CTreeVertex& v) {
    if (v.Element() == nullptr) return false;
    if (!parts_.empty()) {
        // A vertex nearer the root than the first part is refused, as is one already covered.
        if (FirstPart()->Depth() > v.Depth() || Covered(v)) return false;
        const CTreeVertex* group = v.EnclosingOperandGroup();
        if (group != nullptr && Grandparent(FirstPart()) != Grandparent(group)) return false;
    }
    // A prototype sign is taken itself; from any other vertex the selection widens to the
    // enclosing operand group.
    const CTreeVertex* p = IsPrototypeSign(*v.Element()) ? &v : v.EnclosingOperandGroup();
    if (p == nullptr || p->Parent() == nullptr || Covered(*p)) return false;
    auto part = std::make_unique<Part>(p, &core_);
    part->own.SelectVertex(p);
    parts_.push_back(std::move(part));
    Part& added = *parts_.back();

    const CTreeVertex* operation = p->Parent();
    const CLexem* e = operation->Element();
    if (!SignOf(e)) return true;
    const CTreeVertex* first_parent = FirstPart()->Parent();
    const CTreeVertex* above = Grandparent(first_parent);
    if (first_parent && Count() == first_parent->OperandCount() + 1 && above &&
        IsMinusSign(above->Element())) {
        for (auto& each : parts_) {
            if (IsFirstChild(*each->vertex)) each->own.ExtendToElement(above->Element());
        }
        leading_minus_taken_ = true;
    }
    bool first = IsFirstChild(*p);
    // A minus belongs to its operand, other signs only join. Taking b from a-b selects -b as its
    // own text; from a+b it selects b and keeps the plus as joining sign. A first operand takes
    // the minus only when it is unary.
    if (IsMinusSign(e) && (!first || IsUnaryMinus(*operation))) added.own.ExtendToElement(e);
    if (!first && !IsMinusSign(e)) added.joining_sign.ExtendToElement(e);
    return true;
}

// operands_ is left alone, since the next Add to an empty selection sets it.
void CRowMultySel::Clear(bool clear_highlights) {
    for (auto& part : parts_) part->own.Reset(clear_highlights);
    parts_.clear();
    leading_minus_taken_ = false;
}

// Has a result only for lines: the vertex that holds them. For operands or an empty selection it
// is null.
const CTreeVertex* CRowMultySel::FirstOperandOrAggregate() const {
    return operands_ || parts_.empty() ? nullptr : Grandparent(FirstPart());
}

void CRowMultySel::Highlight(bool on) {
    for (auto& part : parts_) {
        if (on)
            part->own.HighlightOn();
        else
            part->own.HighlightOff();
    }
}

const CLexem* CRowMultySel::JoiningElement() const {
    return parts_.empty() ? nullptr : FirstPart()->Element();
}

std::string CRowMultySel::GetLexemText() const {
    std::string text;
    if (!operands_) {
        for (const auto& part : parts_)
            text += (part == parts_.front() ? "" : "@#") + part->own.GetLexemText();
        return text;
    }
    const CLexem* join = JoiningElement();
    for (const auto& part : parts_) {
        std::string own = part->own.GetLexemText();
        // An operand that starts with a minus brings its own sign, so a and -b give a-b, while a
        // and b with a plus to join them give a+b.
        if (part != parts_.front() && !own.empty() && own.front() != '-') {
            // Operands without an element to join them have no text to give.
            if (join == nullptr) return "";
            text += join->GetLexemText();
        }
        text += own;
    }
    return text;
}

std::string CRowMultySel::GetSelectionOvlanText() const {
    if (parts_.empty()) return "";
    if (!operands_) {
        const CTreeVertex* holder = Grandparent(FirstPart());
        const CLexem* aggregate = holder ? holder->Element() : nullptr;
        if (aggregate == nullptr || !IsAggregate(*aggregate)) return "";
        bool system = aggregate->Subkind() == kSystem;
        std::string text = system ? "System(" : "Union(";
        for (const auto& part : parts_)
            text += (part == parts_.front() ? "" : system ? " &! " : " |! ") + part->own.GetOvlanText();
        return text + ")";
    }
    const CLexem* join = JoiningElement();
    // A single operand needs no joining element; from the second on it is dereferenced.
    if (join == nullptr && Count() > 1) return "";
    std::string text;
    for (const auto& part : parts_) {
        if (part != parts_.front()) text += EngineTextWriter::Write(*join);
        // Each operand is bracketed, so the joining sign is written even before one that starts
        // with a minus.
        text += "(" + part->own.GetOvlanText() + ")";
    }
    return text;
}

bool CRowMultySel::Replace(LexList& list) {
    if (parts_.empty()) return true;
    // Tested before anything is deleted, so a list that does not fit leaves the formula and the
    // selection as they were.
    if (!parts_.front()->own.Fits(list)) return false;
    for (size_t i = 1; i < parts_.size(); ++i) {
        // The joining sign goes together with its operand; left behind, it would stand in the row
        // with nothing to join.
        if (parts_[i]->joining_sign.HasSelection()) parts_[i]->joining_sign.DeleteSelected();
        if (parts_[i]->own.HasSelection()) parts_[i]->own.DeleteSelected();
    }
    // The new content takes the place of the first part, once the others are gone.
    parts_.front()->own.ReplaceSelection(list);
    Clear();
    return true;
}

}  // namespace formulapad
