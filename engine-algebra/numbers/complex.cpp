#include "complex.h"

#include "dispatch.h"
#include "number_terms.h"
#include "ovralg.h"

namespace ovr {
namespace {

// The complex number of two computed parts; empty when a part is still an operation, as when order-only
// mode makes a step wait.
Handle<node> complex_result(Interpreter& in, const Handle<node>& re, const Handle<node>& im) {
    return in.is_number(re) && in.is_number(im) ? set_complex(in, re, im) : Handle<node>();
}

// x op y of two COMPLEX terms for codes 1 to 4, every step through the numeric canonical forms; an empty
// handle for another code or when a part could not be computed.
Handle<node> complex_arith(Interpreter& in, const Handle<node>& x, const Handle<node>& y, OpCode code) {
    Handle<node> x0 = x->arg(0), x1 = x->arg(1), y0 = y->arg(0), y1 = y->arg(1);
    auto add = [&in](const Handle<node>& a, const Handle<node>& b) { return apply_op(in, add_can, a, b); };
    auto sub = [&in](const Handle<node>& a, const Handle<node>& b) { return apply_op(in, sub_can, a, b); };
    auto mult = [&in](const Handle<node>& a, const Handle<node>& b) { return apply_op(in, mult_can, a, b); };
    auto div = [&in](const Handle<node>& a, const Handle<node>& b) { return apply_op(in, div_can, a, b); };
    Handle<node> re, im;
    // Every step is its own statement: in order-only mode the order of the steps decides which one runs.
    switch (code) {
        case kAdd:
            re = add(x0, y0);
            im = add(x1, y1);
            break;
        case kSub:
            re = sub(x0, y0);
            im = sub(x1, y1);
            break;
        case kMult: {
            Handle<node> p = mult(x0, y0), q = mult(x1, y1);
            re = sub(p, q);
            p = mult(x0, y1);
            q = mult(x1, y0);
            im = add(p, q);
            break;
        }
        case kDiv: {
            Handle<node> p = mult(y0, y0), q = mult(y1, y1);
            Handle<node> d = add(p, q);
            p = mult(x0, y0);
            q = mult(x1, y1);
            re = div(add(p, q), d);
            p = mult(x1, y0);
            q = mult(x0, y1);
            im = div(sub(p, q), d);
            break;
        }
        default:
            return {};
    }
    return complex_result(in, re, im);
}

}  // namespace

int number_arith(Interpreter& in, Handle<node>& t, OpCode code) {
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    bool a_complex = is_complex(in, a), b_complex = is_complex(in, b);
    Handle<node> r;
    if (a_complex && b_complex) {
        r = complex_arith(in, a, b, code);
    } else if (b_complex && in.is_number(a)) {
        r = complex_arith(in, in.make_node(in.mk.COMPLEX, {a, in.zero_node}), b, code);
    } else if (a_complex && in.is_number(b) && code == kDiv) {
        Handle<node> re = apply_op(in, div_can, a->arg(0), b);
        Handle<node> im = apply_op(in, div_can, a->arg(1), b);
        r = complex_result(in, re, im);
    } else if (a_complex && in.is_number(b)) {
        r = complex_arith(in, a, in.make_node(in.mk.COMPLEX, {b, in.zero_node}), code);
    } else {
        static const CanFunction algebras[] = {algebras_add, algebras_sub, algebras_mult, algebras_div,
                                               algebras_pow};
        if (code < kAdd || code > kPow) return 0;
        Handle<Interpreter> self = in.self_handle();
        return algebras[code - kAdd](&self, &t);
    }
    // A power of a complex number, or a part that could not be computed, leaves the term as it is.
    if (!r) return 0;
    in.assign(t, r);
    return 1;
}

}  // namespace ovr
