// The operation exports of the algebraic forms, routed through the family table.
#include "family_table.h"
#include "line_sets.h"

namespace ovr {

bool both_set_like(const Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    return is_set_like(in, a) && is_set_like(in, b);
}

bool polynomial_over_append(const Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    // The divisor b is tested first because it must be the Append sum. For 3 over an Append sum
    // the test holds; for an Append sum over 3 it does not, nor for a Component over an Append
    // sum.
    return carries(in, b, &BuiltinMarks::Append) &&
           (carries(in, a, &BuiltinMarks::Append) || in.is_number(a));
}

bool append_with_append_or_number(const Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    bool a_append = carries(in, a, &BuiltinMarks::Append), b_append = carries(in, b, &BuiltinMarks::Append);
    // The number may stand on either side, but at least one operand must be an Append sum: two
    // plain numbers fail.
    return (a_append && (b_append || in.is_number(b))) || (b_append && in.is_number(a));
}

bool degree_with_number(const Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    return (carries(in, a, &BuiltinMarks::DEGREE) && in.is_number(b)) ||
           (carries(in, b, &BuiltinMarks::DEGREE) && in.is_number(a));
}

int route_operation(const FamilyTable& table, AlgebraOp op, Handle<Interpreter>* interp, Handle<node>* term) {
    // The row is picked by the enumerator's value, so this list must keep the order of AlgebraOp:
    // kNod is 4 and picks table.nod. A new operation needs its place in both.
    const std::span<const CanRoute> rows[] = {table.add, table.sub,  table.mult, table.div, table.nod,
                                              table.mod, table.sqrt, table.ls,   table.mr};
    const Handle<node>& t = *term;
    // A square root has no second operand, so b stays null. The tests built on carries take a null
    // handle as carrying no mark.
    Handle<node> a = operand(t, 0), b = op == AlgebraOp::kSqrt ? Handle<node>() : operand(t, 1);
    // Only one route is called. If its function answers 0, that 0 is returned and later rows are
    // not tried, so a row placed too early hides those behind it.
    const CanRoute* r = choose_route(rows[static_cast<int>(op)], **interp, a, b);
    return r ? r->fn(interp, term) : 0;
}

int route_equality(const FamilyTable& table, Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    const EqRoute* r = choose_route(table.eq, in, a, b);
    // A route's answer is final, -1 included: the structural comparison below serves only pairs
    // that no route accepts.
    if (r) return r->fn(in, a, b);
    // Terms of no family are equal when they are built alike.
    return in.equal_terms(a, b);
}

int algebras_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    return route_equality(family_table(), in, a, b);
}

namespace {

int route(AlgebraOp op, Handle<Interpreter>* interp, Handle<node>* term) {
    return route_operation(family_table(), op, interp, term);
}

// An ordering that holds for equal operands: the term becomes 1; otherwise the strict comparison decides.
int or_equal(Handle<Interpreter>* interp, Handle<node>* term, AlgebraOp strict) {
    Interpreter& in = **interp;
    // Only a definite 1 counts as equal. Both 0 and -1 (not comparable) go on to the strict
    // ordering, so a pair that equality cannot compare is not reported as holding.
    if (algebras_eq(in, operand(*term, 0), operand(*term, 1)) == 1) {
        in.assign(*term, in.make_int(1));
        return 1;
    }
    // The comparison above leaves both operands as they were, so the strict route still sees the
    // original term.
    return route(strict, interp, term);
}

}  // namespace

extern "C" int algebras_add(Handle<Interpreter>* interp, Handle<node>* term) {
    return route(AlgebraOp::kAdd, interp, term);
}
extern "C" int algebras_sub(Handle<Interpreter>* interp, Handle<node>* term) {
    return route(AlgebraOp::kSub, interp, term);
}
extern "C" int algebras_mult(Handle<Interpreter>* interp, Handle<node>* term) {
    return route(AlgebraOp::kMult, interp, term);
}
extern "C" int algebras_div(Handle<Interpreter>* interp, Handle<node>* term) {
    return route(AlgebraOp::kDiv, interp, term);
}
extern "C" int algebras_nod(Handle<Interpreter>* interp, Handle<node>* term) {
    return route(AlgebraOp::kNod, interp, term);
}
extern "C" int algebras_mod(Handle<Interpreter>* interp, Handle<node>* term) {
    return route(AlgebraOp::kMod, interp, term);
}
extern "C" int algebras_sqrt(Handle<Interpreter>* interp, Handle<node>* term) {
    return route(AlgebraOp::kSqrt, interp, term);
}
extern "C" int algebras_ls(Handle<Interpreter>* interp, Handle<node>* term) {
    return route(AlgebraOp::kLs, interp, term);
}
extern "C" int algebras_mr(Handle<Interpreter>* interp, Handle<node>* term) {
    return route(AlgebraOp::kMr, interp, term);
}
extern "C" int algebras_le(Handle<Interpreter>* interp, Handle<node>* term) {
    return or_equal(interp, term, AlgebraOp::kLs);
}
extern "C" int algebras_me(Handle<Interpreter>* interp, Handle<node>* term) {
    return or_equal(interp, term, AlgebraOp::kMr);
}
extern "C" int algebras_pow(Handle<Interpreter>* interp, Handle<node>* term) {
    // Powers skip the operand tests: one function receives every power term, and its answer is
    // returned as it is.
    return family_table().pow(interp, term);
}

}  // namespace ovr
