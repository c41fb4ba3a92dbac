// The internal algebra forms as terms, and the small steps every family's operations are made of: the
// makers and tests of the forms, operation nodes handed to a canonical function, the truth answers, the
// rule module's external marks, and order-only mode switched off around one step.
#pragma once

#include "comparisons.h"
#include "contract.h"
#include "dispatch.h"

namespace ovr {

// New nodes of the internal marks that share their arguments; nothing is simplified.
inline Handle<node> make_degree(TermStore& ts, const Handle<node>& base, const Handle<node>& exponent) {
    return ts.make_node(ts.mk.DEGREE, {base, exponent});
}
inline Handle<node> make_mcomponent(TermStore& ts, const Handle<node>& head, const Handle<node>& rest) {
    return ts.make_node(ts.mk.MComponent, {head, rest});
}
inline Handle<node> make_component(TermStore& ts, const Handle<node>& head, const Handle<node>& rest) {
    return ts.make_node(ts.mk.Component, {head, rest});
}
inline Handle<node> make_append(TermStore& ts, const Handle<node>& head, const Handle<node>& rest) {
    return ts.make_node(ts.mk.Append, {head, rest});
}
inline Handle<node> make_glalgebra(TermStore& ts, const Handle<node>& numerator, const Handle<node>& denominator) {
    return ts.make_node(ts.mk.GLAlgebra, {numerator, denominator});
}
// The monomial coefficient $ power product; a power product that is the INTEGER 1 gives the coefficient,
// a coefficient that is the INTEGER 0 gives that 0.
Handle<node> make_factor(TermStore& ts, const Handle<node>& coefficient, const Handle<node>& power_product);

// A binary node of the mark: the internal forms are always binary, so their arguments can be read.
inline bool is_binary_of(const Handle<node>& t, const Handle<mark>& m) {
    return t && t->aryty() == 2 && t->mark() == m;
}
inline bool is_degree(const TermStore& ts, const Handle<node>& t) { return is_binary_of(t, ts.mk.DEGREE); }
inline bool is_mcomponent(const TermStore& ts, const Handle<node>& t) { return is_binary_of(t, ts.mk.MComponent); }
inline bool is_factor(const TermStore& ts, const Handle<node>& t) { return is_binary_of(t, ts.mk.Factor); }
inline bool is_component(const TermStore& ts, const Handle<node>& t) { return is_binary_of(t, ts.mk.Component); }
inline bool is_append(const TermStore& ts, const Handle<node>& t) { return is_binary_of(t, ts.mk.Append); }
inline bool is_glalgebra(const TermStore& ts, const Handle<node>& t) { return is_binary_of(t, ts.mk.GLAlgebra); }

// The strict orders the families' comparisons answer: a > b (mr) or a < b (ls).
enum class Order { kMore, kLess };

// An operand the family cannot take: its message at level 0 (the text, then the function's name when
// one is given), and the answer -1.
inline int invalid(Interpreter& in, const char* text, const char* function = "") {
    report(in, kMessage, "%s%s", text, function);
    return -1;
}

// An ATOM leaf that names a variable: none of the logic and set constants True, False, PlusInfSet,
// MinusInfSet, EmptySet, InfSet and NumLine.
bool is_variable(const TermStore& ts, const Handle<node>& t);

// Equal in value (the number code decides, the algebras behind it for other terms).
inline bool same(Interpreter& in, const Handle<node>& x, const Handle<node>& y) { return value_eq(in, x, y) == 1; }
// Value equality with the interpreter's 1 and 0.
inline bool is_one(Interpreter& in, const Handle<node>& t) { return value_eq(in, t, in.one_node) == 1; }
inline bool is_zero(Interpreter& in, const Handle<node>& t) { return value_eq(in, t, in.zero_node) == 1; }
// The term becomes the truth value 1 or 0.
inline void answer(Interpreter& in, const Handle<node>& term, bool truth) {
    in.assign(term, truth ? in.one_node : in.zero_node);
}

// f applied to a new node of the mark holding a and b: the node as f left it.
inline Handle<node> apply_with(Interpreter& in, CanFunction f, const Handle<mark>& m, const Handle<node>& a,
                               const Handle<node>& b) {
    Handle<node> t = in.make_node(m, {a, b});
    call_can(in, f, t);
    return t;
}
// The same with the mark of the term being rewritten, as the families build their inner operations.
inline Handle<node> apply_like(Interpreter& in, CanFunction f, const Handle<node>& term, const Handle<node>& a,
                               const Handle<node>& b) {
    return apply_with(in, f, term->mark(), a, b);
}
// f applied to a new one-argument node of the term's mark.
inline Handle<node> apply_like(Interpreter& in, CanFunction f, const Handle<node>& term, const Handle<node>& a) {
    Handle<node> t = in.make_node(term->mark(), {a});
    call_can(in, f, t);
    return t;
}
// f applied to a new node of the rule module's "mrk" mark of the operation (get_op_mark with its flag).
inline Handle<node> apply_op_mark(Interpreter& in, CanFunction f, int code, const Handle<node>& a,
                                  const Handle<node>& b) {
    return apply_with(in, f, get_op_mark(in, code, true), a, b);
}
// x op y answered 1 by the comparison f (ls_can, mr_can), on an APPLMRK node.
inline bool holds(Interpreter& in, CanFunction f, const Handle<node>& x, const Handle<node>& y) {
    return is_one(in, apply_op(in, f, x, y));
}

// A node of the rule module's operation, under either of its two names. A module without the mark
// yields APPLMRK from get_op_mark, and an application is never taken for an operation.
bool has_op_mark(const TermStore& ts, const Handle<node>& t, int code);
// The mark that converted terms get: the first of the two names the module has, else APPLMRK.
Handle<mark> external_mark(const TermStore& ts, const char* first_name, const char* second_name);

// Switches order-only mode off while it lives when `when` holds and the mode is on, and on again after.
class OrderModeOff {
public:
    OrderModeOff(Interpreter& in, bool when) : in_(in), switched_(when && in.use_only_order()) {
        if (switched_) in_.set_use_only_order(0);
    }
    ~OrderModeOff() {
        if (switched_) in_.set_use_only_order(1);
    }
    OrderModeOff(const OrderModeOff&) = delete;
    OrderModeOff& operator=(const OrderModeOff&) = delete;

private:
    Interpreter& in_;
    bool switched_;
};

// The term in order-only mode computed (numeric_eval_copy), else the term itself.
inline Handle<node> value_in_order_mode(Interpreter& in, const Handle<node>& t) {
    return in.use_only_order() ? numeric_eval_copy(in, t) : t;
}

// The procedure form of a converter: each of the count argument terms converted in place; answers 1.
template <class Convert>
int convert_each(Handle<Interpreter>* interp, Handle<node>* args, int count, Convert convert) {
    for (int i = 0; i < count; ++i) convert(**interp, args[i]);
    return 1;
}

}  // namespace ovr
