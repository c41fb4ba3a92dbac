/*
 * Computes with lists head @! rest and converts them from and to ordinary sums. On the way in
 * append_ext2int wraps monomials as x @! 0, so that the arithmetic finds lists or numbers; on the
 * way out append_int2ext unwraps them and turns longer lists into right-nested sums. The
 * operations take the operands apart and hand heads and rests back to the general functions such
 * as add_can and mult_can, which may lead to this code again for nested rests. Results overwrite
 * the term in place, and where a head may have become 0, append_can drops it. In order-only mode
 * some steps are held back or run with the mode off.
 */
#include "append.h"

#include "form_terms.h"

namespace ovr {
namespace {

// The family's message for an operand it cannot take, before the function's name.
constexpr const char* kInvalid = "\n Invalid argument int ";

// Both helpers give references into the list node itself, so a part that must outlive a change of
// that node has to be copied into a Handle first.
const Handle<node>& head_of(const Handle<node>& list) { return list->arg(0); }
const Handle<node>& rest_of(const Handle<node>& list) { return list->arg(1); }

// What the product multiplies element-wise: numbers and lists as they are, any other term as x @! 0.
Handle<node> wrapped(Interpreter& in, const Handle<node>& x) {
    return in.is_number(x) || is_append(in, x) ? x : make_append(in, x, in.make_int(0));
}

// append_can on a computed result; a sum that came out as a number or an element is canonical already.
void tidy(Handle<Interpreter>* interp, Handle<node>& t) {
    if (is_append(**interp, t)) append_can(interp, &t);
}

// In order-only mode an operation with 0 is no step of its own: the mode is off for it.
Handle<node> apply_with_zero_free(Interpreter& in, CanFunction f, const Handle<node>& like, const Handle<node>& x,
                                  const Handle<node>& y) {
    OrderModeOff off(in, in.use_only_order() && (is_zero(in, x) || is_zero(in, y)));
    return apply_like(in, f, like, x, y);
}

// Lists compare head first, then rest. The answer passes through is_one, so a comparison of parts
// that does not come out as 1 makes the whole answer 0, not an undecided term.
int compare(Handle<Interpreter>* interp, Handle<node>* term, Order order) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    bool more = order == Order::kMore;
    bool a_list = is_append(in, a), b_list = is_append(in, b);
    if (a_list && b_list) {
        CanFunction f = more ? mr_can : ls_can;
        Handle<node> h1 = head_of(a), h2 = head_of(b);
        // Equal heads: the rests decide. Step by step, > compares the computed rests and < the computed
        // heads.
        if (same(in, h2, h1)) {
            Handle<node> t1 = rest_of(a), t2 = rest_of(b);
            if (more) {
                t1 = value_in_order_mode(in, t1);
                t2 = value_in_order_mode(in, t2);
            }
            answer(in, t, is_one(in, apply_like(in, f, t, t1, t2)));
        } else if (more) {
            answer(in, t, is_one(in, apply_like(in, f, t, h1, h2)));
        } else {
            answer(in, t, is_one(in, apply_like(in, f, t, value_in_order_mode(in, h1), value_in_order_mode(in, h2))));
        }
        return 1;
    }
    // A list ranks above every number.
    if (a_list && in.is_number(b)) {
        // For a list L, L > 5 gives 1 and L < 5 gives 0; the branch below gives the mirrored
        // answers.
        answer(in, t, more);
        return 1;
    }
    if (in.is_number(a) && b_list) {
        answer(in, t, !more);
        return 1;
    }
    return invalid(in, kInvalid, more ? "append_mr" : "append_ls");
}

}  // namespace

// ((p M q) M r) M s first becomes (p M q) M (r M s), then p M (q M (r M s)). The recursion is
// needed because the operand moved into inner may be a chain itself. The right operand of x is
// taken as it stands, so it must be right-nested before the call.
void right_nest_sum(TermStore& ts, const Handle<node>& x, const Handle<mark>& m) {
    while (x && x->aryty() == 2 && x->mark() == m && is_binary_of(x->arg(0), m)) {
        Handle<node> left = x->arg(0);
        Handle<node> inner = ts.make_node(m, {left->arg(1), x->arg(1)});
        right_nest_sum(ts, inner, m);
        ts.assign(x, ts.make_node(m, {left->arg(0), inner}));
    }
}

// Replaces 0 @! rest by rest, one level deep: a 0 at the front of that rest stays. 0 @! 0 becomes
// the plain number 0. An unchanged list returns 1 as well.
extern "C" int append_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    if (!is_append(in, t)) return invalid(in, kInvalid, "append_can");
    // rest_of gives a reference into the node that assign overwrites, hence the separate Handle.
    if (in.is_int(head_of(t)) && is_zero(in, head_of(t))) in.assign(t, Handle<node>(rest_of(t)));
    return 1;
}

// Works from the leaves up and returns 1 just when t itself was wrapped. A list that is already
// there returns 0, although its parts may have changed.
extern "C" int append_ext2int(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    if (!t) return 0;
    // A monomial at the front of a list stays where it is (wrapped, it would only be unwrapped again);
    // its parts are converted all the same.
    if (is_append(in, t) && is_factor(in, head_of(t))) {
        for (int i = 0; i < 2; ++i) append_ext2int(interp, &head_of(t)->arg(i));
        append_ext2int(interp, &t->arg(1));
    } else {
        for (int i = 0; i < t->aryty(); ++i) append_ext2int(interp, &t->arg(i));
    }
    if (is_append(in, t)) {
        // A list in head position gives way to its own head: (p @! 0) @! r becomes p @! r.
        if (is_append(in, head_of(t))) t->arg(0) = head_of(head_of(t));
        return 0;
    }
    if (!is_factor(in, t)) return 0;
    // The monomial is copied because t is the node being overwritten; with t itself as head, the
    // list would contain itself.
    in.assign(t, make_append(in, in.copy_value(t), in.make_int(0)));
    return 1;
}

// The arguments go first, so the test for a rest 0 sees converted parts. For monomials p and q, p
// @! (q @! 0) turns its rest into q and then becomes the sum of p and q.
extern "C" int append_int2ext(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    if (!t) return 0;
    for (int i = 0; i < t->aryty(); ++i) append_int2ext(interp, &t->arg(i));
    if (is_glalgebra(in, t)) return 1;
    if (!is_append(in, t)) return 0;
    if (is_zero(in, rest_of(t))) {
        in.assign(t, Handle<node>(head_of(t)));
        return 1;
    }
    Handle<mark> add = external_mark(in, "mrkAdd", "ADD");
    t->set_mark(add);
    // A head that was a list may now be a sum, which would leave (p + q) + r; this makes it p + (q
    // + r).
    right_nest_sum(in, t, add);
    return 1;
}

// With lists (p @! 3) + (q @! 4) gives the sum of p and q as head and 7 as rest. With a number, 5
// + (p @! 3) gives p @! 8.
extern "C" int append_add(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (is_append(in, a) && is_append(in, b)) {
        Handle<node> tails;
        {
            // The inner braces end the guard before the heads are added, so a rest 0 switches the
            // order-only mode off for the addition of the rests alone.
            OrderModeOff off(in, in.use_only_order() && (is_zero(in, rest_of(a)) || is_zero(in, rest_of(b))));
            tails = apply_like(in, add_can, t, rest_of(a), rest_of(b));
        }
        Handle<node> heads = apply_like(in, add_can, t, head_of(a), head_of(b));
        in.assign(t, make_append(in, heads, tails));
        append_can(interp, term);
        return 1;
    }
    // Swaps the local handles, not the arguments of the term, so one branch below serves both
    // orders of number and list.
    if (is_append(in, a) && in.is_number(b)) std::swap(a, b);
    if (in.is_number(a) && is_append(in, b)) {
        // A number joins the last element; the list operand itself stays as it is.
        in.assign(t, make_append(in, head_of(b), apply_with_zero_free(in, add_can, t, a, rest_of(b))));
        return 1;
    }
    // Order-only mode gets the same -1 but no message, and the term keeps its operands.
    if (!in.use_only_order()) invalid(in, kInvalid, "append_add");
    return -1;
}

extern "C" int append_sub(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (is_append(in, a) && is_append(in, b)) {
        Handle<node> heads = apply_like(in, sub_can, t, head_of(a), head_of(b));
        Handle<node> tails = apply_with_zero_free(in, sub_can, t, rest_of(a), rest_of(b));
        in.assign(t, make_append(in, heads, tails));
        append_can(interp, term);
        return 1;
    }
    if (is_append(in, a) && in.is_number(b)) {
        // The head is passed on unchanged, so no new 0 can arise there and append_can is not
        // called.
        in.assign(t, make_append(in, head_of(a), apply_with_zero_free(in, sub_can, t, rest_of(a), b)));
        return 1;
    }
    // Subtraction cannot swap its operands, so this case negates the head itself: 5 - (p @! 3)
    // gives -1 times p as head and 2 as rest.
    if (in.is_number(a) && is_append(in, b)) {
        Handle<node> rest = apply_with_zero_free(in, sub_can, t, a, rest_of(b));
        Handle<node> minus_head = apply_op_mark(in, mult_can, kMarkMult, in.make_int(-1), head_of(b));
        in.assign(t, make_append(in, minus_head, rest));
        return 1;
    }
    return invalid(in, kInvalid, "append_sub");
}

extern "C" int append_mult(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    auto product = [&](const Handle<node>& x, const Handle<node>& y) { return apply_like(in, mult_can, t, x, y); };
    // Wrapping single elements lets add_can see lists or numbers on both sides, and tidy then
    // drops a head that came out as 0.
    auto sum = [&](const Handle<node>& x, const Handle<node>& y) {
        Handle<node> s = apply_like(in, add_can, t, wrapped(in, x), wrapped(in, y));
        tidy(interp, s);
        return s;
    };
    if (is_append(in, a) && is_append(in, b)) {
        Handle<node> h1 = head_of(a), t1 = rest_of(a), h2 = head_of(b), t2 = rest_of(b);
        if (in.use_only_order()) {
            bool single_monomials = !is_component(in, h1) && !is_component(in, h2) &&
                                    in.equal_leaf(t1, in.zero_node) && in.equal_leaf(t2, in.zero_node);
            // Step by step a product of sums is not expanded: its factors are only put in order.
            if (!single_monomials) {
                // The swap happens unless value_eq returns 0, and it changes the term's own
                // arguments. The term stays a product, yet 1 is returned.
                if (value_eq(in, apply_op(in, ls_can, a, b), in.one_node) != 0) std::swap(t->arg(0), t->arg(1));
                return 1;
            }
        }
        // With both rests 0 the three other partial products vanish, so one multiplication is
        // enough. A product 0 becomes the plain number, not a list.
        if (is_zero(in, t1) && is_zero(in, t2)) {
            Handle<node> p = product(h1, h2);
            in.assign(t, is_zero(in, p) ? in.make_int(0) : make_append(in, p, in.make_int(0)));
            return 1;
        }
        // Multiplies out (h1 + t1)(h2 + t2). For monomials p and q, (p @! 2)(q @! 3) gives p*q,
        // 3p, 2q and 6; the first three add up to the head and 6 ends as the rest.
        Handle<node> p1 = product(h1, h2), p2 = product(h1, t2), p3 = product(t1, h2), p4 = product(t1, t2);
        Handle<node> s2 = sum(sum(p1, p2), p3);
        // r merely carries the two operands at first; add_can reads them and puts their sum in its
        // place.
        Handle<node> r = make_append(in, s2, wrapped(in, p4));
        call_can(in, add_can, r);
        tidy(interp, r);
        in.assign(t, r);
        return 1;
    }
    if (is_append(in, a) && in.is_number(b)) std::swap(a, b);
    if (in.is_number(a) && is_append(in, b)) {
        Handle<node> rest = rest_of(b);
        // A rest 0 is kept without a multiplication: 3 * (p @! 0) gives 3p @! 0, while 3 * (p @!
        // 4) gives 3p @! 12. With the factor 0, append_can reduces 0 @! 0 to 0.
        if (!in.equal_leaf(rest, in.zero_node)) rest = product(a, rest);
        in.assign(t, make_append(in, product(a, head_of(b)), rest));
        append_can(interp, term);
        return 1;
    }
    if (!in.use_only_order()) invalid(in, kInvalid, "append_mult");
    return -1;
}

extern "C" int append_div(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    // Head and rest are divided separately: (6p @! 4) / 2 gives 3p @! 2.
    if (is_append(in, a) && in.is_number(b)) {
        Handle<node> head = apply_like(in, div_can, t, head_of(a), b);
        Handle<node> rest = apply_like(in, div_can, t, rest_of(a), b);
        in.assign(t, make_append(in, head, rest));
        return 1;
    }
    if (is_component(in, b)) return glalgebra_div(interp, term);
    // Any other quotient (a list by a list among them) is not one this form computes.
    return 0;
}

extern "C" int append_ls(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, Order::kLess);
}
extern "C" int append_mr(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, Order::kMore);
}

int append_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    bool a_list = is_append(in, a), b_list = is_append(in, b);
    if (a_list && b_list) {
        // Different heads settle the matter without computing the rests.
        if (!same(in, head_of(b), head_of(a))) return 0;
        return same(in, value_in_order_mode(in, rest_of(a)), value_in_order_mode(in, rest_of(b)));
    }
    if (a_list || b_list) return 0;
    return invalid(in, kInvalid, "append_eq");
}

// The results of the single conversions are dropped: 1 is returned even if nothing was wrapped.
extern "C" int appendext2int(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    for (int i = 0; i < count; ++i) append_ext2int(interp, &args[i]);
    return 1;
}

extern "C" int appendint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    for (int i = 0; i < count; ++i) append_int2ext(interp, &args[i]);
    return 1;
}

}  // namespace ovr
