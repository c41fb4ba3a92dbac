/*
 * Arithmetic, comparison and conversion of monomials c $ m. An operation takes its operands from
 * the term, gives coefficients and power products separately to the canonical functions, puts the
 * parts together again and writes the result over the term. Sums of unlike monomials and products
 * of two monomials pass to the component family. The converters walk a whole term bottom-up; what
 * they take for a variable depends on factor_degree_flag in the interpreter's algebra state, which
 * factorext2int sets and factor_ext2int reads.
 */
#include "factor.h"

#include "algebra_state.h"
#include "form_terms.h"

namespace ovr {
namespace {

// The family's message for an operand it cannot take, before the function's name.
constexpr const char* kInvalid = "\n Invalid arguments in ";

const Handle<node>& coefficient_of(const Handle<node>& monomial) { return monomial->arg(0); }
const Handle<node>& product_of(const Handle<node>& monomial) { return monomial->arg(1); }

// The sum (kMarkAdd) or difference (kMarkSub) of two monomials: like terms combine, others make a sum.
int add_or_sub(Handle<Interpreter>* interp, Handle<node>* term, int code) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    bool add = code == kMarkAdd;
    if (!is_factor(in, a) || !is_factor(in, b))
        return invalid(in, kInvalid, add ? "factor_add" : "factor_sub");
    // Only equal power products may merge: 3 $ m + 2 $ m goes on to 5 $ m, while unlike ones
    // become a sum. An undecided equality counts as unlike.
    if (!same(in, product_of(a), product_of(b))) return add ? component_add(interp, term) : component_sub(interp, term);
    Handle<node> c = apply_op_mark(in, add ? add_can : sub_can, code, coefficient_of(a), coefficient_of(b));
    // make_factor drops the power product when the coefficients cancel, so 3 $ m - 3 $ m leaves
    // the INTEGER 0 instead of 0 $ m.
    in.assign(t, make_factor(in, c, product_of(a)));
    return 1;
}

// Takes two monomials, or a monomial and a number in either order; anything else, two numbers
// included, gets -1.
int compare(Handle<Interpreter>* interp, Handle<node>* term, Order order) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    bool more = order == Order::kMore;
    // A monomial ranks above every number.
    if (is_factor(in, a) && in.is_number(b)) {
        answer(in, t, more);
        return 1;
    }
    if (in.is_number(a) && is_factor(in, b)) {
        answer(in, t, !more);
        return 1;
    }
    if (!is_factor(in, a) || !is_factor(in, b))
        return invalid(in, kInvalid, more ? "factor_mr" : "factor_ls");
    // Both directions are asked, because a failed same_way may mean the opposite order or none.
    // For 2 $ m > 5 $ m neither holds on m, so 2 > 5 decides and the answer is 0.
    CanFunction same_way = more ? mr_can : ls_can, other_way = more ? ls_can : mr_can;
    // The power products decide; equal or incomparable ones leave it to the coefficients.
    if (holds(in, same_way, product_of(a), product_of(b))) {
        answer(in, t, true);
    } else if (holds(in, other_way, product_of(a), product_of(b))) {
        answer(in, t, false);
    } else {
        Handle<node> ca = value_in_order_mode(in, coefficient_of(a));
        Handle<node> cb = value_in_order_mode(in, coefficient_of(b));
        answer(in, t, holds(in, same_way, ca, cb));
    }
    return 1;
}

// c0 $ m0 with c0 equal to 1: the monomial a number times it becomes.
bool is_unit_monomial(Interpreter& in, const Handle<node>& t) {
    return is_factor(in, t) && is_one(in, coefficient_of(t));
}

// In order-only mode a coefficient may still be an expression, so a computed copy is tested and t
// keeps its form.
bool counts_as_number(Interpreter& in, const Handle<node>& t) {
    return in.is_number(t) || (in.use_only_order() && in.is_number(numeric_eval_copy(in, t)));
}

// A variable (or, while the term holds powers, a power of a variable) that becomes the monomial 1 $ x.
bool becomes_monomial(Interpreter& in, const Handle<node>& t, bool degree_flag) {
    // With the flag set a bare variable does not qualify, only a DEGREE node over an ATOM; powers
    // must therefore be in internal form before this conversion runs.
    return degree_flag ? is_degree(in, t) && in.is_atom(t->arg(0)) : t->aryty() == 0 && is_variable(in, t);
}

// Children come first, so a product finds its variables already converted and only has to pull in
// the number: 3 * x becomes 3 * (1 $ x) and then 3 $ x. Only a number on the left is absorbed; x *
// 3 stays a product.
void ext2int_node(Interpreter& in, const Handle<node>& t, bool degree_flag) {
    if (!t) return;
    if (is_factor(in, t)) {
        // A power product that would become a monomial is already in place: c $ (1 $ x) is c $ x.
        ext2int_node(in, coefficient_of(t), degree_flag);
        if (!becomes_monomial(in, product_of(t), degree_flag)) ext2int_node(in, product_of(t), degree_flag);
        if (is_factor(in, product_of(t))) t->arg(1) = product_of(product_of(t));
        return;
    }
    for (int i = 0; i < t->aryty(); ++i) ext2int_node(in, t->arg(i), degree_flag);
    if (has_op_mark(in, t, kMarkMult)) {
        const Handle<node>& x = t->arg(0);
        const Handle<node>& y = t->arg(1);
        if (has_op_mark(in, y, kMarkMult)) {
            // In 3 * (x * r) the number sits one level above the variable. It moves into the
            // leading monomial, and the product is rebuilt as (3 $ x) * r.
            if (is_unit_monomial(in, y->arg(0)) && counts_as_number(in, x)) {
                Handle<node> monomial = in.make_node(in.mk.Factor, {x, product_of(y->arg(0))});
                in.assign(t, in.make_node(get_op_mark(in, kMarkMult, true), {monomial, y->arg(1)}));
            }
        } else if (is_unit_monomial(in, y) && counts_as_number(in, x)) {
            in.assign(t, in.make_node(in.mk.Factor, {x, product_of(y)}));
        }
        return;
    }
    // A copy becomes the power product because t itself is overwritten here; t placed inside its
    // own replacement would contain itself.
    if (becomes_monomial(in, t, degree_flag)) in.assign(t, make_factor(in, in.make_int(1), in.copy_value(t)));
}

// Works from the leaves up: 0 $ m becomes 0, 1 $ m becomes m, and another c $ m keeps its
// arguments and only changes its mark. DEGREE nodes inside stay as they are.
void int2ext_node(Interpreter& in, const Handle<node>& t) {
    if (!t) return;
    for (int i = 0; i < t->aryty(); ++i) int2ext_node(in, t->arg(i));
    if (!is_factor(in, t)) return;
    if (in.equal_leaf(coefficient_of(t), in.zero_node))
        in.assign(t, in.make_int(0));
    else if (in.equal_leaf(coefficient_of(t), in.one_node))
        in.assign(t, product_of(t));
    else
        t->set_mark(external_mark(in, "mrkMult", "Mult"));
}

}  // namespace

// Restores the form's rules on a monomial built without make_factor, testing by value and zero
// before one. A monomial that already obeys them is left alone and still answers 1.
extern "C" int factor_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    if (!is_factor(in, t)) return invalid(in, kInvalid, "factor_can");
    if (is_zero(in, coefficient_of(t)) || is_zero(in, product_of(t)))
        answer(in, t, false);
    else if (is_one(in, product_of(t)))
        in.assign(t, coefficient_of(t));
    return 1;
}

extern "C" int factor_add(Handle<Interpreter>* interp, Handle<node>* term) { return add_or_sub(interp, term, kMarkAdd); }
extern "C" int factor_sub(Handle<Interpreter>* interp, Handle<node>* term) { return add_or_sub(interp, term, kMarkSub); }

// With a number the order of the operands does not matter, so the swap leaves one case: 2 * (3 $
// m) is 6 $ m. A number on both sides is refused with -1.
extern "C" int factor_mult(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (is_factor(in, a) && is_factor(in, b)) return component_mult(interp, term);
    if (is_factor(in, b) && in.is_number(a)) std::swap(a, b);
    if (!is_factor(in, a) || !in.is_number(b)) return invalid(in, kInvalid, "factor_mult");
    Handle<node> c = apply_op_mark(in, mult_can, kMarkMult, coefficient_of(a), b);
    in.assign(t, make_factor(in, c, product_of(a)));
    return 1;
}

// Divides part by part: 6 $ x ^^ 3 over 2 $ x ^^ 1 gives 3 $ x ^^ 2. When the power products
// cancel to the INTEGER 1 the bare coefficient remains. A number over a monomial is refused with
// -1.
extern "C" int factor_div(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (is_factor(in, a) && in.is_number(b)) {
        Handle<node> c = apply_op_mark(in, div_can, kMarkDiv, coefficient_of(a), b);
        in.assign(t, make_factor(in, c, product_of(a)));
        return 1;
    }
    if (is_factor(in, a) && is_factor(in, b)) {
        Handle<node> c = apply_like(in, div_can, t, coefficient_of(a), coefficient_of(b));
        Handle<node> m = apply_like(in, div_can, t, product_of(a), product_of(b));
        in.assign(t, make_factor(in, c, m));
        return 1;
    }
    return invalid(in, kInvalid, "factor_div");
}

// Raises both parts to n, so 3 $ x ^^ 2 to the power 2 is 9 $ x ^^ 4. A base that is no monomial
// answers 0 after the message, not -1.
extern "C" int factor_pow(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), n = operand(t, 1);
    if (!is_factor(in, a)) {
        report(in, kMessage, "Invalid argument in factor_pow");
        return 0;
    }
    Handle<node> c = apply_like(in, pow_can, t, coefficient_of(a), n);
    Handle<node> m = apply_like(in, pow_can, t, product_of(a), n);
    Handle<node> r = in.make_node(in.mk.Factor, {c, m});
    // r was built without make_factor's simplification, so the driver, when one is set, works on
    // it first. It may rewrite r, hence the term is assigned only afterwards.
    if (in.can_driver) {
        Handle<Interpreter> self = in.self_handle();
        in.can_driver(&self, &r);
    }
    in.assign(t, r);
    return 1;
}

extern "C" int factor_sqrt(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0);
    if (!is_factor(in, a)) {
        report(in, kMessage, " \n Invalid arguments in factor_sqrt");
        return -1;
    }
    Handle<node> c = apply_like(in, sqrt_can, t, coefficient_of(a));
    Handle<node> m = apply_like(in, sqrt_can, t, product_of(a));
    in.assign(t, make_factor(in, c, m));
    return 1;
}

// Takes the gcd of each part: for 6 $ x ^^ 3 and 4 $ x ^^ 2 it is 2 $ x ^^ 2. Power products with
// gcd 1 leave only the numeric gcd.
extern "C" int factor_nod(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (is_factor(in, a) && is_factor(in, b)) {
        Handle<node> g = apply_like(in, nod_can, t, coefficient_of(a), coefficient_of(b));
        Handle<node> m = in.equal_leaf(product_of(a), product_of(b))
                             ? product_of(a)
                             : apply_like(in, nod_can, t, product_of(a), product_of(b));
        in.assign(t, make_factor(in, g, m));
        return 1;
    }
    // With a number only the coefficient has a common divisor.
    if (is_factor(in, b) && in.is_number(a)) std::swap(a, b);
    if (!is_factor(in, a) || !in.is_number(b)) return invalid(in, kInvalid, "factor_nod");
    in.assign(t, apply_like(in, nod_can, t, coefficient_of(a), b));
    return 1;
}

extern "C" int factor_mod(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (is_factor(in, a) && is_factor(in, b)) {
        bool unit_coefficients = is_one(in, coefficient_of(a)) && is_one(in, coefficient_of(b));
        // Unit coefficients leave r empty; the order of the test below keeps is_zero from being
        // asked about that empty handle.
        Handle<node> r;
        if (!unit_coefficients) r = apply_like(in, mod_can, t, coefficient_of(a), coefficient_of(b));
        // The coefficients divide: the power products leave the remainder.
        if (unit_coefficients || is_zero(in, r)) r = apply_like(in, mod_can, t, product_of(a), product_of(b));
        in.assign(t, r);
        return 1;
    }
    // Against a number only the coefficient is reduced: 7 $ m mod 2 is 1 $ m, and 6 $ m mod 2 is
    // the INTEGER 0.
    if (is_factor(in, a) && in.is_number(b)) {
        Handle<node> r = apply_like(in, mod_can, t, coefficient_of(a), b);
        in.assign(t, is_zero(in, r) ? in.make_int(0) : make_factor(in, r, product_of(a)));
        return 1;
    }
    if (in.is_number(a) && is_factor(in, b)) {
        in.assign(t, a);
        return 1;
    }
    return invalid(in, kInvalid, "factor_mod");
}

extern "C" int factor_ls(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, Order::kLess);
}
extern "C" int factor_mr(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, Order::kMore);
}

int factor_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    bool a_monomial = is_factor(in, a), b_monomial = is_factor(in, b);
    if (!a_monomial && !b_monomial) return invalid(in, kInvalid, "factor_eq");
    if (!a_monomial || !b_monomial) return 0;
    // The coefficients go first, so in order-only mode the power products are computed only when
    // the coefficients agree.
    return same(in, coefficient_of(a), coefficient_of(b)) &&
           same(in, value_in_order_mode(in, product_of(a)), value_in_order_mode(in, product_of(b)));
}

bool has_degree_node(const TermStore& ts, const Handle<node>& t) {
    if (!t) return false;
    if (t->mark() == ts.mk.DEGREE) return true;
    for (int i = 0; i < t->aryty(); ++i)
        if (has_degree_node(ts, t->arg(i))) return true;
    return false;
}

// Relies on the stored flag instead of searching the term: while it is set, a bare variable stays
// unconverted; while it is clear, the variable becomes 1 $ x.
extern "C" int factor_ext2int(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    ext2int_node(in, *term, algebra_state(in).factor_degree_flag);
    return 1;
}

extern "C" int factor_int2ext(Handle<Interpreter>* interp, Handle<node>* term) {
    int2ext_node(**interp, *term);
    return 1;
}

extern "C" int factorext2int(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return convert_each(interp, args, count, [](Interpreter& in, Handle<node>& t) {
        // A reference into the interpreter's state: each term sets the flag anew, and the last
        // value stays for later factor_ext2int calls. For x + y ^^ 2 it is true, so y ^^ 2 becomes
        // a monomial and x does not.
        bool& flag = algebra_state(in).factor_degree_flag;
        flag = has_degree_node(in, t);
        ext2int_node(in, t, flag);
    });
}

extern "C" int factorint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return convert_each(interp, args, count, int2ext_node);
}

}  // namespace ovr
