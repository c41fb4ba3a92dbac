// The canonical order of terms and the merging of associative-commutative chains (sums, products,
// disjunctions): members sorted, like members combined (x + x into 2x, x OR ~x into the module's value).
// Which operations take part, and their neutral, absorbing and complementary values, come from the rule
// module's system name ac_list.
#pragma once

#include "interpreter.h"

namespace ovr {

// Argument i of a compound term; an empty handle for a leaf or a missing argument, so that neither a
// leaf's payload nor a short ac_list entry is ever read as a term.
inline Handle<node> argument_or_empty(const Handle<node>& t, int i) {
    return t && i >= 0 && i < t->aryty() ? Handle<node>(t->arg(i)) : Handle<node>();
}

// One handler serves one call. Its current ac_list entry changes as chains are merged, so it is never
// kept between calls.
class mrg_handler {
public:
    explicit mrg_handler(Interpreter& in);

    // Three-way orders; each answers -1, 0 or 1, and none changes its operands.
    // Two INTEGER or FLOAT leaves by exact value; anything else is reported and ranks equal.
    int cmp_num(const Handle<node>& a, const Handle<node>& b);
    // Leaves: numbers, then texts, atoms, names and binaries, each kind ordered by its payload.
    int compare_leaves(const Handle<node>& a, const Handle<node>& b);
    // The term order: marks by creation, then arguments left to right, then fewer arguments first.
    int compare(const Handle<node>& a, const Handle<node>& b);
    // The order of chain members: numbers below everything else, a member in the current wrapper
    // ranked as its base, so that like members rank equal.
    int compare_chain_items(const Handle<node>& a, const Handle<node>& b);
    // compare_chain_items with "~" as the wrapper: x and ~x rank equal.
    int compare_literals(const Handle<node>& a, const Handle<node>& b);

    // Loads the ac_list entry of the operation; false (the entry unchanged) when it has none.
    bool find_ac_entry(const Handle<mark>& op);
    // One merge pass, in place: inserts the head member of the chain rooted at top into its tail, which
    // must be in canonical order already. 1 when the mark has no ac_list entry (nothing done), else 0.
    int merge_step(const Handle<node>& top);
    // Merges every chain of the term, in place, innermost first.
    void order_tree(const Handle<node>& t);

private:
    void apply_units(const Handle<node>& t);
    void apply_tail_units(const Handle<node>& top, const Handle<node>& parent, const Handle<node>& last);
    void swap_arguments(const Handle<node>& t);
    bool are_complementary(const Handle<node>& a, const Handle<node>& b) const;
    void to_pair_form(const Handle<node>& t);
    void from_pair_form(const Handle<node>& t);
    Handle<node> combine_like(const Handle<node>& a, const Handle<node>& b, const Handle<mark>& op);
    // t := a fresh copy of v, so that no result shares a node with the ac_list value.
    void put_copy(const Handle<node>& t, const Handle<node>& v);
    // The interpreter's can driver on t, in place.
    void canonical(const Handle<node>& t);
    bool is_chain(const Handle<node>& t, const Handle<mark>& op) const;
    void trace(const char* label, const Handle<node>& t);

    bool unary_ = false;  // the wrapper takes one argument (~x), not two (W(x, multiplicity))
    Handle<mark> wrapper_;
    Handle<node> neutral_, absorbing_, complement_;
    Handle<mark> not_mark_;
    bool trace_ = false;
    Interpreter& in_;
    Handle<Interpreter> interp_;  // handed to the can driver
};

}  // namespace ovr
