/*
 * Forms unions and intersections where operands may be finite sets, intervals or unions of
 * intervals. Both exported rules go through set_operation, which picks a path by the shapes of the
 * two operands: a merge of ordered lists, a set against intervals, or the interval rule passed in.
 * The result replaces the term.
 */
#include "line_sets.h"
#include "number_sets.h"

namespace ovr {
namespace {

// What tells the two rules apart: op steers the computation, while function only appears in error
// messages.
struct Names {
    const char* function;
    SetOp op;
};

bool interval_or_union(const TermStore& ts, const Handle<node>& t) { return is_interval(ts, t) || is_union(ts, t); }

// Two finite sets merged in ascending order; a value in both is taken once, from a.
int finite_sets(Interpreter& in, const Handle<node>& term, const Handle<node>& a, const Handle<node>& b,
                const Names& f) {
    bool unite = f.op == SetOp::kUnion;
    // Atom sets are settled before the merge, which would treat their atom as an ordinary element.
    // If both operands are atom sets, a is the one tested and b the other.
    if (is_atom_set(in, a) || is_atom_set(in, b)) {
        const Handle<node>& special = is_atom_set(in, a) ? a : b;
        const Handle<node>& other = is_atom_set(in, a) ? b : a;
        const Handle<node>& chain = special->arg(0);
        // The whole line absorbs a union and passes an intersection through; the empty set the reverse.
        if (!is_atom_named(in, chain, "InfSet") && !is_atom_named(in, chain, "EmptySet")) {
            report(in, kMessage, "\n %s with invalid arguments(set,EmptySet|InfSet)", f.function);
            return 0;
        }
        // True for InfSet in a union and for EmptySet in an intersection. InfSet intersected with
        // 2, 1 gives false, so the other set is the result, ordered as 1, 2.
        bool keeps_special = is_atom_named(in, chain, "InfSet") == unite;
        in.assign(term, keeps_special ? special : set_of(in, ordered_elements(in, other)));
        return 1;
    }
    std::vector<Handle<node>> xs = ordered_elements(in, a), ys = ordered_elements(in, b), result;
    size_t i = 0, j = 0;
    // Both lists must be ascending without repeats, which ordered_elements provides. For 1, 3 and
    // 2, 3 a union takes 1, then 2, then the shared 3 once; an intersection takes only the 3. Each
    // turn advances at least one index, so the loop ends.
    while (i < xs.size() && j < ys.size()) {
        int c = compare_values(in, xs[i], ys[j]);
        if (c == 0 || (unite && c != 1)) result.push_back(xs[i]);
        if (unite && c == 1) result.push_back(ys[j]);
        if (c != 1) ++i;
        if (c == 0 || c == 1) ++j;
    }
    // At most one list still has elements here. They belong to a union, but an intersection has
    // nothing left to match them with.
    if (unite) {
        result.insert(result.end(), xs.begin() + static_cast<long>(i), xs.end());
        result.insert(result.end(), ys.begin() + static_cast<long>(j), ys.end());
    }
    in.assign(term, set_of(in, result));
    return 1;
}

// A finite set against intervals: EmptySet and InfSet by their rule, listed points piece by piece.
int set_and_intervals(Interpreter& in, const Handle<node>& term, const Handle<node>& set,
                      const Handle<node>& intervals, const Names& f) {
    if (is_atom_set(in, set)) {
        const Handle<node>& chain = set->arg(0);
        if (is_atom_named(in, chain, "InfSet") || is_atom_named(in, chain, "EmptySet")) {
            bool keeps_set = is_atom_named(in, chain, "InfSet") == (f.op == SetOp::kUnion);
            in.assign(term, keeps_set ? set : intervals);
            return 1;
        }
    } else if (apply_set_op(in, term, f.op) == Outcome::kDone) {
        return 1;
    }
    // Reached by an atom set other than InfSet or EmptySet, and by any outcome of apply_set_op
    // except kDone.
    report(in, kMessage, "\n %s with invalid arguments(set,interval)", f.function);
    return 0;
}

int set_operation(Handle<Interpreter>* interp, Handle<node>* term, const Names& f, CanFunction intervals) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (is_sets(in, a) && is_sets(in, b)) return finite_sets(in, *term, a, b, f);
    if (is_sets(in, a) && interval_or_union(in, b)) return set_and_intervals(in, *term, a, b, f);
    // Swapping the operands is harmless because union and intersection are symmetric; a difference
    // could not be routed this way.
    if (interval_or_union(in, a) && is_sets(in, b)) return set_and_intervals(in, *term, b, a, f);
    if (interval_or_union(in, a) && interval_or_union(in, b)) return intervals(interp, term);
    // If either operand is of another kind, the term stays untouched and the return is still 1,
    // without a message.
    return 1;
}

}  // namespace

extern "C" int sets_unification(Handle<Interpreter>* interp, Handle<node>* term) {
    return set_operation(interp, term, {"sets_unification", SetOp::kUnion}, interval_unification);
}

extern "C" int sets_intersection(Handle<Interpreter>* interp, Handle<node>* term) {
    return set_operation(interp, term, {"sets_intersection", SetOp::kIntersection}, interval_intersection);
}

}  // namespace ovr
