/*
 * Turns a range of a row's elements into operation-tree vertices by splitting it at its
 * loosest-binding signs and parsing the segments between them one level down. ParseRelation is the
 * way in: it tries arithmetic first, accepts one relation sign, and reads the range again as a set
 * membership when arithmetic does not work out. Each parse hands back the node where it stopped,
 * and a stop short of the end means elements were left over. The shared context carries the error
 * flag, which is set here but not cleared, and the relations flag, which goes off once a relation
 * or membership is found.
 */
#include "row_parser.h"

#include "characters.h"
#include "lexem_predicates.h"
#include "templates.h"

namespace formulapad {
namespace {

bool IsRelationSign(const CLexem* element) {
    auto* sign = SignOf(element);
    return sign != nullptr && sign->Priority() == kRelationLevel;
}

bool IsSetOperand(const CLexem* element) {
    if (element->Subkind() == kAtomSub) {
        auto glyph = static_cast<const CSpecAtomLexem*>(element)->Glyph();
        return glyph == 0xC6 || glyph == 0xC2;  // the empty set, the real numbers
    }
    return element->Kind() == kTemplateKind &&
           (element->Subkind() == kInterval || element->Subkind() == kBrRowFigur);
}

// The progression member's index row takes no relation at its top level.
bool RowAllowsRelations(const CRow& row) {
    auto* member = dynamic_cast<const CProgmemTemplate*>(row.Container());
    return member == nullptr || member->LowerIndex() != &row;
}

}  // namespace

VertexList CRowParser::ParseRelation(Node from, Node to) {
    if (row_.Core() == nullptr) {
        context_.error = true;
        return {};
    }
    Parsed left = ParseLevel(kAdditiveLevel, from, to);
    if (!left.failed && left.stop == to) return std::move(left.vertices);
    if (!left.failed && IsRelationSign(*left.stop)) {
        auto relation = std::make_unique<CTreeVertex>(*left.stop);
        relation->AddChild(Group(kRelationLevel, std::move(left.vertices)));
        // A row holds one relation: the right side must reach the end of the row, a second relation
        // included, whether anything follows it or not.
        context_.relations_allowed = false;
        Parsed right = ParseLevel(kAdditiveLevel, std::next(left.stop), to);
        if (right.failed || right.stop != to) context_.error = true;
        relation->AddChild(Group(kRelationLevel, std::move(right.vertices)));
        VertexList result;
        result.push_back(std::move(relation));
        return result;
    }
    // Arithmetic that failed or stopped early is dropped and the same range is read again from its
    // start. This second reading gives an error-free result only if the first went wrong without
    // calling Error, because the flag stays set.
    left.vertices.clear();
    Parsed set = ParseSet(from, to);
    if (set.failed || set.stop != to) context_.error = true;
    return std::move(set.vertices);
}

// Signs that bind tighter than the level are passed over and left to the parse of the segments; a
// looser sign or an allowed relation ends the range. For a + b · c = d at the additive level, the
// scan collects "+", passes "·" and ends at "=", so the segments are a and b · c and the returned
// stop is the "=".
CRowParser::Parsed CRowParser::ParseLevel(int level, Node from, Node to) {
    if (level < kPercentLevel) return ParseOperand(from, to);
    Node end = to;
    std::vector<Node> signs;
    for (Node it = from; it != to; ++it) {
        const CLexem* element = *it;
        // The count is of the whole row, not of [from, to), so such a template is refused even
        // when it is alone in its segment.
        if (element->Kind() == kTemplateKind && element->Subkind() == kUnion && row_.Elements().size() > 2) {
            return Error(it);
        }
        // Fails without setting the error flag, so that ParseRelation can still read the range as
        // a membership.
        if (IsSetOperation(*element)) return {{}, it, true};
        auto* sign = SignOf(element);
        if (sign == nullptr) continue;
        if (sign->Priority() == kRelationLevel) {
            if (!RelationsAllowed()) return {{}, it, true};
            end = it;
            break;
        }
        if (sign->Priority() > level) {
            end = it;
            break;
        }
        if (sign->Priority() == level) signs.push_back(it);
    }
    if (signs.empty()) return ParseLevel(level - 1, from, end);
    if (level == kPercentLevel) return ParsePercent(from, end, signs);
    return ParseChain(level, from, end, signs, false);
}

// Neighbouring vertices share an operand, which is parsed once for each. For a - b + c the "-"
// vertex gets the groups a and b, and the "+" vertex gets b and c; `segment` moves just past each
// sign to make this happen. A leading minus gets a right group only.
CRowParser::Parsed CRowParser::ParseChain(int level, Node from, Node end, const std::vector<Node>& signs,
                                          bool set) {
    Parsed out{{}, end};
    Node segment = from;
    for (size_t k = 0; k < signs.size(); ++k) {
        Node at = signs[k];
        Node next_end = k + 1 < signs.size() ? signs[k + 1] : end;
        auto op = std::make_unique<CTreeVertex>(*at);
        const CTreeVertex* previous = out.vertices.empty() ? nullptr : out.vertices.back().get();
        bool unary = !set && IsMinusSign(*at) && SignOf(*at)->IsLeadingSign();
        if (unary && segment != at) return Error(segment);  // nothing may stand before a leading minus
        if (!unary) {
            Parsed left;
            if (!ParseWhole(level - 1, segment, at, left, set)) return left;
            CTreeVertex* group = op->AddChild(Group(level, std::move(left.vertices)));
            if (!set) ApplyMinusRule(*group, *op, previous, true);
        }
        Parsed right;
        if (!ParseWhole(level - 1, std::next(at), next_end, right, set)) return right;
        CTreeVertex* group = op->AddChild(Group(level, std::move(right.vertices)));
        if (!set) ApplyMinusRule(*group, *op, previous, false);
        out.vertices.push_back(std::move(op));
        segment = std::next(at);
    }
    return out;
}

// False also covers a parse that did not fail but stopped early. The chain then returns `out` as
// it stands, so a caller must compare the stop with its own end and not rely on `failed` alone.
bool CRowParser::ParseWhole(int level, Node from, Node to, Parsed& out, bool set) {
    out = set ? ParseSetLevel(level, from, to) : ParseLevel(level, from, to);
    return !out.failed && out.stop == to;
}

CRowParser::Parsed CRowParser::ParsePercent(Node from, Node end, const std::vector<Node>& signs) {
    Parsed out{{}, end};
    Node segment = from;
    for (Node at : signs) {
        // The percentage of one number: nothing else may stand between the previous sign and this one.
        if (segment == at || std::next(segment) != at || !IsNumberOperand(**segment)) return Error(segment);
        auto percent = std::make_unique<CTreeVertex>(*at);
        percent->AddChild(std::make_unique<CTreeVertex>(*segment));
        out.vertices.push_back(std::move(percent));
        segment = std::next(at);
    }
    // Elements after the last percent sign are not an error here: the stop moves back to the first
    // of them, and the caller sees that the range was not used up.
    if (segment != end) out.stop = segment;
    return out;
}

// Takes the longest run of adjacent operands from the start and stops at the first element that is
// not one. A lone operand becomes its own vertex; two or more become the factors of one product
// vertex, provided every neighbouring pair may be multiplied without a sign.
CRowParser::Parsed CRowParser::ParseOperand(Node from, Node to) {
    if (from == to || !IsOperand(**from)) return Error(from);
    Node after = std::next(from);
    while (after != to && IsOperand(**after)) {
        if (!IsImpliedProduct(**std::prev(after), **after)) return Error(after);
        ++after;
    }
    Parsed out{{}, after};
    if (std::next(from) == after) {
        auto vertex = Operand(**from);
        if (vertex == nullptr) return Error(from);
        out.vertices.push_back(std::move(vertex));
        return out;
    }
    auto product = CTreeVertex::ImpliedProduct();
    for (Node it = from; it != after; ++it) {
        auto factor = Operand(**it);
        if (factor == nullptr) return Error(it);
        product->AddChild(std::move(factor));
    }
    out.vertices.push_back(std::move(product));
    return out;
}

CRowParser::Parsed CRowParser::ParseSet(Node from, Node to) {
    if (from == to || !IsNameElement(**from)) return {{}, from, true};
    Node membership = std::next(from);
    if (membership == to || !IsMembership(**membership)) return {{}, membership, true};
    auto name = Operand(**from);
    if (name == nullptr) return Error(from);
    // Turned off before the right side is built, because the operands there are built with this
    // same context; it is not turned on again here.
    context_.relations_allowed = false;
    Parsed rest = ParseSetLevel(kUnionLevel, std::next(membership), to);
    auto op = std::make_unique<CTreeVertex>(*membership);
    VertexList left;
    left.push_back(std::move(name));
    op->AddChild(Group(kMembershipLevel, std::move(left)));
    op->AddChild(Group(kMembershipLevel, std::move(rest.vertices)));
    Parsed out{{}, rest.stop, rest.failed};
    out.vertices.push_back(std::move(op));
    return out;
}

// Works like ParseLevel, but looks at set operations only. Levels go down from union to
// intersection, so in A ∪ B ∩ C the union is split first and B ∩ C becomes its right segment.
CRowParser::Parsed CRowParser::ParseSetLevel(int level, Node from, Node to) {
    if (level < kIntersectionLevel) return ParseSetOperand(from, to);
    Node end = to;
    std::vector<Node> signs;
    for (Node it = from; it != to; ++it) {
        if (!IsSetOperation(**it)) continue;
        int priority = SignOf(*it)->Priority();
        if (priority > level) {
            end = it;
            break;
        }
        if (priority == level) signs.push_back(it);
    }
    if (signs.empty()) return ParseSetLevel(level - 1, from, end);
    return ParseChain(level, from, end, signs, true);
}

// Takes exactly one element, so anything beside it in the segment shows up as an early stop.
CRowParser::Parsed CRowParser::ParseSetOperand(Node from, Node to) {
    if (from == to || !IsSetOperand(*from)) return Error(from);
    auto vertex = Operand(**from);
    if (vertex == nullptr) return Error(from);
    Parsed out{{}, std::next(from)};
    out.vertices.push_back(std::move(vertex));
    return out;
}

// The operands are wrapped even when there is only one, so an operator vertex has groups as its
// children and not bare operands.
std::unique_ptr<CTreeVertex> CRowParser::Group(int level, VertexList members) {
    auto group = std::make_unique<CTreeVertex>(row_.GetOperatorPrototype(level));
    group->AttachList(std::move(members));
    return group;
}

// The sign before an operand decides: for a right group it is the operator itself, for a left
// group the operator of the previous vertex. In a - b + c, b thus carries the minus in both
// vertices. With several members, as the two "·" vertices of b · c · d, a left group takes the
// minus itself and a right group takes none.
void CRowParser::ApplyMinusRule(CTreeVertex& group, const CTreeVertex& op, const CTreeVertex* previous,
                                bool left) {
    const CTreeVertex* deciding = left ? previous : &op;
    if (deciding == nullptr || !IsMinusSign(deciding->Element())) return;
    const CLexem* minus = deciding->Element();
    if (group.ChildCount() < 2) {
        for (const auto& member : group.Children()) member->AddChild(std::make_unique<CTreeVertex>(minus));
    } else if (left) {
        group.AddChild(std::make_unique<CTreeVertex>(minus));
    }
}

std::unique_ptr<CTreeVertex> CRowParser::Operand(CLexem& element) { return BuildTree(element, context_); }

bool CRowParser::RelationsAllowed() const { return context_.relations_allowed && RowAllowsRelations(row_); }

CRowParser::Parsed CRowParser::Error(Node at) {
    context_.error = true;
    return {{}, at, true};
}

}  // namespace formulapad
