/*
 * Arithmetic on power products, kept as right-nested lists head ** rest of DEGREE powers with the
 * greater base in front. The binary operations rely on that order and work like merges of two
 * sorted lists: they compare the bases of the leading powers, settle one or both heads, recurse on
 * what remains and put the parts together, mostly with joined(). Recursive calls run on new nodes,
 * so the term changes only when the result is assigned. Once two single powers are left, the
 * degree family usually finishes the work.
 */
#include "mcomponent.h"

#include "degree.h"
#include "form_terms.h"
#include "kernel.h"

namespace ovr {
namespace {

// The leading factor and the rest of a power product; a single power is its own leading factor.
Handle<node> head_of(const TermStore& ts, const Handle<node>& p) { return is_mcomponent(ts, p) ? p->arg(0) : p; }
const Handle<node>& rest_of(const Handle<node>& p) { return p->arg(1); }
Handle<node> base_of(const TermStore& ts, const Handle<node>& p) { return is_degree(ts, p) ? p->arg(0) : p; }

bool greater(Interpreter& in, const Handle<node>& x, const Handle<node>& y) { return holds(in, mr_can, x, y); }
bool less(Interpreter& in, const Handle<node>& x, const Handle<node>& y) { return holds(in, ls_can, x, y); }

// head ** rest without the factors 0 and 1: a factor 0 makes the product 0, a factor 1 drops out.
Handle<node> joined(Interpreter& in, const Handle<node>& head, const Handle<node>& rest) {
    // Parts that cancel come back as the INTEGER 1 and a vanished part as 0, and neither may stay
    // as a factor. With head x ^^ 2 and rest 1 the result is the bare power x ^^ 2.
    if (in.is_int(head)) {
        if (int_is(in, head, 0)) return in.make_int(0);
        if (int_is(in, head, 1)) return rest;
    } else if (in.is_int(rest)) {
        if (int_is(in, rest, 0)) return in.make_int(0);
        if (int_is(in, rest, 1)) return head;
    }
    return make_mcomponent(in, head, rest);
}

// A computed product tidied as joined() tidies a new one.
Handle<node> tidied(Interpreter& in, const Handle<node>& p) {
    return is_mcomponent(in, p) ? joined(in, p->arg(0), p->arg(1)) : p;
}

// p ^ n of a power or a power product, by the family that p belongs to.
Handle<node> raised(Interpreter& in, const Handle<node>& p, const Handle<node>& n) {
    // The rest of a product may be a single power or again a product, so the family is chosen for
    // each part anew; any other term goes to pow_can.
    CanFunction power = is_mcomponent(in, p) ? mcomponent_pow : is_degree(in, p) ? deg_pow : pow_can;
    return apply_op_mark(in, power, kMarkPow, p, n);
}

// The power with the negated exponent.
Handle<node> negated(Interpreter& in, const Handle<node>& p) {
    // p has to be a DEGREE, since its base and exponent are read untested: z ^^ 2 gives z ^^ -2.
    // This is how a divisor's power without a partner in the dividend enters a quotient.
    return make_degree(in, p->arg(0), apply_op_mark(in, mult_can, kMarkMult, p->arg(1), in.make_int(-1)));
}

// The comparisons a > b (kMore) and a < b (kLess): factor by factor from the front.
int compare(Handle<Interpreter>* interp, Handle<node>* term, Order order) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    CanFunction self = order == Order::kMore ? mcomponent_mr : mcomponent_ls;
    if (is_mcomponent(in, a) && is_mcomponent(in, b)) {
        Handle<node> a0 = head_of(in, a), b0 = head_of(in, b);
        // The first unequal factor decides. For x ^^ 2 ** y ^^ 1 against x ^^ 2 ** y ^^ 3 the
        // heads are equal, so the rests meet as single powers and deg_mr or deg_ls compares them.
        in.assign(t, same(in, a0, b0) ? apply_like(in, self, t, rest_of(a), rest_of(b)) : apply_like(in, self, t, a0, b0));
        return 1;
    }
    // A product that ends where the other goes on ranks above it.
    if (is_degree(in, a) && is_mcomponent(in, b)) {
        Handle<node> b0 = head_of(in, b);
        if (same(in, a, b0))
            answer(in, t, order == Order::kMore);
        else
            in.assign(t, apply_like(in, self, t, a, b0));
        return 1;
    }
    if (is_mcomponent(in, a) && is_degree(in, b)) {
        Handle<node> a0 = head_of(in, a);
        if (same(in, a0, b))
            answer(in, t, order == Order::kLess);
        else
            in.assign(t, apply_like(in, self, t, a0, b));
        return 1;
    }
    if (is_degree(in, a) && is_degree(in, b)) return order == Order::kMore ? deg_mr(interp, term) : deg_ls(interp, term);
    return invalid(in, order == Order::kMore ? "\n Invalid argumants in mcomponent_mr"
                                             : "\n Invalid argumants in mcomponent_ls");
}

}  // namespace

// A number or a single power is a possible outcome of product arithmetic, so it answers 1
// unchanged. A product is tidied at its top level only, not further down.
extern "C" int mcomponent_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    if (is_mcomponent(in, t)) {
        in.assign(t, tidied(in, t));
        return 1;
    }
    if (in.is_number(t) || is_degree(in, t)) return 1;
    return invalid(in, "\n Invalid argument in mcomponent_can");
}

// Merges by base: the greater head leads, and two powers of one base become one. With x above y
// above z, x ^^ 2 ** y ^^ 1 times x ^^ 1 ** z ^^ 1 gives the head x ^^ 3 and the rest y ^^ 1 ** z
// ^^ 1.
extern "C" int mcomponent_mult(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    auto product = [&](const Handle<node>& x, const Handle<node>& y) { return apply_like(in, mcomponent_mult, t, x, y); };
    if (is_mcomponent(in, a) && is_mcomponent(in, b)) {
        Handle<node> a0 = head_of(in, a), b0 = head_of(in, b);
        if (greater(in, base_of(in, a0), base_of(in, b0)))
            in.assign(t, joined(in, a0, product(rest_of(a), b)));
        else if (less(in, base_of(in, a0), base_of(in, b0)))
            in.assign(t, joined(in, b0, product(a, rest_of(b))));
        else
            in.assign(t, joined(in, product(a0, b0), product(rest_of(a), rest_of(b))));
        return 1;
    }
    // Multiplication commutes, so after the swap one branch serves both orders. It inserts the
    // power at its place: before b0, into b0, or further down the rest.
    if (is_mcomponent(in, a) && is_degree(in, b)) std::swap(a, b);
    if (is_degree(in, a) && is_mcomponent(in, b)) {
        Handle<node> b0 = head_of(in, b);
        if (greater(in, base_of(in, a), base_of(in, b0)))
            in.assign(t, make_mcomponent(in, a, b));
        else if (less(in, base_of(in, a), base_of(in, b0)))
            in.assign(t, joined(in, b0, product(a, rest_of(b))));
        else
            in.assign(t, joined(in, product(b0, a), rest_of(b)));
        return 1;
    }
    if (is_degree(in, a) && is_degree(in, b)) {
        if (same(in, base_of(in, a), base_of(in, b))) return deg_mult(interp, term);
        // The greater base must lead here too, or later merges would miss a matching base.
        bool a_first = greater(in, base_of(in, a), base_of(in, b));
        in.assign(t, a_first ? make_mcomponent(in, a, b) : make_mcomponent(in, b, a));
        return 1;
    }
    return invalid(in, "\n Invalid argument in mcomponent_mult");
}

// A divisor's power without a partner goes into the quotient with its exponent negated, where its
// base belongs. With x above y above z, x ^^ 3 ** y ^^ 1 over x ^^ 1 ** z ^^ 2 gives x ^^ 2 from
// the heads and y ^^ 1 ** z ^^ -2 from the rests.
extern "C" int mcomponent_div(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    auto quotient = [&](const Handle<node>& x, const Handle<node>& y) { return apply_like(in, mcomponent_div, t, x, y); };
    auto external_quotient = [&](const Handle<node>& x, const Handle<node>& y) {
        return apply_op_mark(in, mcomponent_div, kMarkDiv, x, y);
    };
    Handle<node> minus_one = in.make_int(-1);
    if (is_mcomponent(in, a) && is_mcomponent(in, b)) {
        Handle<node> a0 = head_of(in, a), b0 = head_of(in, b);
        if (same(in, base_of(in, a0), base_of(in, b0)))
            in.assign(t, joined(in, quotient(a0, b0), quotient(rest_of(a), rest_of(b))));
        else if (less(in, base_of(in, a0), base_of(in, b0)))
            in.assign(t, joined(in, negated(in, b0), quotient(a, rest_of(b))));
        else
            in.assign(t, joined(in, a0, quotient(rest_of(a), b)));
        return 1;
    }
    // Factors of a with a greater base are passed over. At the first smaller one the search can
    // stop, since only smaller bases follow, and the negated power goes in front of it.
    if (is_mcomponent(in, a) && is_degree(in, b)) {
        Handle<node> a0 = head_of(in, a);
        if (same(in, base_of(in, a0), base_of(in, b)))
            in.assign(t, joined(in, external_quotient(a0, b), rest_of(a)));
        else if (less(in, base_of(in, a0), base_of(in, b)))
            in.assign(t, make_mcomponent(in, negated(in, b), a));
        else
            in.assign(t, joined(in, a0, external_quotient(rest_of(a), b)));
        return 1;
    }
    // When a has found its place, what is left of the divisor is inverted as a whole: x ^^ 2 over
    // x ^^ 1 ** y ^^ 3 is x ^^ 1 ** y ^^ -3.
    if (is_degree(in, a) && is_mcomponent(in, b)) {
        Handle<node> b0 = head_of(in, b);
        if (less(in, base_of(in, a), base_of(in, b0)))
            in.assign(t, joined(in, raised(in, b0, minus_one), quotient(a, rest_of(b))));
        else if (greater(in, base_of(in, a), base_of(in, b0)))
            in.assign(t, joined(in, a, raised(in, b, minus_one)));
        else
            in.assign(t, joined(in, quotient(a, b0), raised(in, rest_of(b), minus_one)));
        return 1;
    }
    if (is_degree(in, a) && is_degree(in, b)) {
        if (same(in, base_of(in, a), base_of(in, b))) return deg_div(interp, term);
        // Dividing by a power of another base is multiplying by its inverse, which leaves the
        // ordering to mcomponent_mult.
        in.assign(t, apply_like(in, mcomponent_mult, t, a, negated(in, b)));
        return 1;
    }
    return invalid(in, " \n Invalid argument in mcomponent_div");
}

// Keeps just the bases found on both sides; the greater of two unlike heads has no partner and is
// dropped. For x ^^ 3 ** y ^^ 2 and x ^^ 1 ** z ^^ 1 the heads give x ^^ 1, the rests give 1, and
// joined() returns x ^^ 1 alone.
extern "C" int mcomponent_nod(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    auto gcd = [&](const Handle<node>& x, const Handle<node>& y) { return apply_like(in, mcomponent_nod, t, x, y); };
    if (is_mcomponent(in, a) && is_mcomponent(in, b)) {
        Handle<node> a0 = head_of(in, a), b0 = head_of(in, b);
        if (same(in, base_of(in, a0), base_of(in, b0)))
            in.assign(t, joined(in, gcd(a0, b0), gcd(rest_of(a), rest_of(b))));
        else if (less(in, base_of(in, a0), base_of(in, b0)))
            in.assign(t, gcd(a, rest_of(b)));
        else
            in.assign(t, gcd(rest_of(a), b));
        return 1;
    }
    if (is_mcomponent(in, a) && is_degree(in, b)) std::swap(a, b);
    if (is_degree(in, a) && is_mcomponent(in, b)) {
        // Bases get smaller towards the end of b, so a base greater than that of b0 has no partner
        // left and the gcd is 1.
        Handle<node> b0 = head_of(in, b);
        if (same(in, base_of(in, a), base_of(in, b0)))
            in.assign(t, apply_like(in, deg_nod, t, a, b0));
        else if (less(in, base_of(in, a), base_of(in, b0)))
            in.assign(t, gcd(a, rest_of(b)));
        else
            answer(in, t, true);
        return 1;
    }
    if (is_degree(in, a) && is_degree(in, b)) return deg_nod(interp, term);
    return invalid(in, " \n Invalid argument in mcomponent_nod");
}

extern "C" int mcomponent_mod(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    auto remainder = [&](const Handle<node>& x, const Handle<node>& y) {
        return apply_like(in, mcomponent_mod, t, x, y);
    };
    if (is_mcomponent(in, a) && is_mcomponent(in, b)) {
        Handle<node> a0 = head_of(in, a), b0 = head_of(in, b);
        if (same(in, base_of(in, a0), base_of(in, b0)))
            in.assign(t, joined(in, remainder(a0, b0), remainder(rest_of(a), rest_of(b))));
        else if (less(in, base_of(in, a0), base_of(in, b0)))
            in.assign(t, remainder(a, rest_of(b)));
        else
            in.assign(t, joined(in, a0, remainder(rest_of(a), b)));
        return 1;
    }
    // For x ^^ 2 ** y ^^ 1 modulo y ^^ 1, with x above y, x ^^ 2 is passed over, y ^^ 1 leaves 0,
    // and joined() turns the whole into 0. If no base matches, the dividend comes back with its
    // factors in place.
    if (is_mcomponent(in, a) && is_degree(in, b)) {
        Handle<node> a0 = head_of(in, a);
        if (same(in, base_of(in, a0), base_of(in, b)))
            answer(in, t, false);
        else if (less(in, base_of(in, a0), base_of(in, b)))
            in.assign(t, a);
        else
            in.assign(t, joined(in, a0, remainder(rest_of(a), b)));
        return 1;
    }
    // With a smaller base than that of b0 a match may still come later in b; with a greater one it
    // cannot, and a is its own remainder.
    if (is_degree(in, a) && is_mcomponent(in, b)) {
        Handle<node> b0 = head_of(in, b);
        if (same(in, base_of(in, a), base_of(in, b0)))
            in.assign(t, apply_like(in, deg_mod, t, a, b0));
        else if (less(in, base_of(in, a), base_of(in, b0)))
            in.assign(t, tidied(in, remainder(a, rest_of(b))));
        else
            in.assign(t, a);
        return 1;
    }
    if (is_degree(in, a) && is_degree(in, b)) return deg_mod(interp, term);
    return invalid(in, " \n Invalid argument in mcomponent_mod");
}

// The bases keep their order, so no merge is needed: x ^^ 2 ** y ^^ 1 to the power 3 is x ^^ 6 **
// y ^^ 3. A single power is refused here with -1; raised() sends it to deg_pow instead.
extern "C" int mcomponent_pow(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), n = operand(t, 1);
    if (!is_mcomponent(in, a)) return invalid(in, " \n Invalid argument in mcomponent_pow");
    in.assign(t, joined(in, raised(in, a->arg(0), n), raised(in, rest_of(a), n)));
    return 1;
}

extern "C" int mcomponent_sqrt(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0);
    if (!is_mcomponent(in, a)) return invalid(in, "\n Invalid argument in mcomponent_sqrt");
    // Head and rest get their roots separately. Halving exponents leaves the bases in order, so x
    // ^^ 4 ** y ^^ 2 becomes x ^^ 2 ** y ^^ 1 without a merge.
    auto root = [&](const Handle<node>& x) {
        Handle<node> r = in.make_node(in.mk.APPLMRK, {x});
        call_can(in, sqrt_can, r);
        return r;
    };
    in.assign(t, joined(in, root(a->arg(0)), root(rest_of(a))));
    return 1;
}

extern "C" int mcomponent_mr(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, Order::kMore);
}
extern "C" int mcomponent_ls(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, Order::kLess);
}

// Walks both products in step, so equal products must list their factors in the same order, which
// the fixed order of bases provides. A product against a single power answers 0, as do foreign
// operands, without a message.
int mcomponent_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (is_mcomponent(in, a) && is_mcomponent(in, b))
        return same(in, a->arg(0), b->arg(0)) ? mcomponent_eq(in, rest_of(a), rest_of(b)) : 0;
    if (is_degree(in, a) && is_degree(in, b)) return deg_eq(in, a, b);
    return 0;
}

// Only marks change, so the nesting stays: x ** (y ** z) becomes x * (y * z), and the DEGREE
// factors keep their internal form.
void mcomponent_int2ext_node(Interpreter& in, const Handle<node>& t) {
    if (!t) return;
    for (int i = 0; i < t->aryty(); ++i) mcomponent_int2ext_node(in, t->arg(i));
    if (is_mcomponent(in, t)) t->set_mark(external_mark(in, "mrkMult", "Mult"));
}

extern "C" int mcomponentint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return convert_each(interp, args, count, mcomponent_int2ext_node);
}

}  // namespace ovr
