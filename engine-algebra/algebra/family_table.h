// The routing of the algebra operations: for each operation the ordered routes to the family functions.
// A route holds a test of the two operands and the function that handles the term when the test holds;
// the first route whose test holds decides, whatever its function answers. The families' functions are
// named in family_table.cpp; the dispatch code does not know them.
#pragma once

#include <span>

#include "dispatch.h"

namespace ovr {

using EqFunction = int (*)(Interpreter& in, const Handle<node>& a, const Handle<node>& b);
using OperandTest = bool (*)(const Interpreter& in, const Handle<node>& a, const Handle<node>& b);

template <class Function>
struct Route {
    const char* name;  // the family function's name
    OperandTest applies;
    Function fn;
};
using CanRoute = Route<CanFunction>;
using EqRoute = Route<EqFunction>;

struct FamilyTable {
    std::span<const CanRoute> add, sub, mult, div, nod, mod, sqrt, ls, mr;
    std::span<const EqRoute> eq;
    // The power of algebra terms, one function for all families.
    CanFunction pow;
};

// The table the exports route through.
const FamilyTable& family_table();

// Operand tests. A family's mark is named by its member of BuiltinMarks.
using FamilyMark = Handle<mark> BuiltinMarks::*;

inline bool carries(const TermStore& ts, const Handle<node>& t, FamilyMark m) {
    return t && t->mark() == ts.mk.*m;
}
// Either operand carries one of the marks.
template <FamilyMark... Marks>
bool either(const Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    return ((carries(in, a, Marks) || carries(in, b, Marks)) || ...);
}
template <FamilyMark Mark>
bool both(const Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    return carries(in, a, Mark) && carries(in, b, Mark);
}
// Operand 0 carries the mark (the square root has no operand 1).
template <FamilyMark Mark>
bool first(const Interpreter& in, const Handle<node>& a, const Handle<node>&) {
    return carries(in, a, Mark);
}
// Both operands are intervals, finite sets or unions.
bool both_set_like(const Interpreter& in, const Handle<node>& a, const Handle<node>& b);
// An Append divisor of an Append sum or a number: the quotient is a fraction of polynomials.
bool polynomial_over_append(const Interpreter& in, const Handle<node>& a, const Handle<node>& b);
// Both operands Append sums, or one an Append sum and the other a number.
bool append_with_append_or_number(const Interpreter& in, const Handle<node>& a, const Handle<node>& b);
// One operand a DEGREE power and the other a number.
bool degree_with_number(const Interpreter& in, const Handle<node>& a, const Handle<node>& b);

// The route of the first test that holds; null when none does.
template <class Function>
const Route<Function>* choose_route(std::span<const Route<Function>> routes, const Interpreter& in,
                                    const Handle<node>& a, const Handle<node>& b) {
    for (const Route<Function>& r : routes)
        if (r.applies(in, a, b)) return &r;
    return nullptr;
}

// The operations over an explicit table, so the routing can be tried with other functions.
enum class AlgebraOp { kAdd, kSub, kMult, kDiv, kNod, kMod, kSqrt, kLs, kMr };
int route_operation(const FamilyTable& table, AlgebraOp op, Handle<Interpreter>* interp, Handle<node>* term);
int route_equality(const FamilyTable& table, Interpreter& in, const Handle<node>& a, const Handle<node>& b);

}  // namespace ovr
