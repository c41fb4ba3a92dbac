// Subsets of the number line as terms and as the ordered pieces every set operation works on. The terms
// are Interval(left flag, right flag, lower, upper), Sets(element chain) and unions under the mark "OR";
// an operation reads its operands into pieces, combines them region by region and writes the result
// back in one normal form, so that no shape of the operands leaks into the answer.
#pragma once

#include <optional>
#include <vector>

#include "contract.h"

namespace ovr {

bool is_interval(const TermStore& ts, const Handle<node>& t);
bool is_sets(const TermStore& ts, const Handle<node>& t);
// A node of the mark named "OR"; the mark belongs to the rule module, so it is known by its text.
bool is_union(const TermStore& ts, const Handle<node>& t);
bool is_set_like(const TermStore& ts, const Handle<node>& t);
bool is_atom_named(const TermStore& ts, const Handle<node>& t, const char* text);

// New terms; every flag a new INTEGER node, so that no later change in place reaches $_one or $_zero.
Handle<node> truth(Interpreter& in, bool v);
Handle<node> make_sets(Interpreter& in, const Handle<node>& chain);
Handle<node> empty_set(Interpreter& in);
Handle<node> make_union(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

// The elements of a Sets term: the chains of all its arguments, walked head to tail.
std::vector<Handle<node>> set_elements(Interpreter& in, const Handle<node>& set);
// Elements as a comma chain, first to last; Sets(EmptySet) for none.
Handle<node> set_of(Interpreter& in, const std::vector<Handle<node>>& elements);

// The order of two values by the comparisons: -1, 0 or 1, or kUndecided when neither ls_can, mr_can nor
// value_eq settles it (symbolic bounds).
constexpr int kUndecided = 2;
int compare_values(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

// One connected piece; a point is a piece with equal ends, both closed.
struct Piece {
    Handle<node> lo, hi;
    bool lo_closed = false, hi_closed = false;
};
using LineSet = std::vector<Piece>;

// The pieces of a set-like term; false when it is none. Inside a union a bare number is a point (the
// normal form of a closed interval of one point). Infinite ends are open whatever their flag says.
bool read_line_set(Interpreter& in, const Handle<node>& t, LineSet& out);

enum class SetOp { kUnion, kIntersection, kDifference };
// a op b as pieces in ascending order, pairwise apart (no two could be merged); empty when the bounds
// cannot all be ordered.
std::optional<LineSet> combine(Interpreter& in, const LineSet& a, const LineSet& b, SetOp op);
// The normal form: Sets(EmptySet), or a right-nested union of Interval terms and Sets terms that gather
// the neighbouring points, in ascending order.
Handle<node> line_set_term(Interpreter& in, const LineSet& s);
// Equal pieces, bound by bound (by value) and flag by flag.
bool same_pieces(Interpreter& in, const LineSet& a, const LineSet& b);

enum class Outcome { kDone, kNotSets, kUndecided };
// The term := (argument 0) op (argument 1) in normal form; the term is unchanged unless kDone.
Outcome apply_set_op(Interpreter& in, const Handle<node>& term, SetOp op);
// a ⊆ b for two set-like terms; empty when they are none or their bounds cannot be ordered.
std::optional<bool> is_subset(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

}  // namespace ovr
