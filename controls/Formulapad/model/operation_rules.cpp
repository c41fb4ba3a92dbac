/*
 * Decides what carrying one vertex of the operation tree to another means, and rewrites the
 * formula accordingly. Classify tries the predicates in a fixed order, and Apply runs the matching
 * move, which relies on the parents and operators its predicate has already found to exist. The
 * tree is only read: the moves build lexeme text and replace ranges in the rows through
 * CRowSelection. Further rules take out brackets that change nothing and tell whether a result
 * needs brackets in its new place, reading the texts in a scratch core where their structure
 * matters.
 */
#include "operation_rules.h"

#include <iterator>
#include <string>
#include <vector>

#include "characters.h"
#include "lexem_predicates.h"
#include "template_codes.h"
#include "template_nesting.h"
#include "tree_builder.h"

namespace formulapad {
namespace {

// A larger number binds more loosely: products come below sums, and sums below relations. An
// element without a sign gives -1, so a test for a low priority needs its own SignOf check where
// only signs should pass.
int PriorityOf(const CLexem* element) {
    const CSymbolLexem* sign = SignOf(element);
    return sign ? sign->Priority() : -1;
}

// Prototype signs have a character and a priority too, so HasChar and PriorityOf accept them; this
// test is for the places where they must not pass.
bool IsWrittenSign(const CLexem* element) {
    const CSymbolLexem* sign = SignOf(element);
    return sign != nullptr && !sign->IsPrototype();
}

bool IsPrototype(const CLexem* element) { return element != nullptr && IsPrototypeSign(*element); }

bool HasChar(const CLexem* element, char c) {
    const CSymbolLexem* sign = SignOf(element);
    return sign != nullptr && sign->Char() == c;
}

bool IsSystem(const CLexem* element) {
    return element != nullptr && IsAggregate(*element) && element->Subkind() == kSystem;
}

CTreeVertex* Mutable(const CTreeVertex* vertex) { return const_cast<CTreeVertex*>(vertex); }

const CTreeVertex* GroupOf(const CTreeVertex& vertex) { return Mutable(&vertex)->OperandGroupOf(); }
const CTreeVertex* OwnOperation(const CTreeVertex& vertex) { return Mutable(&vertex)->OperatorOf(); }

const CTreeVertex* LastChild(const CTreeVertex& vertex) {
    return vertex.ChildCount() > 0 ? vertex.Child(vertex.ChildCount() - 1) : nullptr;
}

// "*" and "/", "+" and "-" undo each other; other signs have no inverse.
std::string InverseSign(const CLexem* element) {
    const CSymbolLexem* sign = SignOf(element);
    if (sign == nullptr) return "";
    switch (sign->Char()) {
        case '*':
            return "/";
        case '+':
            return "-";
        case '-':
            return "+";
        case '/':
        case ':':
            return "*";
        default:
            return "";
    }
}

// The sign a term takes with it when it leaves its operation for the other side of a relation.
std::string MovedTermSign(const CTreeVertex& s) {
    const CTreeVertex* operation = s.EnclosingOperator();
    if (operation == nullptr) return "-";
    const CLexem* element = operation->Element();
    if (HasChar(element, '-') && IsFirstChild(*operation)) {
        bool binary = operation->OperandCount() >= 2;
        if (binary && operation->Child(0)->IsSelfOrDescendant(&s)) return "-";
        return InverseSign(element);
    }
    return PriorityOf(element) == kRelationLevel ? "-" : InverseSign(element);
}

// Whether the place a term leaves on its side of the relation must be filled with "0".
bool LeavesZero(const CTreeVertex& s) {
    const CTreeVertex* level = Mutable(&s)->RelationOrTop();
    if (level->ChildCount() == 0) return true;
    const CLexem* first = level->Child(0)->Element();
    if (SignOf(first) && PriorityOf(first) < kAdditiveLevel) return true;
    if (level->OperandCount() >= 2) return false;
    return SignOf(first) == nullptr || (HasChar(first, '-') && level->Child(0)->OperandCount() < 2);
}

std::string WithoutLeadingMinus(std::string text) {
    if (!text.empty() && text.front() == '-') text.erase(0, 1);
    return text;
}

bool OnlyZeros(const std::string& text) {
    return !text.empty() && text.find_first_not_of('0') == std::string::npos;
}

// The sign before a term in its row goes with the term; the first term of a row takes the sign after it.
void WidenToOwnSign(CRowSelection& selection) {
    if (!selection.HasSelection() || selection.Row() == nullptr) return;
    if (HasChar(*selection.First(), '-')) return;
    CLexem* before = PreviousElement(**selection.First());
    if (before != nullptr) {
        if (HasChar(before, '+')) selection.ExtendToElement(before);
        return;
    }
    auto after = std::next(selection.Last());
    if (after != selection.Row()->End() && HasChar(*after, '+')) selection.ExtendToElement(*after);
}

// A text read into an editor core of its own with an operation tree; `top` is the topmost vertex with an
// element that is not an aggregate, null when the text does not read or has no tree.
struct ScratchTree {
    // Owns the elements and vertices that top, first and last point to, so these are valid only as
    // long as the ScratchTree itself.
    CFormulaEditorCore core;
    const CTreeVertex* top = nullptr;

    ScratchTree(const std::string& text, bool engine_text) {
        core.UseVertexTree(true);
        bool read = engine_text ? core.SetOvlanText(text) : core.SetLexemText(text);
        if (!read || !core.RebuildTree()) return;
        const CTreeVertex* vertex = core.Tree()->Root();
        // Goes down through first children only, so for several lines it ends in the first one,
        // the same line that first and last describe.
        while (vertex != nullptr && (vertex->Element() == nullptr || IsAggregate(*vertex->Element())))
            vertex = vertex->ChildCount() > 0 ? vertex->Child(0) : nullptr;
        top = vertex;
        auto lines = core.Root().Parts();
        if (lines.empty()) return;
        for (const CLexem* element : lines.front()->Elements()) {
            if (element->Kind() == kPlaceholderKind) continue;
            if (first == nullptr) first = element;
            last = element;
        }
    }

    // The first and the last element of the text's first line.
    const CLexem* first = nullptr;
    // The initialisers of both pointers run before the constructor's body although they are
    // declared below it, so an early return leaves them null.
    const CLexem* last = nullptr;
};

// A value replacing a variable is bracketed when it is a sum or a difference.
bool ValueNeedsBrackets(const std::string& text) {
    ScratchTree scratch(text, false);
    const CTreeVertex* r = scratch.top;
    if (r == nullptr) return false;
    return PriorityOf(r->Element()) == kAdditiveLevel ||
           (HasChar(r->Element(), '-') && r->OperandCount() != 1);
}

bool IsPlainRoundBrackets(const CLexem* element) {
    if (element == nullptr || element->Kind() != kTemplateKind || element->Subkind() != kBrRowRound)
        return false;
    auto* brackets = dynamic_cast<const CBracketTemplate*>(element);
    return brackets != nullptr && !brackets->Persistent();
}

bool BracketsAreSuperfluous(const CTreeVertex& v) {
    if (!IsPlainRoundBrackets(v.Element())) return false;
    const CTreeVertex* inner =
        v.ChildCount() > 0 && v.Child(0)->ChildCount() > 0 ? v.Child(0)->Child(0) : nullptr;
    // A product written without a sign has no operand group, yet its factors keep their brackets, and so do
    // contents that would not make the product with the neighbours: (2)(3) is not 23, (a)(b) not the name ab.
    if (v.Parent() != nullptr && v.Parent()->IsImpliedProduct()) {
        // The static cast holds because IsPlainRoundBrackets has already found a CBracketTemplate
        // by dynamic cast.
        const CRow& content = *static_cast<const CBracketTemplate*>(v.Element())->Parts().front();
        // Starting from the last element gives a row that holds nothing but a placeholder a valid
        // value. The row must not be empty.
        const CLexem* first = content.Elements().back();
        for (const CLexem* element : content.Elements()) {
            if (element->Kind() != kPlaceholderKind) {
                first = element;
                break;
            }
        }
        return v.ChildCount() > 0 && v.Child(0)->IsAtomicOperand() && !(inner && SignOf(inner->Element())) &&
               KeepsImpliedProducts(*v.Element(), *first, *content.Elements().back());
    }
    const CTreeVertex* group = v.EnclosingOperandGroup();
    if (group == nullptr) return true;
    // Brackets may go when what surrounds them binds no tighter than what they hold: (a*b)+c
    // passes, a*(b+c) does not.
    int p = PriorityOf(group->Element());
    const CTreeVertex* operation = group->EnclosingOperator();
    bool commutative = operation != nullptr && IsCommutativeSign(operation->Element());
    // The first operand of "-" or "/" can lose its brackets although the sign is not commutative:
    // (a+b)-c equals a+b-c, whereas a-(b+c) must keep them.
    if (operation != nullptr && IsFirstChild(*operation) && operation->ChildCount() < 3 &&
        operation->Child(0)->IsDescendant(&v))
        commutative = true;
    int q = inner != nullptr && SignOf(inner->Element()) ? PriorityOf(inner->Element()) : 0;
    const CTreeVertex* own_operation = v.EnclosingOperator();
    if (v.Parent() && IsFirstChild(*v.Parent()) && v.ChildCount() > 0 && v.Child(0)->IsAtomicOperand() &&
        own_operation && IsFirstChild(*own_operation))
        return true;
    // A second child of the bracket vertex lowers p by one, so contents of the same level as the
    // surroundings then keep their brackets.
    return p - (v.ChildCount() >= 2 ? 1 : 0) >= q && commutative;
}

// Tests a vertex before its descendants, so outer brackets are found before inner ones. The
// starting vertex itself is not tested.
const CTreeVertex* FindSuperfluousBrackets(const CTreeVertex& vertex) {
    for (const auto& child : vertex.Children()) {
        if (BracketsAreSuperfluous(*child)) return child.get();
        if (const CTreeVertex* found = FindSuperfluousBrackets(*child)) return found;
    }
    return nullptr;
}

}  // namespace

bool IsFirstChild(const CTreeVertex& vertex) {
    return vertex.Parent() != nullptr && vertex.Parent()->Child(0) == &vertex;
}

const CTreeVertex* LowestCommonAncestor(const CTreeVertex* u, const CTreeVertex* v) {
    while (u != nullptr && v != nullptr && u != v) {
        // Both depths are read before either vertex climbs, so at equal depth both go up together.
        // From depths 5 and 3 the first climbs twice alone, then they climb in step. Running out
        // of parents on either side ends the loop with null.
        int du = u->Depth(), dv = v->Depth();
        if (du >= dv) u = u->Parent();
        if (dv >= du) v = v->Parent();
    }
    return u == v ? u : nullptr;
}

// Every sign but these four counts as commutative, relations included, so a caller that means only
// sums and products must check the priority itself.
bool IsCommutativeSign(const CLexem* element) {
    const CSymbolLexem* sign = SignOf(element);
    if (sign == nullptr) return false;
    char c = sign->Char();
    return c != '-' && c != '/' && c != ':' && c != '^';
}

bool IsMovableTerm(const CTreeVertex& vertex) {
    const CTreeVertex* group = vertex.EnclosingOperandGroup();
    if (group == nullptr || group->ChildCount() > 1) return false;
    const CTreeVertex* parent = vertex.Parent();
    if (!SignOf(vertex.Element()) || parent == nullptr || !SignOf(parent->Element())) return true;
    return parent->OperandCount() > 1 || PriorityOf(parent->Element()) < kRelationLevel;
}

// The nearest template, division or power at or above the vertex decides; sums and products on the
// way are passed over. A template shuts its contents off from any division outside it. Under a
// power the answer is no, and under a division it is yes only while the division has fewer than
// three children.
bool IsFreeOfDivision(const CTreeVertex& vertex) {
    for (const CTreeVertex* up = &vertex; up != nullptr; up = up->Parent()) {
        const CLexem* element = up->Element();
        if (element != nullptr && element->Kind() == kTemplateKind) return true;
        if (IsWrittenSign(element) &&
            (HasChar(element, '/') || HasChar(element, ':') || HasChar(element, '^')))
            return !HasChar(element, '^') && up->ChildCount() < 3;
    }
    return true;
}

// A negated variable counts as well: its minus is then the only child of its vertex, and
// Substitute writes it back.
bool IsVariable(const CTreeVertex& vertex) {
    const CLexem* element = vertex.Element();
    if (element == nullptr) return false;
    if (IsSubscriptOnly(*element)) return true;
    bool bare =
        vertex.ChildCount() == 0 || (vertex.ChildCount() == 1 && IsMinusSign(vertex.Child(0)->Element()));
    return bare && element->Subkind() == kCharSub;
}

// The first kind that fits wins, so a pair is offered for combining only after every kind of move
// has been refused. Combining lines needs two relations whose nearest common ancestor is a system;
// a union does not do.
MoveKind COperationRules::Classify(const CTreeVertex* s, const CTreeVertex* t) const {
    if (s == nullptr || t == nullptr || s == t) return kMoveNone;
    if (IsMoveWithinOperation(*s, *t)) return kMoveWithinOperation;
    if (IsMoveAcrossToSign(*s, *t)) return kMoveAcrossToSign;
    if (IsMoveAcrossRelation(*s, *t)) return kMoveAcrossRelation;
    if (IsSubstitution(*s, *t)) return kMoveSubstitute;
    const CTreeVertex* common = LowestCommonAncestor(s, t);
    if (PriorityOf(s->Element()) == kRelationLevel && PriorityOf(t->Element()) == kRelationLevel &&
        common != nullptr && IsSystem(common->Element()))
        return kMoveCombineLines;
    const CTreeVertex* a = s->EnclosingOperator();
    const CTreeVertex* b = t->EnclosingOperator();
    if (s->Depth() == t->Depth() && common != nullptr && IsMovableTerm(*s) && IsMovableTerm(*t) && a && b &&
        a->Parent() == b->Parent())
        return kMoveCombineOperands;
    return kMoveNone;
}

// MoveWithinOperation uses the parent, the grandparent and the enclosing operator of s without
// testing them, so the checks here must go on covering all three.
bool COperationRules::IsMoveWithinOperation(const CTreeVertex& s, const CTreeVertex& t) const {
    const CTreeVertex* p = s.Parent();
    const CTreeVertex* g = p ? p->Parent() : nullptr;
    if (g == nullptr || g->Parent() == nullptr || t.Parent() == nullptr || p == &t || g == &t) return false;
    if (!SignOf(t.Element())) return false;
    // The target sign must have the priority of the operator around s: a term moves among "+" and
    // "-", a factor among "*" and "/". A relation "=" is ruled out, since crossing it changes the
    // sign.
    const CTreeVertex* a = s.EnclosingOperator();
    if (a == nullptr || HasChar(a->Element(), '=') || PriorityOf(a->Element()) != PriorityOf(t.Element()))
        return false;
    if (!IsPrototype(s.Element()) && !IsMovableTerm(s)) return false;
    if (!IsFreeOfDivision(s) || !IsFreeOfDivision(t)) return false;
    const CTreeVertex* group = p->EnclosingOperandGroup();
    if (group != nullptr && group != t.Parent()) return false;
    const CTreeVertex* own = OwnOperation(t);
    return !(a->Parent() && own && own->Parent() && a->Parent() != own->Parent());
}

bool COperationRules::IsMoveAcrossToSign(const CTreeVertex& s, const CTreeVertex& t) const {
    if (PriorityOf(t.Element()) < kAdditiveLevel) return false;
    // A written sign stands for a whole operation. It may move only when it binds tighter than a
    // sum, as a product does, and is the single operand of its parent.
    if (IsWrittenSign(s.Element()) && (s.Parent() == nullptr || s.Parent()->OperandCount() > 1 ||
                                       PriorityOf(s.Element()) >= kAdditiveLevel))
        return false;
    const CTreeVertex* relation = s.EnclosingRelation();
    if (relation == nullptr || relation == &t || relation->ChildCount() == 0) return false;
    // Only the first and the last child of the relation count as its sides.
    auto in_side = [&](const CTreeVertex& v) {
        return relation->Child(0)->IsSelfOrDescendant(&v) || LastChild(*relation)->IsSelfOrDescendant(&v);
    };
    if (!in_side(s) || !in_side(t)) return false;
    const CTreeVertex* m = GroupOf(s);
    const CTreeVertex* d = GroupOf(t);
    if (m == nullptr || PriorityOf(m->Element()) < kAdditiveLevel || d == nullptr) return false;
    const CTreeVertex* m_grand = m->Parent() ? m->Parent()->Parent() : nullptr;
    bool level =
        (PriorityOf(m->Element()) == kRelationLevel || (m_grand && m_grand->Depth() == d->Depth())) &&
        PriorityOf(t.Element()) == kAdditiveLevel;
    bool leaf = s.ChildCount() == 0 && s.Parent() && s.Parent()->Parent() == relation;
    if (!level && !leaf) return false;
    // Two vertices on the same side meet somewhere below the relation, so a relation as their
    // lowest common ancestor shows that they stand on opposite sides.
    const CTreeVertex* common = LowestCommonAncestor(&s, &t);
    return common != nullptr && IsWrittenSign(common->Element()) &&
           PriorityOf(common->Element()) == kRelationLevel;
}

bool COperationRules::IsMoveAcrossRelation(const CTreeVertex& s, const CTreeVertex& t) const {
    if (PriorityOf(t.Element()) != kRelationLevel) return false;
    if (IsPrototype(s.Element()) && s.ChildCount() > 0 && PriorityOf(s.Child(0)->Element()) == kAdditiveLevel)
        return false;
    bool written = IsWrittenSign(s.Element());
    if (written && (PriorityOf(s.Element()) >= kAdditiveLevel || s.Parent() == nullptr ||
                    s.Parent()->OperandCount() > 1))
        return false;
    if (!t.IsDescendant(&s)) return false;
    const CTreeVertex* m = GroupOf(s);
    // A factor cannot cross alone: carrying the 2 of 2*x=6 over with a changed sign would give a
    // different equation.
    if (m == nullptr || PriorityOf(m->Element()) == kProductLevel) return false;
    int p = PriorityOf(m->Element());
    if (p == kRelationLevel) {
        const CTreeVertex* parent = m->Parent();
        return parent && SignOf(parent->Element()) &&
               (parent->OperandCount() < 2 || PriorityOf(parent->Element()) >= kRelationLevel);
    }
    if (p > kAdditiveLevel && m->OperandCount() >= 2) return false;
    const CTreeVertex* outer = m->EnclosingOperandGroup();
    if (outer == nullptr || PriorityOf(outer->Element()) != kRelationLevel) return false;
    if (!written) return true;
    // A written sign without a parent was refused above, so this parent exists.
    const CTreeVertex* parent = s.Parent();
    return PriorityOf(parent->Element()) != kRelationLevel && parent->OperandCount() <= 1;
}

bool COperationRules::IsSubstitution(const CTreeVertex& s, const CTreeVertex& t) const {
    if (!IsVariable(s) || !IsVariable(t)) return false;
    const CTreeVertex* grand = s.Parent() ? s.Parent()->Parent() : nullptr;
    if (grand == nullptr || !IsWrittenSign(grand->Element()) || !HasChar(grand->Element(), '=')) return false;
    // Both chains of aggregates are climbed to the nearest one they share, and everything up to it
    // must be a system. A value given in one line of a union says nothing about its other lines,
    // so a union on the way refuses the move. Without a shared system the answer is no, even if
    // the names agree.
    std::vector<const CTreeVertex*> from_s;
    for (const CTreeVertex* a = Mutable(&s)->EnclosingAggregate(false); a;
         a = Mutable(a)->EnclosingAggregate(false))
        from_s.push_back(a);
    for (const CTreeVertex* a = Mutable(&t)->EnclosingAggregate(false); a;
         a = Mutable(a)->EnclosingAggregate(false)) {
        if (!IsSystem(a->Element())) return false;
        bool met = false;
        for (const CTreeVertex* b : from_s) {
            if (!IsSystem(b->Element())) return false;
            if (b == a) {
                met = true;
                break;
            }
        }
        if (met) return s.Element()->GetLexemText() == t.Element()->GetLexemText();
    }
    return false;
}

// The return value and applied tell different things. False is returned only for the two combining
// kinds, which are recognised here but not carried out; a pair with no move at all returns true
// with applied false.
bool COperationRules::Apply(const CTreeVertex* source, const CTreeVertex* target, bool& applied,
                            MoveKind& kind) {
    applied = true;
    kind = Classify(source, target);
    switch (kind) {
        case kMoveWithinOperation:
            applied = MoveWithinOperation(*source, *target);
            break;
        case kMoveAcrossToSign:
            applied = MoveAcrossToSign(*source, *target);
            break;
        case kMoveAcrossRelation:
            applied = MoveAcrossRelation(*source, *target);
            break;
        case kMoveSubstitute:
            applied = Substitute(*source, *target);
            break;
        case kMoveCombineOperands:
        case kMoveCombineLines:
            applied = false;
            return false;
        default:
            applied = false;
            return true;
    }
    // The moved texts come from the formula itself and read; only their new place can refuse them.
    if (!applied) core_.ShowMessage(kMessageTooDeep);
    return true;
}

// In a+b-c, moving c to the "+" turns that sign into "-c+" and then deletes the old "-c", giving
// a-c+b. Moving a to the "-" turns it into "+a-" and deletes "a+", giving b+a-c.
bool COperationRules::MoveWithinOperation(const CTreeVertex& s, const CTreeVertex& t) {
    const CTreeVertex* p = s.Parent();
    const CTreeVertex* g = p->Parent();
    const CLexem* operation = s.EnclosingOperator()->Element();
    bool first = IsPrototype(s.Element()) ? IsFirstChild(s) : IsFirstChild(*p);
    bool single = g->ChildCount() == 1;
    CRowSelection from(&core_), to(&core_);
    from.SelectVertex(&s);
    if (!first || single) from.ExtendToElement(operation);
    to.ExtendToElement(t.Element());
    // Read before the range may be widened below, or the sign after a leading term would be copied
    // along with it.
    std::string moved = from.GetLexemText();
    std::string text;
    if (!first || single) {
        text = moved + to.GetLexemText();
    } else {
        // After a leading term a "+" or "*" would be left dangling and goes too. A minus stays
        // with the term that follows it: a-b+c becomes -b+a+c.
        if (IsCommutativeSign(operation)) from.ExtendToElement(operation);
        std::string sign =
            IsCommutativeSign(t.Element()) ? t.Element()->GetLexemText() : InverseSign(t.Element());
        text = sign + moved + to.GetLexemText();
    }
    // The copy goes in before the original is deleted, so a refused text loses nothing.
    if (!to.ReplaceByLexemText(text)) return false;
    from.DeleteSelected();
    return true;
}

bool COperationRules::MoveAcrossToSign(const CTreeVertex& s, const CTreeVertex& t) {
    // In x+2=5+y, moving 2 to the "+" on the right puts "-2+" in its place and removes "+2",
    // giving x=5-2+y.
    bool zero = LeavesZero(s);
    CRowSelection from(&core_), to(&core_);
    from.SelectVertex(&s);
    // The term's own minus is dropped because MovedTermSign supplies the sign, and the text is
    // read before widening so that no "+" comes with it.
    std::string moved = WithoutLeadingMinus(from.GetLexemText());
    if (!zero) WidenToOwnSign(from);
    to.ExtendToElement(t.Element());
    std::string text = MovedTermSign(s) + moved + to.GetLexemText();
    // The target first: a term too deep for its new place leaves the formula as it was.
    if (!to.ReplaceByLexemText(text)) return false;
    if (zero)
        from.ReplaceByLexemText("0");
    else
        from.DeleteSelected();
    return true;
}

bool COperationRules::MoveAcrossRelation(const CTreeVertex& s, const CTreeVertex& t) {
    const CTreeVertex* level = Mutable(&s)->RelationOrTop();
    // A term from the right side goes to the end of the left side, before the relation sign; a
    // term from the left goes to the start of the right side, after it. So x+2=5 becomes x=-2+5,
    // and 5=x+2 becomes 5-2=x.
    bool right = t.Child(0) != level;
    CRowSelection from(&core_), to(&core_);
    from.SelectVertex(&s);
    std::string moved = WithoutLeadingMinus(from.GetLexemText());
    bool zero = LeavesZero(s);
    if (!zero) WidenToOwnSign(from);
    to.ExtendToElement(t.Element());
    std::string text;
    const CTreeVertex* side = right ? t.Child(0) : LastChild(t);
    const CTreeVertex* next = side && side->ChildCount() > 0 ? side->Child(0) : nullptr;
    // Only a text made up of zero digits counts, so "0" is replaced but "0,0" is not.
    bool replaces_zero = next && next->Element() && OnlyZeros(next->Element()->GetLexemText());
    if (right) {
        text = MovedTermSign(s) + moved + to.GetLexemText();
    } else {
        // A zero right side is replaced by the term alone, with no sign left dangling after it.
        text = to.GetLexemText() + MovedTermSign(s) + moved +
               (replaces_zero && next->ChildCount() == 0 ? "" : "+");
    }
    // Done after the text has been built from the bare relation sign, so that the zero is
    // overwritten and not copied: x+2=0 becomes x=-2.
    if (replaces_zero) to.ExtendToElement(next->Element());
    if (!to.ReplaceByLexemText(text)) return false;
    if (zero)
        from.ReplaceByLexemText("0");
    else
        from.DeleteSelected();
    return true;
}

bool COperationRules::Substitute(const CTreeVertex& s, const CTreeVertex& t) {
    const CTreeVertex* p = s.Parent();
    const CTreeVertex* q = p->Parent();
    // The value is whichever side of the "=" does not hold the variable.
    const CTreeVertex* value = q->Child(0) == p ? LastChild(*q) : q->Child(0);
    CRowSelection selection(&core_);
    selection.SelectVertex(value);
    std::string text = selection.GetLexemText();
    // In a product written without a sign the value's ends could run into their neighbours: with
    // x=3, 2x must become 2(3) and not 23.
    bool factor = t.Element() != nullptr && selection.HasSelection() &&
                  !KeepsImpliedProducts(*t.Element(), **selection.First(), **selection.Last());
    if (factor || ValueNeedsBrackets(text)) text = "(" + text + ")";
    // The minus of a negated target is written again before the value: -x with x=a+b becomes
    // -(a+b).
    if (t.ChildCount() == 1 && IsMinusSign(t.Child(0)->Element()) && !text.empty() && text.front() != '-')
        text = "-" + text;
    selection.SelectVertex(&t);
    return selection.ReplaceByLexemText(text);
}

// Takes out one pair at a time. Each replacement puts new elements in the row, so the tree is
// rebuilt and searched again from its new root before any vertex is used. A refused replacement or
// a failed rebuild ends the work with the remaining brackets in place.
void COperationRules::EliminateBrackets(const CTreeVertex* root) {
    while (root != nullptr) {
        const CTreeVertex* brackets = FindSuperfluousBrackets(*root);
        if (brackets == nullptr) return;
        auto* element =
            const_cast<CBracketTemplate*>(static_cast<const CBracketTemplate*>(brackets->Element()));
        // The content is copied as text first, because the replacement removes the element that
        // holds it.
        std::string content = element->Content().GetLexemText();
        CRowSelection selection(&core_);
        selection.ExtendToElement(element);
        if (!selection.ReplaceByLexemText(content) || !core_.RebuildTree()) return;
        root = core_.Tree()->Root();
    }
}

bool COperationRules::ResultNeedsBrackets(const CTreeVertex* v, const std::string& result,
                                          bool engine_text) const {
    if (v == nullptr) return false;
    if (IsPrototype(v->Element())) return PriorityOf(v->Element()) == kProductLevel;
    ScratchTree scratch(result, engine_text);
    const CTreeVertex* r = scratch.top;
    // A factor of a product written without a sign: any operation, or ends that would not make the product
    // with the neighbours, goes in brackets.
    if (v->Parent() != nullptr && v->Parent()->IsImpliedProduct() && v->Element() != nullptr) {
        if (r == nullptr || scratch.first == nullptr) return false;
        return SignOf(r->Element()) || !KeepsImpliedProducts(*v->Element(), *scratch.first, *scratch.last);
    }
    // A result that is not an operation, such as a number or a name, needs no brackets from here
    // on.
    if (r == nullptr || !SignOf(r->Element())) return false;
    int result_priority = PriorityOf(r->Element());
    const CTreeVertex* b = OwnOperation(*v);
    if (b == nullptr) return false;
    int priority = PriorityOf(b->Element());
    // The test at the end is strict, so a result of the operation's own level would go without
    // brackets. After a minus that is wrong, and raising the result by one prevents it: replacing
    // b in a-b by c+d gives a-(c+d), while replacing a gives c+d-b.
    if (HasChar(b->Element(), '-')) {
        if (!IsFirstChild(*b)) {
            if (!HasChar(r->Element(), '-')) ++result_priority;
        } else if (b->ChildCount() >= 2) {
            if (!b->Child(0)->IsDescendant(v) && v->IsAtomicOperand()) ++result_priority;
        } else {
            ++result_priority;
        }
    }
    const CTreeVertex* w = IsPrototype(v->Element()) ? v->EnclosingOperator() : v;
    // The result replaces a whole operation that has no other operand beside it, so nothing around
    // it can bind to a part of it.
    if (w == b && (b->Parent() == nullptr || b->Parent()->ChildCount() < 2)) return false;
    bool leads = b == v || (b->ChildCount() > 0 && b->Child(0)->IsDescendant(v));
    if (IsFirstChild(*b) && priority == kProductLevel && leads && v->Element() != nullptr) {
        const CLexem* before = PreviousElement(*v->Element());
        bool opens = before == nullptr || (SignOf(before) && !HasChar(before, '-'));
        if (opens && r->Parent() != nullptr && r->Parent()->IsAtomicOperand()) return false;
    }
    // Brackets are needed when the result binds more loosely than the operation receiving it: a
    // sum put into a product gets them, a product put into a sum does not.
    return priority < result_priority;
}

}  // namespace formulapad
