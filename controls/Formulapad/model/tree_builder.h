// Building the operation tree of a formula, element by element: each family makes its own vertex and the
// vertices of its arguments; rows run the row parser over their elements.
#pragma once

#include <memory>

#include "vertex_tree.h"

namespace formulapad {

class CLexem;
class CSymbolLexem;

// Operator levels, weakest first. Arithmetic: relations, "+" and "-", "*", ":" and "/", "%"; below them
// operands. Set expressions: membership, union, intersection; below them set operands.
inline constexpr int kRelationLevel = 58;
inline constexpr int kAdditiveLevel = 57;
inline constexpr int kProductLevel = 56;
inline constexpr int kQuotientLevel = 55;
inline constexpr int kPercentLevel = 54;
inline constexpr int kMembershipLevel = 4;
inline constexpr int kUnionLevel = 3;
inline constexpr int kIntersectionLevel = 2;

// Elements one build may build. Every operand gets a vertex in both operator groups beside it, so chains
// multiply with nesting: a fraction inside "a+_+b" is built twice, inside "a+c*e:_:f*d+b" eight times,
// and its own numerator's operands as often again for each of those. A formula nested deep enough would
// build an exponential tree; past this bound it is refused as one that cannot be built.
inline constexpr int kMaxElementBuilds = 20000;

// What the builder of an enclosing element hands to the builder of its part.
struct BuildContext {
    bool error = false;
    // A relation sign may stand at the top level of the row being built; the lines of aggregates allow it,
    // and a relation already built in a row forbids a second one.
    bool relations_allowed = false;
    // Element builds left to the whole build; shared by every context of it, set by the first BuildTree.
    int* builds_left = nullptr;

    // The context of a part that starts afresh, within the same build.
    BuildContext Fresh(bool relations) const { return {false, relations, builds_left}; }
};

// The element's vertex with the vertices of its parts below it; null when the element has none (the
// placeholder) or cannot be built, which also sets the context's error. Rows first turn typed intervals
// into interval templates, so building may change the formula.
std::unique_ptr<CTreeVertex> BuildTree(CLexem& element, BuildContext& context);

// Questions about elements that tree building asks.
// The operator sign or special operator, or null.
const CSymbolLexem* SignOf(const CLexem* element);
// The typed minus sign.
bool IsMinusSign(const CLexem* element);
// A number, a mixed number or a numeric fraction: what a percentage and the items of a range take.
bool IsNumberOperand(const CLexem& element);

}  // namespace formulapad
