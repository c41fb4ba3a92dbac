// The canonical forms of the operations on numbers. Each computes integers and floats itself and hands
// rationals, complex numbers, radicals and algebra terms on; the first rule that applies ends it.
#include <algorithm>

#include "comparisons.h"
#include "dispatch.h"
#include "kernel.h"
#include "number_terms.h"
#include "ovralg.h"
#include "powers.h"
#include "rationals.h"
#include "step_mode.h"

namespace ovr {
namespace {

bool read_operands(Interpreter& in, const Handle<node>& t, const char* function, Handle<node>& a,
                   Handle<node>& b) {
    a = operand(t, 0);
    b = operand(t, 1);
    if (a && b) return true;
    report(in, kMessage, "\n %s with invalid arguments", function);
    return false;
}

// What real_arith answers for a pair that is not two INTEGERs or FLOATs.
constexpr int kNotReal = -2;

// a op b of two INTEGERs (codes 1 to 3) or of INTEGERs and FLOATs (codes 1 to 4), written into t: the
// canonical answer (0 for a float result out of range), or kNotReal for any other pair.
int real_arith(Interpreter& in, Handle<node>& t, const Handle<node>& a, const Handle<node>& b, OpCode code,
               const char* function) {
    if (in.is_int(a) && in.is_int(b)) {
        assign_int_arith(in, t, a, b, code);
        return 1;
    }
    if (!is_int_or_float(in, a) || !is_int_or_float(in, b)) return kNotReal;
    FloatOperands operands = read_float_operands(in, a, b);
    return assign_float_result(in, t, float_arith(in, operands.x, operands.y, code), function);
}

// In order-only mode a division is a counted step when it divides by 1 or cancels a common factor; a
// quotient already in lowest terms is free.
bool counted_division(Interpreter& in, const Handle<node>& t, const Handle<node>& b) {
    if (value_eq(in, b, in.one_node) == 1) return true;
    Handle<node> common = in.copy_term(t);
    call_can(in, nod_can, common);
    return value_eq(in, common, in.one_node) != 1;
}

bool has_no_atom(const TermStore& ts, const Handle<node>& t) {
    if (ts.is_atom(t)) return false;
    if (!t || t->aryty() == 0) return true;
    for (int i = 0; i < t->aryty(); ++i)
        if (!has_no_atom(ts, t->arg(i))) return false;
    return true;
}

// The common divisor of RAD(p, q, r) and the INTEGER n: that of p, q and n; 1 when one of them cannot be
// computed. The radicand plays no part.
Handle<node> radical_gcd(Interpreter& in, const Handle<node>& rad, const Handle<node>& n) {
    auto computed = [&in](const Handle<node>& g) {
        return !(g->mark() == in.mk.APPLMRK) && !in.equal_leaf(g, in.one_node);
    };
    Handle<node> g1 = apply_op(in, nod_can, in.copy_term(rad->arg(0)), in.copy_term(n));
    if (!computed(g1)) return in.copy_value(in.one_node);
    Handle<node> g2 = apply_op(in, nod_can, in.copy_term(rad->arg(1)), in.copy_term(n));
    if (!computed(g2)) return in.copy_value(in.one_node);
    Handle<node> g = apply_op(in, nod_can, g1, g2);
    return g->mark() == in.mk.APPLMRK ? in.copy_value(in.one_node) : g;
}

}  // namespace

extern "C" int add_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a, b;
    if (!read_operands(in, t, "add_can", a, b)) return 0;
    if (!step_allowed(in, a, b)) return 1;
    // In order-only mode 0 + x stays for the rule module to show.
    if (int_is(in, a, 0) || int_is(in, b, 0)) {
        if (!in.use_only_order()) in.assign(t, int_is(in, a, 0) ? b : a);
        return 1;
    }
    if (int r = real_arith(in, t, a, b, kAdd, "add_can"); r != kNotReal) return r;
    return mixed_rat_op(in, t, a, b, kAdd);
}

extern "C" int sub_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a, b;
    if (!read_operands(in, t, "sub_can", a, b)) return 0;
    if (!step_allowed(in, a, b)) return 1;
    if (int_is(in, b, 0)) {
        in.assign(t, a);
        return 1;
    }
    if (int r = real_arith(in, t, a, b, kSub, "sub_can"); r != kNotReal) return r;
    return mixed_rat_op(in, t, a, b, kSub);
}

extern "C" int mult_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a, b;
    if (!read_operands(in, t, "mult_can", a, b)) return 0;
    if (!step_allowed(in, a, b)) return 1;
    if (int_is(in, a, 1) || int_is(in, b, 1)) {
        if (!in.use_only_order()) in.assign(t, int_is(in, a, 1) ? b : a);
        return 1;
    }
    if (int_is(in, a, 0) || int_is(in, b, 0)) {
        in.assign(t, in.make_int(0));
        return 1;
    }
    if (int r = real_arith(in, t, a, b, kMult, "mult_can"); r != kNotReal) return r;
    return mixed_rat_op(in, t, a, b, kMult);
}

extern "C" int div_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a, b;
    if (!read_operands(in, t, "div_can", a, b)) return 0;
    if (int_is(in, b, 0)) throw_division_by_zero();
    if (int_is(in, a, 0)) {
        in.assign(t, a);
        return 1;
    }
    if (in.use_only_order() && in.is_number(a) && in.is_number(b) && counted_division(in, t, b) &&
        !take_step(in))
        return 1;
    if (int_is(in, b, 1)) {
        in.assign(t, a);
        return 1;
    }
    if (in.is_int(a) && in.is_int(b)) {
        in.assign(t, rational_result(in, make_rat(in, a, b)));
        return 1;
    }
    if (int r = real_arith(in, t, a, b, kDiv, "div_can"); r != kNotReal) return r;
    return mixed_rat_op(in, t, a, b, kDiv);
}

extern "C" int mod_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a, b;
    if (!read_operands(in, t, "mod_can", a, b)) return 0;
    // A remainder divides: by 0 it is undefined, as the quotient is.
    if (int_is(in, b, 0)) throw_division_by_zero();
    if (in.is_int(a) && in.is_int(b)) {
        assign_int_mod(in, t, a, b);
        return 1;
    }
    if (mpq_class x, y; rational_value(in, a, x) && rational_value(in, b, y)) {
        in.assign(t, rational_result(in, make_rat_node(in, rat_mod(x, y))));
        return 1;
    }
    return algebras_mod(interp, term);
}

extern "C" int pow_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a, b;
    if (!read_operands(in, t, "pow_can", a, b)) return 0;
    if (!step_allowed(in, a, b)) return 1;
    if (in.is_int(a) && in.is_int(b)) return assign_int_power(in, t, a, b);
    if ((in.is_float(b) && in.is_number(a)) || (in.is_float(a) && in.is_int(b))) {
        if (mpf_class x(0, float_bits(in)); term_to_mpf(in, a, x))
            return assign_float_power(in, t, x, float_value(in, b));
    }
    return rat_pow(in, t);
}

extern "C" int nod_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (in.is_int(a) && in.is_int(b)) return gcd_can(interp, term);
    if (mpq_class x, y; rational_value(in, a, x) && rational_value(in, b, y)) {
        in.assign(t, rational_result(in, make_rat_node(in, rat_gcd(x, y))));
        return 1;
    }
    if (is_rad(in, a) && in.is_int(b)) {
        in.assign(t, radical_gcd(in, a, b));
        return 1;
    }
    if (in.is_int(a) && is_rad(in, b)) {
        in.assign(t, radical_gcd(in, b, a));
        return 1;
    }
    return algebras_nod(interp, term);
}

extern "C" int abs_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a = operand(t, 0);
    if (!a) {
        report(in, kMessage, "\n abs_can with invalid arguments");
        return 0;
    }
    // |(|x|)| is |x|, brought into its own canonical form.
    Handle<mark> abs_mark = in.find_mark("ABS");
    if (abs_mark && a->mark() == abs_mark) {
        if (in.can_driver) in.can_driver(interp, &a);
        in.assign(t, a);
        return 1;
    }
    std::optional<bool> known = known_negative(in, a);
    if (!known) {
        if (!has_no_atom(in, a)) return 1;
        Handle<node> negative = in.make_node(in.mk.ARRAYMRK, {in.copy_term(a), in.zero_node});
        if (call_can(in, ls_can, negative) != 1) return 1;
        known = value_eq(in, negative, in.one_node) == 1;
    }
    if (!*known) {
        in.assign(t, a);
        return 1;
    }
    // In order-only mode the product may wait for its step; the term then stays as it is.
    Handle<node> product = in.make_node(in.mk.ARRAYMRK, {in.make_int(-1), a});
    if (call_can(in, mult_can, product) != 0 && !(product->mark() == in.mk.ARRAYMRK)) in.assign(t, product);
    return 1;
}

extern "C" int sqrt_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a = operand(t, 0);
    if (a && in.equal_leaf(a, in.zero_node)) {
        in.assign(t, a);
        return 1;
    }
    if (in.is_number(a)) return rad_sqrt(interp, term);
    return algebras_sqrt(interp, term);
}

}  // namespace ovr
