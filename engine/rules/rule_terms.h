// Reading the terms rule systems are made of: pattern variables, instructions of matching programs and
// rule-system values. Every accessor tolerates malformed terms, which rule modules can build by hand.
#pragma once

#include "interpreter.h"

namespace ovr::rules {

// What arg_of answers for a missing argument: a constant, so that no use pays for a guarded static.
inline const Handle<node> kNoArgument;

// Argument i of a compound node; an empty handle for leaves and indexes out of range, so that a leaf's
// payload is never taken for a term.
inline const Handle<node>& arg_of(const Handle<node>& t, int i) {
    return t && i >= 0 && i < t->aryty() ? t->args()[i] : kNoArgument;
}

// The index of a pattern variable var(i); -1 for any other term. The marks var and INTEGER are given
// by a caller that reads them once for many terms.
inline int var_index(const mark* var, const mark* integer, node* t) {
    if (t == nullptr || t->mark().get() != var || t->aryty() != 1) return -1;
    node* index = t->args()[0].get();
    if (index == nullptr || index->mark().get() != integer || index->size() != 4) return -1;
    int i = static_cast<const IntCell*>(index->args()[0].raw())->value;
    return i >= 0 ? i : -1;
}
inline int var_index(const Interpreter& in, node* t) {
    return var_index(in.marks.var.get(), in.mk.INTEGER.get(), t);
}
inline int var_index(const Interpreter& in, const Handle<node>& t) { return var_index(in, t.get()); }

// The value of a small INTEGER node; the fallback for any other term.
inline int small_int_or(const Interpreter& in, const Handle<node>& t, int fallback) {
    node* n = t.get();
    if (n == nullptr || n->mark().get() != in.mk.INTEGER.get() || n->size() != 4) return fallback;
    return static_cast<const IntCell*>(n->args()[0].raw())->value;
}

inline bool has_shape(const Handle<node>& t, const Handle<mark>& m, int aryty) {
    return t && t->mark() == m && t->aryty() == aryty;
}
inline bool is_application(const Interpreter& in, const Handle<node>& t) {
    return has_shape(t, in.mk.APPLMRK, 2);
}
inline bool is_alternative(const Interpreter& in, const Handle<node>& t) {
    return has_shape(t, in.marks.ADD, 2);
}

// The atom `_`: an unbound slot, and with skip_key = 1 a wildcard of matching.
inline bool is_any(const Interpreter& in, node* t) {
    return t != nullptr && t->mark().get() == in.mk.ATOM.get() && t->aryty() == 0 && in.any_node &&
           t->args()[0].raw() == in.any_node->args()[0].raw();
}

// The instance of a condition or the state of a switch counts as false only when it equals the zero term.
// The usual instances, the kept 1 and 0 nodes of predicates and other small integers, are decided in place.
inline bool is_zero(const Interpreter& in, const Handle<node>& t) {
    if (t == in.zero_node) return true;
    if (in.is_small_int(t) && in.is_small_int(in.zero_node))
        return static_cast<const IntCell*>(t->args()[0].raw())->value ==
               static_cast<const IntCell*>(in.zero_node->args()[0].raw())->value;
    return in.equal_leaf(t, in.zero_node);
}

// A rule system in source form: rs (variables) (rules), an application of the atom rs.
inline bool is_source_rule_system(const Interpreter& in, const Handle<node>& t) {
    return is_application(in, t) && in.equal_leaf(t->arg(0), in.rs_atom_node) &&
           is_application(in, t->arg(1));
}

// The rule system a value designates through names: a compiled one or one in source form; else empty.
inline Handle<node> rule_system_of(Interpreter& in, const Handle<node>& value) {
    Handle<node> t = in.deref(value);
    if (t && t->mark() == in.marks.compiled_rs) return t;
    if (is_application(in, t) && in.equal_leaf(t->arg(0), in.rs_atom_node)) return t;
    return {};
}

// Library procedures may be called with fewer arguments than they read.
inline bool has_arguments(Interpreter& in, int count, int needed, const char* procedure) {
    if (count >= needed) return true;
    report(in, kError, "%s: %d argument(s) expected, %d given", procedure, needed, count);
    return false;
}

}  // namespace ovr::rules
