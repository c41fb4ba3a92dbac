// What every numeric canonical function shares: how it reads its operands, the operation codes, the
// code it throws for a division by zero, and the temporary operation terms it hands to its neighbours.
#pragma once

#include "interpreter.h"

namespace ovr {

// Thrown as a long, like kTimeOutCode; the host answers DIVISION_BY_ZERRO.
constexpr long kDivisionByZeroCode = 1;

enum OpCode { kAdd = 1, kSub = 2, kMult = 3, kDiv = 4, kPow = 5 };

[[noreturn]] inline void throw_division_by_zero() { throw kDivisionByZeroCode; }

// r := a op b for the GMP number classes (addition to division); division by zero throws code 1.
template <class Number>
void number_op(Number& r, const Number& a, const Number& b, OpCode code) {
    switch (code) {
        case kAdd:
            r = a + b;
            break;
        case kSub:
            r = a - b;
            break;
        case kMult:
            r = a * b;
            break;
        default:
            if (sgn(b) == 0) throw_division_by_zero();
            r = a / b;
    }
}

// Argument i of an operation term, whatever its mark; a term with fewer arguments yields its first, so a
// one-argument term yields its argument twice. A term without arguments has no operands: a leaf's
// payload is never taken for one.
inline Handle<node> operand(const Handle<node>& t, int i) {
    if (!t || t->aryty() <= 0) return {};
    return Handle<node>(t->arg(i < t->aryty() ? i : 0));
}

inline int call_can(Interpreter& in, CanFunction f, Handle<node>& t) {
    Handle<Interpreter> self = in.self_handle();
    return f(&self, &t);
}

// f applied to a new APPLMRK(a, b); the node as f left it.
inline Handle<node> apply_op(Interpreter& in, CanFunction f, const Handle<node>& a, const Handle<node>& b) {
    Handle<node> t = in.make_node(in.mk.APPLMRK, {a, b});
    call_can(in, f, t);
    return t;
}

}  // namespace ovr
