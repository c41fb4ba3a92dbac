/*
 * Union, intersection and inclusion for operands that are intervals or unions. The two set
 * operations go through interval_op to apply_set_op, which rewrites the term; the two inclusions
 * go through inclusion to is_subset and leave a truth value. Where the bounds cannot be ordered,
 * the functions answer 0 and the term stays as it was.
 */
#include "line_sets.h"
#include "ovralg.h"

namespace ovr {
namespace {

bool interval_or_union(const TermStore& ts, const Handle<node>& t) { return is_interval(ts, t) || is_union(ts, t); }

// Operands that are both intervals or unions; symbolic bounds leave the term to the rule module.
int interval_op(Interpreter& in, const Handle<node>& term, SetOp op, int not_intervals) {
    // The caller chooses the answer for other operands: the union answers 0, the intersection 1,
    // both without changing the term.
    if (!interval_or_union(in, operand(term, 0)) || !interval_or_union(in, operand(term, 1))) return not_intervals;
    return apply_set_op(in, term, op) == Outcome::kDone ? 1 : 0;
}

// a ⊆ b, the term becomes 1 or 0.
int inclusion(Interpreter& in, const Handle<node>& term, const Handle<node>& a, const Handle<node>& b,
              const char* function) {
    if (!interval_or_union(in, a) || !interval_or_union(in, b)) {
        report(in, kMessage, "Invalid argument in %s", function);
        return 0;
    }
    std::optional<bool> inside = is_subset(in, a, b);
    if (!inside) return 0;
    in.assign(term, truth(in, *inside));
    return 1;
}

}  // namespace

extern "C" int interval_unification(Handle<Interpreter>* interp, Handle<node>* term) {
    return interval_op(**interp, *term, SetOp::kUnion, 0);
}

extern "C" int interval_intersection(Handle<Interpreter>* interp, Handle<node>* term) {
    return interval_op(**interp, *term, SetOp::kIntersection, 1);
}

extern "C" int interval_ls(Handle<Interpreter>* interp, Handle<node>* term) {
    return inclusion(**interp, *term, operand(*term, 0), operand(*term, 1), "interval_ls");
}

// The operands are swapped, so this asks whether the second lies within the first.
extern "C" int interval_mr(Handle<Interpreter>* interp, Handle<node>* term) {
    return inclusion(**interp, *term, operand(*term, 1), operand(*term, 0), "interval_mr");
}

}  // namespace ovr
