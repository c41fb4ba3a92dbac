#include "intervals.h"

#include "comparisons.h"
#include "line_sets.h"

namespace ovr {
namespace {

// OR nodes of the term, wherever they sit, take the external union mark in place.
void to_external_union(Interpreter& in, Handle<node> t, const Handle<mark>& external) {
    if (in.is_name(t)) t = in.name_slot_of(t);
    if (!t) return;
    if (is_union(in, t)) t->set_mark(external);
    for (int i = 0; i < t->aryty(); ++i) to_external_union(in, t->arg(i), external);
}

}  // namespace

extern "C" int interval_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> t = *term;
    if (!is_interval(in, t)) return 0;
    Handle<node> lf = t->arg(0), rf = t->arg(1), lo = t->arg(2), hi = t->arg(3);
    auto is_one = [&](const Handle<node>& f) { return in.equal_leaf(f, in.one_node) != 0; };
    auto is_zero = [&](const Handle<node>& f) { return in.equal_leaf(f, in.zero_node) != 0; };
    if (is_atom_named(in, lo, "MinusInfSet") && is_atom_named(in, hi, "PlusInfSet") && is_zero(lf) && is_zero(rf))
        return 1;
    if (value_eq(in, lo, hi) == 1) {
        if (in.equal_leaf(lf, rf) == 0) throw kNoResultCode;
        // A closed point is that number; an open one holds nothing.
        in.assign(t, is_one(lf) ? lo : empty_set(in));
        return 1;
    }
    if (is_sets(in, lo)) throw kIntervalErrorCode;
    if (is_sets(in, hi) && !(is_atom_named(in, hi->arg(0), "InfSet") && is_zero(rf))) throw kIntervalErrorCode;
    if (value_eq(in, apply_op(in, mr_can, in.copy_term(lo), in.copy_term(hi)), in.one_node) == 1)
        throw kIntervalErrorCode;
    if (is_atom_named(in, lo, "MinusInfSet") && is_one(lf)) throw kIntervalErrorCode;
    if (is_atom_named(in, hi, "PlusInfSet") && is_one(rf)) throw kIntervalErrorCode;
    if (is_atom_named(in, lo, "PlusInfSet") && is_atom_named(in, hi, "MinusInfSet")) throw kIntervalErrorCode;
    return 1;
}

extern "C" int interval_int2ext(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    // Looked up in this interpreter on every call: the union marks belong to the rule module it runs.
    Handle<mark> external = in.find_mark("mrkOR");
    if (external) to_external_union(in, *term, external);
    return 1;
}

extern "C" int intervalint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    for (int i = 0; i < count; ++i) interval_int2ext(interp, &args[i]);
    return 1;
}

}  // namespace ovr
