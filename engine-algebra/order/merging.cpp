// Merging of associative-commutative chains op(x1, op(x2, ... op(xn-1, xn))): one pass inserts the head
// member into a tail that is already canonical, so order_tree, running the pass innermost first, sorts
// the whole chain. Only the chain's own nodes are rewritten; the exports work on a copy of their operand.
#include <utility>

#include "ovralg.h"
#include "printer.h"
#include "term_order.h"

namespace ovr {

void mrg_handler::put_copy(const Handle<node>& t, const Handle<node>& v) { in_.assign(t, in_.copy_term(v)); }

void mrg_handler::canonical(const Handle<node>& t) {
    if (!in_.can_driver) return;
    Handle<node> h = t;
    in_.can_driver(&interp_, &h);
    if (h.raw() != t.raw()) in_.assign(t, h);
}

bool mrg_handler::is_chain(const Handle<node>& t, const Handle<mark>& op) const {
    return t && t->mark() == op && t->aryty() == 2;
}

void mrg_handler::trace(const char* label, const Handle<node>& t) {
    if (!trace_) return;
    in_.out_stream() << label << std::flush;
    print_term(in_, t);
}

void mrg_handler::apply_units(const Handle<node>& t) {
    Handle<node> a = argument_or_empty(t, 0), b = argument_or_empty(t, 1);
    if (in_.equal_leaf(a, neutral_))
        in_.assign(t, b);
    else if (in_.equal_leaf(b, neutral_))
        in_.assign(t, a);
    else if (in_.equal_leaf(a, absorbing_) || in_.equal_leaf(b, absorbing_))
        put_copy(t, absorbing_);
    canonical(t);
}

void mrg_handler::apply_tail_units(const Handle<node>& top, const Handle<node>& parent, const Handle<node>& last) {
    if (in_.equal_leaf(last, absorbing_))
        put_copy(top, absorbing_);
    else if (last.raw() != parent.raw() && in_.equal_leaf(last, neutral_))
        in_.assign(parent, argument_or_empty(parent, 0));
}

void mrg_handler::swap_arguments(const Handle<node>& t) { std::swap(t->arg(0), t->arg(1)); }

bool mrg_handler::are_complementary(const Handle<node>& a, const Handle<node>& b) const {
    auto negates = [this](const Handle<node>& x, const Handle<node>& y) {
        return x && x->mark() == wrapper_ && in_.equal_terms(argument_or_empty(x, 0), y);
    };
    return negates(b, a) || negates(a, b);
}

void mrg_handler::to_pair_form(const Handle<node>& t) {
    if (t->mark() == wrapper_) return;
    // A copy of 1, not the interpreter's own node: the pair may end up in the result.
    in_.assign(t, in_.make_node(wrapper_, {in_.copy_value(t), in_.copy_term(in_.one_node)}));
}

void mrg_handler::from_pair_form(const Handle<node>& t) {
    if (!(t->mark() == wrapper_) || unary_) return;
    Handle<node> multiplicity = argument_or_empty(t, 1);
    if (in_.equal_leaf(multiplicity, in_.zero_node))
        put_copy(t, neutral_);
    else if (in_.equal_leaf(multiplicity, in_.one_node))
        in_.assign(t, argument_or_empty(t, 0));
}

Handle<node> mrg_handler::combine_like(const Handle<node>& a, const Handle<node>& b, const Handle<mark>& op) {
    if (unary_) return are_complementary(a, b) ? in_.copy_term(complement_) : in_.copy_value(a);
    Handle<node> x = in_.copy_value(a), y = in_.copy_value(b);
    to_pair_form(x);
    to_pair_form(y);
    Handle<node> pair = in_.copy_value(x);
    Handle<node> sum = in_.make_node(in_.marks.ADD, {argument_or_empty(x, 1), argument_or_empty(y, 1)});
    canonical(sum);
    if (sum->aryty() > 0) {
        merge_step(sum);
        find_ac_entry(op);  // the inner pass loaded the entry of the sum's mark
    }
    pair->arg(1) = sum;
    from_pair_form(pair);
    return pair;
}

int mrg_handler::merge_step(const Handle<node>& top) {
    Handle<mark> f = top->mark();
    trace("\n\n    in = ", top);
    if (!find_ac_entry(f)) return 1;
    trace("\n\n    in = ", top);
    Handle<node> cur = top, parent = top;
    for (;;) {
        trace("\n              t= ", cur);
        apply_units(cur);
        if (!is_chain(cur, f)) break;
        Handle<node> a = cur->arg(0), c = cur->arg(1), b, d, left, right;
        bool l = is_chain(a, f), r = is_chain(c, f);
        if (l) {
            left = a;
            a = left->arg(0);
            b = left->arg(1);
        }
        if (r) {
            right = c;
            c = right->arg(0);
            d = right->arg(1);
        }
        if (l && !r) {
            swap_arguments(cur);
            continue;
        }
        int rc = compare_chain_items(a, c);
        if (rc == 0) {
            Handle<node> e = combine_like(a, c, f);
            if (r) cur->arg(1) = d;
            if (l) {
                cur->arg(0) = in_.make_node(f, {e, b});
                apply_units(cur->arg(0));
                continue;
            }
            if (r) {
                cur->arg(0) = e;
                apply_units(cur);
            } else {
                in_.assign(cur, e);
            }
            break;
        }
        if (r && (l || rc < 0)) {
            // The greater member goes in front; a left chain is unpicked one member at a time.
            Handle<node> e = in_.make_node(f, {in_.make_nil(), in_.make_nil()});
            cur->arg(1) = e;
            if (rc < 0) {
                e->arg(1) = d;
                cur->arg(0) = c;
                e->arg(0) = l ? left : a;
            } else {
                e->arg(1) = right;
                e->arg(0) = b;
                cur->arg(0) = a;
            }
            parent = cur;
            cur = cur->arg(1);
            continue;
        }
        if (r)
            apply_units(cur);  // the head already stands before a sorted tail
        else if (rc < 0)
            swap_arguments(cur);
        break;
    }
    if (top->mark() == f) {
        if (top.raw() == cur.raw())
            apply_units(top);
        else
            apply_tail_units(top, parent, cur);
    }
    trace("\n    out = ", top);
    return 0;
}

void mrg_handler::order_tree(const Handle<node>& t) {
    for (int i = 0; i < t->aryty(); ++i) order_tree(t->arg(i));
    merge_step(t);
}

namespace {

// The term's argument 0, copied so that the merge, which rewrites chains in place, leaves the operand as
// it was; empty (after the message) when there is none.
Handle<node> operand_copy(Interpreter& in, const Handle<node>& t, const char* function) {
    if (in.aryty_of(t) < 1) {
        report(in, kMessage, "\n %s with invalid arguments", function);
        return {};
    }
    return in.copy_term(t->arg(0));
}

}  // namespace

int ord_fun(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand_copy(in, *term, "ord_fun");
    if (!x) return 0;
    mrg_handler(in).order_tree(x);
    in.assign(*term, x);
    return 1;
}

int mrg_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand_copy(in, *term, "mrg_can");
    if (!x) return 0;
    mrg_handler(in).merge_step(x);
    in.assign(*term, x);
    return 1;
}

}  // namespace ovr
