/*
 * Decides membership, inclusion and equality of set-like terms, orders the elements of a set and
 * takes differences. The exported rules read their operands from the term and rewrite it in place.
 * Operands that both list their elements can be settled here value by value; mixed shapes go
 * through the line-set code, and an order test or difference without a Sets operand goes to the
 * interval rules.
 */
#include "number_sets.h"

#include "comparisons.h"
#include "line_sets.h"

namespace ovr {
namespace {

// A Sets term that lists its elements (none of them EmptySet or InfSet).
bool is_finite_set(Interpreter& in, const Handle<node>& t) {
    if (!is_sets(in, t)) return false;
    for (const Handle<node>& e : set_elements(in, t))
        if (is_atom_named(in, e, "EmptySet") || is_atom_named(in, e, "InfSet")) return false;
    return true;
}

// Only a definite 1 from value_eq counts as a match, so a pair it cannot decide is treated as
// different.
bool contains_value(Interpreter& in, const std::vector<Handle<node>>& set, const Handle<node>& x) {
    for (const Handle<node>& e : set)
        if (value_eq(in, e, x) == 1) return true;
    return false;
}

bool holds_all(Interpreter& in, const std::vector<Handle<node>>& set, const std::vector<Handle<node>>& xs) {
    for (const Handle<node>& x : xs)
        if (!contains_value(in, set, x)) return false;
    return true;
}

// x ∈ s for an element x, x ⊆ s for a set-like x. Finite sets go element by element, so that elements
// the comparisons cannot order (atoms against numbers) still count; empty when undecided.
std::optional<bool> contained(Interpreter& in, const Handle<node>& x, const Handle<node>& s) {
    bool element = !is_set_like(in, x);
    // A lone element is checked as a one-item list, so membership and inclusion share the same
    // test. An x without elements passes at once, since holds_all finds nothing missing.
    if (is_finite_set(in, s) && (element || is_finite_set(in, x)))
        return holds_all(in, set_elements(in, s), element ? std::vector<Handle<node>>{x} : set_elements(in, x));
    return is_subset(in, element ? make_sets(in, x) : x, s);
}

int answer_contained(Interpreter& in, const Handle<node>& term, const Handle<node>& x, const Handle<node>& s) {
    std::optional<bool> inside = contained(in, x, s);
    // An undecided question returns 0 before the assign, which leaves the term as it was instead
    // of turning it into a false.
    if (!inside) return 0;
    in.assign(term, truth(in, *inside));
    return 1;
}

// The union with an empty LineSet adds no points; it is there to bring the pieces into the form
// that same_pieces compares. The result is empty if the term cannot be read or the pieces cannot
// be combined.
std::optional<LineSet> normal_pieces(Interpreter& in, const Handle<node>& t) {
    LineSet s;
    if (!read_line_set(in, t, s)) return std::nullopt;
    return combine(in, s, {}, SetOp::kUnion);
}

}  // namespace

bool is_atom_set(const TermStore& ts, const Handle<node>& t) {
    return is_sets(ts, t) && t->aryty() == 1 && ts.is_atom(t->arg(0));
}

std::vector<Handle<node>> ordered_elements(Interpreter& in, const Handle<node>& set) {
    std::vector<Handle<node>> sorted;
    for (const Handle<node>& e : set_elements(in, set)) {
        // A position equal to sorted.size() means that no larger element has been met yet. The
        // scan goes on after one is found, because an equal value may still follow. For 3, 1, 3
        // the list grows from [3] to [1, 3], and the second 3 is dropped.
        size_t at = sorted.size();
        bool seen = false;
        for (size_t i = 0; i < sorted.size() && !seen; ++i) {
            int c = compare_values(in, e, sorted[i]);
            seen = c == 0;
            if (c == -1 && at == sorted.size()) at = i;
        }
        if (!seen) sorted.insert(sorted.begin() + static_cast<long>(at), e);
    }
    return sorted;
}

int sets_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (std::optional<LineSet> x = normal_pieces(in, a), y = normal_pieces(in, b); x && y)
        return same_pieces(in, *x, *y);
    if (is_finite_set(in, a) && is_finite_set(in, b)) {
        std::vector<Handle<node>> xs = set_elements(in, a), ys = set_elements(in, b);
        // Both directions are needed: 1, 2 lies within 1, 2, 3 but not the reverse. Repeats do not
        // matter, so 1, 1, 2 equals 1, 2.
        return holds_all(in, xs, ys) && holds_all(in, ys, xs);
    }
    return in.equal_terms(a, b);
}

extern "C" int sets_makeorder(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    // An atom chain (EmptySet, InfSet) is a set as it stands.
    if ((*term)->aryty() == 0 || is_atom_set(in, *term)) return 1;
    in.assign(*term, set_of(in, ordered_elements(in, *term)));
    return 1;
}

extern "C" int sets_in(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    return answer_contained(in, *term, operand(*term, 0), operand(*term, 1));
}

extern "C" int sets_ls(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (is_sets(in, a) || is_sets(in, b)) return answer_contained(in, *term, a, b);
    return interval_ls(interp, term);
}

extern "C" int sets_mr(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    // The operands change places: a contains b exactly when b is contained in a.
    if (is_sets(in, a) || is_sets(in, b)) return answer_contained(in, *term, b, a);
    return interval_mr(interp, term);
}

extern "C" int sets_sub(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!is_sets(in, a) && !is_sets(in, b)) return interval_sub(interp, term);
    if (is_finite_set(in, a) && is_finite_set(in, b)) {
        // What remains keeps the order it had in a: 3, 1, 2 without 1 leaves 3, 2.
        std::vector<Handle<node>> rest, removed = set_elements(in, b);
        for (const Handle<node>& e : set_elements(in, a))
            if (!contains_value(in, removed, e)) rest.push_back(e);
        in.assign(*term, set_of(in, rest));
        return 1;
    }
    // Reached when at least one operand is a Sets term but not both list their elements. Only
    // kNotSets is reported; other failures return 0 without a message from here.
    switch (apply_set_op(in, *term, SetOp::kDifference)) {
        case Outcome::kDone:
            return 1;
        case Outcome::kNotSets:
            report(in, kMessage, "\n sets_sub with invalid arguments");
            return 0;
        default:
            return 0;
    }
}

}  // namespace ovr
