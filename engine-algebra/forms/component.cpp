/*
 * Adds, multiplies, divides and compares polynomials kept as sums head ++ rest, and turns them
 * back into ordinary sums. Addition is a merge of two ordered sums and relies on both being in
 * descending order already. Multiplication distributes down to pairs of monomials and leaves the
 * merging to addition, and subtraction is addition of -1 times the second operand. The methods
 * reach one another mostly through the general functions add_can and mult_can, so that a rest may
 * be a sum, a monomial or a number. component_can removes the zero parts that such steps leave
 * behind.
 */
#include "component.h"

#include "append.h"
#include "factor.h"
#include "form_terms.h"
#include "polynomial_forms.h"

namespace ovr {
namespace {

// The family's message for an operand it cannot take, before the function's name.
constexpr const char* kInvalid = "\n Invalid argumetn in ";

// The power product of a monomial; any other term stands for itself.
Handle<node> product_of(const TermStore& ts, const Handle<node>& t) { return is_factor(ts, t) ? t->arg(1) : t; }

bool is_sum_or_monomial(const TermStore& ts, const Handle<node>& t) { return is_component(ts, t) || is_factor(ts, t); }

// component_can on a computed result: sums and monomials are tidied, numbers are canonical already.
void tidy(Handle<Interpreter>* interp, Handle<node>& t) {
    if (is_sum_or_monomial(**interp, t)) component_can(interp, &t);
}

int compare(Handle<Interpreter>* interp, Handle<node>* term, Order order) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    bool more = order == Order::kMore;
    // The opposite order serves the case of a sum against a monomial, which is answered with its
    // operands exchanged.
    CanFunction same_way = more ? mr_can : ls_can, other_way = more ? ls_can : mr_can;
    // Equal heads leave it to the rests, as far as their comparison gets; else the heads decide.
    auto by_heads = [&](const Handle<node>& x0, const Handle<node>& x1, const Handle<node>& y0,
                        const Handle<node>& y1) {
        if (same(in, x0, y0))
            in.assign(t, apply_like(in, same_way, t, x1, y1));
        else
            answer(in, t, is_one(in, apply_like(in, same_way, t, x0, y0)));
    };
    if (is_component(in, a) && is_component(in, b)) {
        by_heads(a->arg(0), a->arg(1), b->arg(0), b->arg(1));
    } else if (is_component(in, a) && is_factor(in, b)) {
        // Asks a > b as b < a, which brings the monomial to the front and leads to the next
        // branch.
        in.assign(t, apply_like(in, other_way, t, b, a));
    } else if (is_factor(in, a) && is_component(in, b)) {
        by_heads(a, a, b->arg(0), b->arg(1));
    } else if (is_component(in, a) && in.is_number(b)) {
        // A sum ranks above a number, whatever its terms: S > 7 gives 1 and S < 7 gives 0.
        answer(in, t, more);
    } else if (in.is_number(a) && is_component(in, b)) {
        answer(in, t, !more);
    } else {
        return invalid(in, kInvalid, more ? "component_mr" : "component_ls");
    }
    return 1;
}

}  // namespace

// Drops an INTEGER 0 from either side: 0 ++ b becomes b and a ++ 0 becomes a. When the head is an
// INTEGER other than 0, the rest is not looked at. A monomial is handed to factor_can, so callers
// may pass either form.
extern "C" int component_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    if (is_factor(in, t)) return factor_can(interp, term);
    if (!is_component(in, t)) return invalid(in, kInvalid, "component_can");
    // The Handles hold both parts while assign overwrites the node they come from.
    Handle<node> a = t->arg(0), b = t->arg(1);
    if (in.is_int(a)) {
        if (is_zero(in, a)) in.assign(t, b);
    } else if (in.is_int(b) && is_zero(in, b)) {
        in.assign(t, a);
    }
    return 1;
}

// Merges the sums by their heads. In (3x ++ y) + (2x ++ z) the heads share the power product x, so
// they add up to 5x and the rests y and z are added in turn. With unlike heads the greater one
// leads and its rest is added to the whole other sum. If the order cannot rank them, b's head
// leads.
extern "C" int component_add(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    auto sum = [&](const Handle<node>& x, const Handle<node>& y) { return apply_like(in, add_can, t, x, y); };
    if (is_component(in, a) && is_component(in, b)) {
        Handle<node> a0 = a->arg(0), a1 = a->arg(1), b0 = b->arg(0), b1 = b->arg(1);
        if (same(in, product_of(in, a0), product_of(in, b0)))
            in.assign(t, make_component(in, sum(a0, b0), sum(a1, b1)));
        else if (holds(in, mr_can, a0, b0))
            in.assign(t, make_component(in, a0, sum(a1, b)));
        else
            in.assign(t, make_component(in, b0, sum(a, b1)));
        // Like heads may have cancelled to 0, and the sum of the rests may be 0 too.
        component_can(interp, term);
        return 1;
    }
    // Brings the sum to a, so the monomial case is written once.
    if (is_factor(in, a) && is_component(in, b)) std::swap(a, b);
    if (is_component(in, a) && is_factor(in, b)) {
        Handle<node> a0 = a->arg(0), a1 = a->arg(1);
        if (same(in, product_of(in, a0), product_of(in, b))) {
            // A new sum: the operand keeps its own head.
            in.assign(t, make_component(in, apply_op_mark(in, add_can, kMarkAdd, a0, b), a1));
            component_can(interp, term);
        } else if (holds(in, ls_can, a0, b)) {
            // The monomial ranks above the head, and the sum is in descending order, so it is
            // above the later terms too and can lead without a merge.
            in.assign(t, make_component(in, b, a));
        } else {
            // The monomial belongs further down, or cannot be ranked against the head; the
            // addition to the rest finds its place.
            in.assign(t, make_component(in, a0, sum(a1, b)));
            component_can(interp, term);
        }
        return 1;
    }
    if (is_factor(in, a) && is_factor(in, b)) {
        // Like monomials merge before any ordering, which for them compares only the coefficients;
        // unlike ones that the order cannot rank stay two terms in the order given.
        if (same(in, a->arg(1), b->arg(1)))
            in.assign(t, make_factor(in, sum(a->arg(0), b->arg(0)), a->arg(1)));
        else if (holds(in, ls_can, a, b))
            in.assign(t, make_component(in, b, a));
        else
            in.assign(t, make_component(in, a, b));
        return 1;
    }
    return invalid(in, kInvalid, "component_add");
}

extern "C" int component_sub(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    // Both operands are checked before the multiplication by -1, so on invalid input the term
    // still has its operands. A plain number is refused here.
    if (!is_sum_or_monomial(in, a) || !is_sum_or_monomial(in, b))
        return invalid(in, kInvalid, "component_sub");
    Handle<node> minus_b = apply_like(in, mult_can, t, in.make_int(-1), b);
    in.assign(t, apply_op_mark(in, add_can, kMarkAdd, a, minus_b));
    return 1;
}

// Splits sums until two monomials or a monomial and a number are left. The local product calls
// this function again directly, not through mult_can.
extern "C" int component_mult(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    auto product = [&](const Handle<node>& x, const Handle<node>& y) {
        return apply_like(in, component_mult, t, x, y);
    };
    if (is_component(in, a) && is_component(in, b)) {
        // (p ++ q) * b becomes p*b and q*b. The new node only carries these two as operands for
        // component_add, which reads the arguments and overwrites the node with their sum.
        Handle<node> sum = in.make_node(t->mark(), {product(a->arg(0), b), product(a->arg(1), b)});
        component_add(interp, &sum);
        tidy(interp, sum);
        in.assign(t, sum);
        return 1;
    }
    if (is_component(in, a) && (is_factor(in, b) || in.is_number(b))) std::swap(a, b);
    if ((is_factor(in, a) || in.is_number(a)) && is_component(in, b)) {
        // The partial products are added instead of being joined with ++, so that terms are
        // ordered and merged again and zeros can drop out.
        in.assign(t, apply_op_mark(in, add_can, kMarkAdd, product(a, b->arg(0)), product(a, b->arg(1))));
        tidy(interp, t);
        return 1;
    }
    // Coefficients and power products are multiplied separately: 3x * 2y gives the coefficient 6
    // with the product of x and y.
    if (is_factor(in, a) && is_factor(in, b)) {
        Handle<node> c;
        {
            // A factor 1 must not use up the single step of order-only mode.
            OrderModeOff off(in, in.use_only_order() && (is_one(in, a->arg(0)) || is_one(in, b->arg(0))));
            c = apply_like(in, mult_can, t, a->arg(0), b->arg(0));
        }
        Handle<node> m = apply_op_mark(in, mult_can, kMarkMult, a->arg(1), b->arg(1));
        in.assign(t, make_factor(in, c, m));
        return 1;
    }
    // What is left here is a monomial with an operand that is neither a sum nor a monomial, such
    // as a number.
    if (is_factor(in, a) || is_factor(in, b)) return factor_mult(interp, term);
    return invalid(in, kInvalid, "component_mult");
}

// Divides term by term: (6x ++ 4y) / 2 gives 3x ++ 2y. The recursion runs along the rest and ends
// at the last monomial, which the factor_div branch below takes.
extern "C" int component_div(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (is_component(in, a) && in.is_number(b)) {
        Handle<node> head = apply_like(in, factor_div, t, a->arg(0), b);
        Handle<node> rest = apply_like(in, component_div, t, a->arg(1), b);
        in.assign(t, in.make_node(in.mk.Component, {head, rest}));
        component_can(interp, term);
        return 1;
    }
    if (is_factor(in, a) && in.is_number(b)) return factor_div(interp, term);
    if (is_component(in, b)) return glalgebra_div(interp, term);
    return invalid(in, kInvalid, "component_div");
}

extern "C" int component_nod(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    // Two sums need the general polynomial method; the case below manages with operations on
    // single terms.
    if (is_component(in, a) && is_component(in, b)) return gl_gcd(interp, term);
    if (is_factor(in, a) && is_component(in, b)) std::swap(a, b);
    if (is_component(in, a) && is_factor(in, b)) {
        // The monomial goes through the sum step by step: first nod_can with the head, then the
        // rest with that result g. Where the rest is a sum again, nod_can can repeat the same
        // split.
        Handle<node> g = apply_like(in, nod_can, t, a->arg(0), b);
        in.assign(t, apply_like(in, nod_can, t, a->arg(1), g));
        return 1;
    }
    report(in, kMessage, "component_nod invalid arguments.");
    return 0;
}

extern "C" int component_ls(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, Order::kLess);
}
extern "C" int component_mr(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, Order::kMore);
}

int component_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    bool a_sum = is_component(in, a), b_sum = is_component(in, b);
    // Rests are compared only after equal heads, and the result of value_eq is passed on as it is.
    if (a_sum && b_sum) return same(in, a->arg(0), b->arg(0)) ? value_eq(in, a->arg(1), b->arg(1)) : 0;
    if (a_sum || b_sum) return 0;
    return invalid(in, kInvalid, "component_eq");
}

// Accepts lists and polynomial sums in one term. For monomials, (p ++ q) @! (r @! 0) first becomes
// (p + q) + r and is then re-nested as p + (q + r).
extern "C" int component_int2ext(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> t = *term;
    if (!t) return 1;
    if (is_append(in, t)) {
        Handle<mark> add = external_mark(in, "mrkAdd", "ADD");
        t->set_mark(add);
        component_int2ext(interp, &t->arg(0));
        // A list that ends here collapses to its converted head; without this the sum would keep a
        // needless + 0.
        if (is_zero(in, t->arg(1))) {
            in.assign(t, t->arg(0));
            return 1;
        }
        component_int2ext(interp, &t->arg(1));
        // Must come after both conversions, since these are what turn lists inside the head and
        // the rest into sums.
        right_nest_sum(in, t, add);
        return 1;
    }
    // A sum ++ changes just its mark: its heads are monomials, so the chain is right-nested
    // already.
    if (is_component(in, t)) t->set_mark(external_mark(in, "mrkAdd", "ADD"));
    for (int i = 0; i < t->aryty(); ++i) component_int2ext(interp, &t->arg(i));
    return 1;
}

extern "C" int componentint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    for (int i = 0; i < count; ++i) component_int2ext(interp, &args[i]);
    return 1;
}

}  // namespace ovr
