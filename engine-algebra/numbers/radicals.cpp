#include "radicals.h"

#include <gmpxx.h>

#include "comparisons.h"
#include "complex.h"
#include "dispatch.h"
#include "kernel.h"
#include "number_terms.h"
#include "ovralg.h"
#include "rationals.h"
#include "roots_divisors.h"

namespace ovr {
namespace {

// The parts of a radical are mostly 0 and 1, as in the 0 + q·√c of a root: an operation with such an
// operand answers as its canonical form would, a copy of the other operand's top node or a new 0, without
// a term to apply it to. Order-only mode counts such steps and leaves them to the canonical forms.
bool trivial_operands(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    return a && b && !in.use_only_order();
}

Handle<node> add(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (trivial_operands(in, a, b)) {
        if (int_is(in, a, 0)) return in.copy_value(b);
        if (int_is(in, b, 0)) return in.copy_value(a);
    }
    return apply_op(in, add_can, a, b);
}
Handle<node> sub(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (trivial_operands(in, a, b) && int_is(in, b, 0)) return in.copy_value(a);
    return apply_op(in, sub_can, a, b);
}
Handle<node> mult(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (trivial_operands(in, a, b)) {
        if (int_is(in, a, 1)) return in.copy_value(b);
        if (int_is(in, b, 1)) return in.copy_value(a);
        if (int_is(in, a, 0) || int_is(in, b, 0)) return in.make_int(0);
    }
    return apply_op(in, mult_can, a, b);
}
Handle<node> div(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (trivial_operands(in, a, b) && !int_is(in, b, 0)) {
        if (int_is(in, a, 0) || int_is(in, b, 1)) return in.copy_value(a);
    }
    return apply_op(in, div_can, a, b);
}

// The canonical function of one of the four basic operations.
CanFunction can_of(OpCode code) {
    switch (code) {
        case kAdd:
            return add_can;
        case kSub:
            return sub_can;
        case kMult:
            return mult_can;
        default:
            return div_can;
    }
}

// A new RAD(a, b, c). Its parts are new terms or shared ones that nothing rewrites in place.
Handle<node> rad(Interpreter& in, const Handle<node>& a, const Handle<node>& b, const Handle<node>& c) {
    return in.make_node(in.mk.RAD, {a, b, c});
}

bool is_real(Interpreter& in, const Handle<node>& x) { return in.is_number(x) && !is_complex(in, x); }

// √x through rad_sqrt on a new term; that term as rad_sqrt left it (no number when it refused).
Handle<node> root_of(Interpreter& in, const Handle<node>& x) {
    Handle<node> t = in.make_node(in.mk.APPLMRK, {x});
    call_can(in, rad_sqrt, t);
    return t;
}

// 1 when x < 0, 0 when not, -1 when the comparison cannot decide.
int negative(Interpreter& in, const Handle<node>& x) {
    if (std::optional<bool> known = known_negative(in, x)) return *known;
    Handle<node> test = in.make_node(in.mk.APPLMRK, {in.copy_term(x), in.zero_node});
    if (call_can(in, ls_can, test) == 0) return -1;
    return value_eq(in, test, in.one_node) == 1 ? 1 : 0;
}

// The radicand's value for ordering the parts of a sum; 0 for a radicand without one.
mpf_class radicand_value(Interpreter& in, const Handle<node>& x) {
    mpf_class v(0, float_bits(in));
    term_to_mpf(in, x->arg(2), v);
    return v;
}

// The order of the radicands of two radicals by their values: below 0 when a's is the smaller. Two small
// INTEGERs, as radicands mostly are, are compared as they are: their floats hold them exactly.
int radicand_order(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    const Handle<node>& x = a->arg(2);
    const Handle<node>& y = b->arg(2);
    if (in.is_small_int(x) && in.is_small_int(y)) {
        long u = small_int_value(x), v = small_int_value(y);
        return (u > v) - (u < v);
    }
    return cmp(radicand_value(in, a), radicand_value(in, b));
}

// x = RAD(p, q, c) with a real n: code 1 p + n, 2 p - n, 3 p·n and q·n, 4 p/n and q/n.
Handle<node> rad_num_op(Interpreter& in, const Handle<node>& x, const Handle<node>& n, OpCode code) {
    Handle<node> p = x->arg(0), q = x->arg(1), c = x->arg(2);
    switch (code) {
        case kAdd:
            return rad(in, add(in, p, n), q, c);
        case kSub:
            return rad(in, sub(in, p, n), q, c);
        case kMult:
            return rad(in, mult(in, p, n), mult(in, q, n), c);
        default:
            return rad(in, div(in, p, n), div(in, q, n), c);
    }
}

// A radical and a FLOAT (either order): the radical's float value takes its place, as a float makes the
// result approximate anyway. Empty for another pair or a radical without a float value.
Handle<node> with_float(Interpreter& in, const Handle<node>& a, const Handle<node>& b, OpCode code) {
    bool rad_first = is_rad(in, a) && in.is_float(b);
    if (!rad_first && !(in.is_float(a) && is_rad(in, b))) return Handle<node>();
    mpf_class v(0, float_bits(in));
    if (!term_to_mpf(in, rad_first ? a : b, v)) return Handle<node>();
    Handle<node> value = float_to_number(in, v);
    return apply_op(in, can_of(code), rad_first ? value : a, rad_first ? b : value);
}

Handle<node> rad_add(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (is_rad(in, a) && is_rad(in, b)) {
        // The larger radicand stays outermost; equal ones gather their coefficients.
        int order = radicand_order(in, a, b);
        if (order < 0) return rad(in, add(in, a, b->arg(0)), b->arg(1), b->arg(2));
        if (order > 0) return rad(in, add(in, b, a->arg(0)), a->arg(1), a->arg(2));
        Handle<node> sum = rad(in, add(in, a->arg(0), b->arg(0)), add(in, a->arg(1), b->arg(1)), a->arg(2));
        call_can(in, rad_can, sum);
        return sum;
    }
    if (Handle<node> r = with_float(in, a, b, kAdd)) return r;
    if (is_rad(in, a) && is_real(in, b)) return rad_num_op(in, a, b, kAdd);
    if (is_real(in, a) && is_rad(in, b)) return rad_num_op(in, b, a, kAdd);
    return Handle<node>();
}

Handle<node> rad_sub(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    Handle<node> minus_one = in.make_int(-1);
    if (is_rad(in, a) && is_rad(in, b)) return rad_add(in, a, rad_num_op(in, b, minus_one, kMult));
    if (Handle<node> r = with_float(in, a, b, kSub)) return r;
    if (is_rad(in, a) && is_real(in, b)) return rad_num_op(in, a, b, kSub);
    // n - (p + q·√c) = (n - p) - q·√c.
    if (is_real(in, a) && is_rad(in, b)) return rad_num_op(in, rad_num_op(in, b, a, kSub), minus_one, kMult);
    return Handle<node>();
}

Handle<node> rad_mult(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (is_rad(in, a) && is_rad(in, b)) {
        // (p1 + q1·√c1)(p2 + q2·√c2) = p1·p2 + p1·q2·√c2 + p2·q1·√c1 + q1·q2·√(c1·c2).
        Handle<node> p1 = a->arg(0), q1 = a->arg(1), c1 = a->arg(2);
        Handle<node> p2 = b->arg(0), q2 = b->arg(1), c2 = b->arg(2);
        Handle<node> whole = mult(in, p1, p2);
        Handle<node> first = mult(in, p1, rad(in, in.make_int(0), q2, c2));
        Handle<node> second = mult(in, p2, rad(in, in.make_int(0), q1, c1));
        Handle<node> cross = mult(in, mult(in, q1, q2), root_of(in, mult(in, c1, c2)));
        return add(in, add(in, add(in, whole, first), second), cross);
    }
    if (Handle<node> r = with_float(in, a, b, kMult)) return r;
    if (is_rad(in, a) && is_real(in, b)) return rad_num_op(in, a, b, kMult);
    if (is_real(in, a) && is_rad(in, b)) return rad_num_op(in, b, a, kMult);
    return Handle<node>();
}

Handle<node> rad_div(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (Handle<node> r = with_float(in, a, b, kDiv)) return r;
    if (is_real(in, a) && is_rad(in, b)) {
        // The conjugate p - q·√c takes the radical out of the denominator: p·p - q·q·c.
        Handle<node> conjugate = rad(in, b->arg(0), mult(in, in.make_int(-1), b->arg(1)), b->arg(2));
        Handle<node> numerator = mult(in, a, conjugate), denominator = mult(in, b, conjugate);
        if (value_eq(in, denominator, in.zero_node) == 1) throw_division_by_zero();
        return div(in, numerator, denominator);
    }
    if (is_rad(in, a) && is_real(in, b)) return rad_num_op(in, a, b, kDiv);
    return Handle<node>();
}

// a^(p//2) of an exact a >= 0 with USERAT on, as a power of the exact root: (1//4)^(1//2) is 1//2 and
// 12^(1//2) is RAD(0, 2, 3), where floats would give 0.5 and 3.4641. Empty for other powers and for a
// radical root raised to another p, which has no exact form here.
Handle<node> exact_root(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    mpq_class base;
    if (!in.userat() || !is_rat(in, b) || !int_is(in, b->arg(1), 2) || !rational_value(in, a, base) ||
        sgn(base) < 0)
        return Handle<node>();
    Handle<node> root = root_of(in, a), p = b->arg(0);
    if (!is_rad(in, root)) return apply_op(in, pow_can, root, p);
    if (int_is(in, p, 1)) return root;
    if (int_is(in, p, -1)) return div(in, in.make_int(1), root);
    return Handle<node>();
}

int rad_pow(Interpreter& in, Handle<node>& t) {
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (!is_rad(in, b) && !is_rat(in, b)) return number_arith(in, t, kPow);
    if (a && (a->mark() == in.mk.Factor || a->mark() == in.mk.DEGREE)) {
        Handle<Interpreter> self = in.self_handle();
        return algebras_pow(&self, &t);
    }
    if (Handle<node> root = exact_root(in, a, b)) {
        in.assign(t, root);
        return 1;
    }
    mpf_class e(0, float_bits(in));
    if (!term_to_mpf(in, b, e)) return number_arith(in, t, kPow);
    Handle<node> power = apply_op(in, pow_can, a, float_to_number(in, e));
    // A power without a real value (a negative base) is left to the forms that know complex roots.
    if (!in.is_number(power)) return 0;
    in.assign(t, power);
    return 1;
}

int complex_sqrt_failed(Interpreter& in, int step) {
    report(in, kMessage, "\n complex_sqrt with invalid arguments(%d)", step);
    return 0;
}

}  // namespace

int rad_arith(Interpreter& in, Handle<node>& t, OpCode code) {
    // Nested radicals multiply their work level by level: each level polls the time limit.
    poll_time_limit(in);
    if (code == kPow) return rad_pow(in, t);
    Handle<node> a = operand(t, 0), b = operand(t, 1), r;
    switch (code) {
        case kAdd:
            r = rad_add(in, a, b);
            break;
        case kSub:
            r = rad_sub(in, a, b);
            break;
        case kMult:
            r = rad_mult(in, a, b);
            break;
        default:
            r = rad_div(in, a, b);
            break;
    }
    if (!r) return number_arith(in, t, code);
    in.assign(t, r);
    return 1;
}

int complex_sqrt(Interpreter& in, Handle<node>& t) {
    Handle<node> x = operand(t, 0);
    // A radicand that is no number at all is an algebra term: its families take the root.
    if (!in.is_number(x)) return call_can(in, algebras_sqrt, t);
    if (!is_complex(in, x)) {
        Handle<node> root = root_of(in, mult(in, in.make_int(-1), x));
        if (!in.is_number(root)) return complex_sqrt_failed(in, 0);
        in.assign(t, set_complex(in, in.make_int(0), root));
        return 1;
    }
    Handle<node> u = x->arg(0), v = x->arg(1), two = in.make_int(2);
    Handle<node> modulus = root_of(in, add(in, mult(in, u, u), mult(in, v, v)));
    if (!in.is_number(modulus)) return complex_sqrt_failed(in, 1);
    Handle<node> re = root_of(in, div(in, add(in, modulus, u), two));
    if (!in.is_number(re)) return complex_sqrt_failed(in, 2);
    Handle<node> im = root_of(in, div(in, sub(in, modulus, u), two));
    if (!in.is_number(im)) return complex_sqrt_failed(in, 3);
    int v_negative = negative(in, v);
    if (v_negative < 0) return complex_sqrt_failed(in, 4);
    if (v_negative) im = mult(in, in.make_int(-1), im);
    if (!in.is_number(im)) return complex_sqrt_failed(in, 5);
    in.assign(t, set_complex(in, re, im));
    return 1;
}

extern "C" int rad_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    poll_time_limit(in);
    if (!is_rad(in, t) || t->aryty() != 3) {
        report(in, kMessage, "\n rad_can with invalid arguments");
        return 0;
    }
    Handle<node> a = t->arg(0), b = t->arg(1), c = t->arg(2);
    if (in.userat()) {
        if (int_is(in, b, 0)) {
            in.assign(t, a);
        } else if (int_is(in, c, 1)) {
            in.assign(t, add(in, a, b));
        }
        return 1;
    }
    Handle<node> root = in.make_node(in.mk.APPLMRK, {c});
    call_can(in, sqrt_can, root);
    in.assign(t, add(in, a, mult(in, b, root)));
    return 1;
}

extern "C" int rad_sqrt(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    poll_time_limit(in);
    if (in.use_only_order()) return 1;
    Handle<node> x = operand(t, 0);
    if (!in.is_number(x)) return 0;
    // A COMPLEX has no sign; it is rooted as a complex number.
    if (is_complex(in, x)) return complex_sqrt(in, t);
    int x_negative = negative(in, x);
    if (x_negative < 0) return 0;
    if (x_negative) return complex_sqrt(in, t);
    if (is_rat(in, x)) {
        in.assign(t, div(in, root_of(in, x->arg(0)), root_of(in, x->arg(1))));
        return 1;
    }
    if (in.is_int(x) && in.userat()) {
        Handle<node> whole, rest;
        // Zero has no square split, and is its own root.
        if (!split_square_int(in, x, whole, rest))
            in.assign(t, x);
        else
            in.assign(t, int_is(in, rest, 1) ? whole : rad(in, in.make_int(0), whole, rest));
        return 1;
    }
    if (is_int_or_float(in, x)) {
        // Rooted in place in the cell of the FLOAT it becomes.
        Handle<FloatCell> root = new_float_cell(in, float_bits(in));
        read_float_value(in, x, root->value);
        mpf_sqrt(root->value.get_mpf_t(), root->value.get_mpf_t());
        assign_float_cell(in, t, std::move(root));
        return 1;
    }
    // What is left is a radical: its root is the nested radical 0 + 1·√x.
    in.assign(t, rad(in, in.make_int(0), in.make_int(1), in.copy_term(x)));
    return 1;
}

}  // namespace ovr
