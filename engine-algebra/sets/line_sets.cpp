/*
 * Set operations on the number line. An operand is read into pieces, combine ranks all bounds and
 * cuts the line into points and open gaps, and each region is kept or dropped by membership in the
 * two operands. Runs of kept regions become the pieces of the result, which line_set_term writes
 * back as a term. apply_set_op drives this whole path, while is_subset stops at the pieces and
 * asks whether the difference is empty. All of it rests on compare_values: one pair of bounds
 * without a known order leaves the operation undecided.
 */
#include "line_sets.h"

#include <cstring>

#include "comparisons.h"
#include "ovralg.h"

namespace ovr {
namespace {

// The comparison works on copies, which keeps its evaluation away from the caller's bounds. An
// answer that does not reduce to 1 counts as not holding, so false here does not prove the
// opposite.
bool holds(Interpreter& in, CanFunction f, const Handle<node>& a, const Handle<node>& b) {
    Handle<node> answer = apply_op(in, f, in.copy_term(a), in.copy_term(b));
    return value_eq(in, answer, in.one_node) == 1;
}

bool is_closed(Interpreter& in, const Handle<node>& flag) { return value_eq(in, flag, in.one_node) == 1; }

bool is_infinity(const TermStore& ts, const Handle<node>& t) {
    return is_atom_named(ts, t, "MinusInfSet") || is_atom_named(ts, t, "PlusInfSet");
}

Handle<node> atom_node(Interpreter& in, const char* text) { return in.make_atom_node(in.get_atom(text)); }

Piece whole_line(Interpreter& in) { return {atom_node(in, "MinusInfSet"), atom_node(in, "PlusInfSet")}; }

// Appends to out as it goes, so a false answer can leave pieces behind, for instance from the
// first arm of a union whose second arm is unreadable. Callers must drop out in that case.
bool read_piece_or_point(Interpreter& in, const Handle<node>& t, LineSet& out, bool in_union) {
    if (is_interval(in, t)) {
        Handle<node> lo = t->arg(2), hi = t->arg(3);
        // An upper bound Sets(InfSet) is plus infinity.
        if (is_sets(in, hi) && is_atom_named(in, hi->arg(0), "InfSet")) hi = atom_node(in, "PlusInfSet");
        out.push_back({lo, hi, is_closed(in, t->arg(0)) && !is_infinity(in, lo),
                       is_closed(in, t->arg(1)) && !is_infinity(in, hi)});
        return true;
    }
    if (is_sets(in, t)) {
        for (const Handle<node>& e : set_elements(in, t)) {
            // EmptySet adds no piece, so Sets(EmptySet) reads successfully as an empty list.
            if (is_atom_named(in, e, "EmptySet")) continue;
            out.push_back(is_atom_named(in, e, "InfSet") ? whole_line(in) : Piece{e, e, true, true});
        }
        return true;
    }
    if (is_union(in, t))
        return read_piece_or_point(in, t->arg(0), out, true) && read_piece_or_point(in, t->arg(1), out, true);
    if (in_union && in.is_number(t)) {
        out.push_back({t, t, true, true});
        return true;
    }
    return false;
}

// A piece with its ends as ranks among the sorted bounds.
struct Ranked {
    int lo, hi;
    bool lo_closed, hi_closed;
};

// Regions of k sorted bounds: odd r is the point of bound (r-1)/2, even r the open gap between bounds
// r/2-1 and r/2.
bool covers(const std::vector<Ranked>& s, int r) {
    for (const Ranked& p : s) {
        // With bounds 0 and 1, region 1 is the point 0, region 2 the gap and region 3 the point 1;
        // [0, 1) covers 1 and 2. A gap needs no flags, since a piece spans it whole or not at all.
        int i = r / 2;
        bool in = r % 2 == 1 ? (p.lo < i || (p.lo == i && p.lo_closed)) && (i < p.hi || (i == p.hi && p.hi_closed))
                             : p.lo <= i - 1 && i <= p.hi;
        if (in) return true;
    }
    return false;
}

}  // namespace

bool is_interval(const TermStore& ts, const Handle<node>& t) {
    return t && t->mark() == ts.mk.Interval && t->aryty() == 4;
}
bool is_sets(const TermStore& ts, const Handle<node>& t) { return t && t->mark() == ts.mk.Sets && t->aryty() > 0; }
bool is_union(const TermStore&, const Handle<node>& t) {
    return t && t->aryty() == 2 && t->mark() && t->mark()->text && std::strcmp(t->mark()->text->c_str(), "OR") == 0;
}
bool is_set_like(const TermStore& ts, const Handle<node>& t) {
    return is_interval(ts, t) || is_sets(ts, t) || is_union(ts, t);
}
bool is_atom_named(const TermStore& ts, const Handle<node>& t, const char* text) {
    Handle<atom> a = ts.is_atom(t) ? ts.atom_of(t) : Handle<atom>();
    return a && a->text && std::strcmp(a->text->c_str(), text) == 0;
}

Handle<node> truth(Interpreter& in, bool v) { return in.make_int(v ? 1 : 0); }
Handle<node> make_sets(Interpreter& in, const Handle<node>& chain) { return in.make_node(in.mk.Sets, {chain}); }
Handle<node> empty_set(Interpreter& in) { return make_sets(in, atom_node(in, "EmptySet")); }
Handle<node> make_union(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    return in.make_node(in.get_mark("OR"), {a, b});
}

std::vector<Handle<node>> set_elements(Interpreter& in, const Handle<node>& set) {
    std::vector<Handle<node>> elements;
    for (int i = 0; i < set->aryty(); ++i) {
        Handle<node> chain = set->arg(i);
        for (; chain && chain->mark() == in.marks.comma && chain->aryty() == 2; chain = chain->arg(1))
            elements.push_back(chain->arg(0));
        // The loop stops at the tail, which is the last element itself: (a, (b, c)) yields a and b
        // in the loop and c here.
        elements.push_back(chain);
    }
    return elements;
}

Handle<node> set_of(Interpreter& in, const std::vector<Handle<node>>& elements) {
    if (elements.empty()) return empty_set(in);
    Handle<node> chain = elements.back();
    // Built from the back so that the chain nests to the right: c, then (b, c), then (a, (b, c)).
    for (auto e = elements.rbegin() + 1; e != elements.rend(); ++e) chain = in.make_pair(*e, chain);
    return make_sets(in, chain);
}

int compare_values(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (value_eq(in, a, b) == 1) return 0;
    if (holds(in, ls_can, a, b)) return -1;
    if (holds(in, mr_can, a, b)) return 1;
    return kUndecided;
}

bool read_line_set(Interpreter& in, const Handle<node>& t, LineSet& out) {
    return read_piece_or_point(in, t, out, false);
}

std::optional<LineSet> combine(Interpreter& in, const LineSet& a, const LineSet& b, SetOp op) {
    // Every bound once, in ascending order by insertion; ranks replace the bounds from then on.
    std::vector<Handle<node>> bounds;
    // Finds the rank of v, inserting it when no bound equals it. An insertion shifts the ranks
    // above it, so a rank holds only once no more bounds are added.
    auto rank_of = [&](const Handle<node>& v) -> std::optional<int> {
        int at = static_cast<int>(bounds.size());
        for (int i = 0; i < static_cast<int>(bounds.size()); ++i) {
            int c = compare_values(in, v, bounds[i]);
            if (c == kUndecided) return std::nullopt;
            if (c == 0) return i;
            // Notes the first greater bound but scans on, because v must be comparable with each
            // bound. at equal to the size means that none was greater so far.
            if (c < 0 && at == static_cast<int>(bounds.size())) at = i;
        }
        bounds.insert(bounds.begin() + at, v);
        return at;
    };
    for (const LineSet* s : {&a, &b})
        for (const Piece& p : *s)
            if (!rank_of(p.lo) || !rank_of(p.hi)) return std::nullopt;
    // Runs after all bounds are in the list, so rank_of finds an equal one each time, inserts
    // nothing and returns stable ranks.
    auto ranked = [&](const LineSet& s) {
        std::vector<Ranked> r;
        for (const Piece& p : s) r.push_back({*rank_of(p.lo), *rank_of(p.hi), p.lo_closed, p.hi_closed});
        return r;
    };
    std::vector<Ranked> ra = ranked(a), rb = ranked(b);
    auto included = [&](int r) {
        bool x = covers(ra, r), y = covers(rb, r);
        switch (op) {
            case SetOp::kUnion:
                return x || y;
            case SetOp::kIntersection:
                return x && y;
            default:
                return x && !y;
        }
    };
    LineSet result;
    // Nothing lies below the first bound or above the last, so the outer regions are left out.
    // Without bounds last is -1 and the result stays empty.
    int last = 2 * static_cast<int>(bounds.size()) - 1;
    for (int r = 1; r <= last; ++r) {
        if (!included(r)) continue;
        int start = r;
        while (r + 1 <= last && included(r + 1)) ++r;
        // An odd region is a point and closes its end, an even one leaves it open. For [0, 2]
        // minus the point 1, the kept runs are 1 to 2 and 4 to 5, which give [0, 1) and (1, 2].
        bool lo_closed = start % 2 == 1, hi_closed = r % 2 == 1;
        // One bound can end one piece and start the next, so each piece takes its own copy.
        result.push_back({in.copy_term(bounds[lo_closed ? start / 2 : start / 2 - 1]),
                          in.copy_term(bounds[r / 2]), lo_closed, hi_closed});
    }
    return result;
}

Handle<node> line_set_term(Interpreter& in, const LineSet& s) {
    std::vector<Handle<node>> items, points;
    auto flush_points = [&] {
        if (!points.empty()) items.push_back(set_of(in, points));
        points.clear();
    };
    for (const Piece& p : s) {
        if (p.lo_closed && p.hi_closed && value_eq(in, p.lo, p.hi) == 1) {
            points.push_back(p.lo);
            continue;
        }
        // Points gathered so far go out before the interval, which keeps the ascending order: 1, 2
        // and (3, 4) become Sets(1, 2) in union with the interval.
        flush_points();
        items.push_back(in.make_node(in.mk.Interval, {truth(in, p.lo_closed), truth(in, p.hi_closed), p.lo, p.hi}));
    }
    flush_points();
    if (items.empty()) return empty_set(in);
    Handle<node> t = items.back();
    for (auto i = items.rbegin() + 1; i != items.rend(); ++i) t = make_union(in, *i, t);
    return t;
}

// Compares position by position, so both lists must be in the same order, as combine leaves them.
// Bounds whose equality is not established count as different.
bool same_pieces(Interpreter& in, const LineSet& a, const LineSet& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].lo_closed != b[i].lo_closed || a[i].hi_closed != b[i].hi_closed ||
            value_eq(in, a[i].lo, b[i].lo) != 1 || value_eq(in, a[i].hi, b[i].hi) != 1)
            return false;
    return true;
}

Outcome apply_set_op(Interpreter& in, const Handle<node>& term, SetOp op) {
    LineSet a, b;
    if (!read_line_set(in, operand(term, 0), a) || !read_line_set(in, operand(term, 1), b)) return Outcome::kNotSets;
    std::optional<LineSet> r = combine(in, a, b, op);
    if (!r) return Outcome::kUndecided;
    in.assign(term, line_set_term(in, *r));
    return Outcome::kDone;
}

std::optional<bool> is_subset(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    LineSet x, y;
    if (!read_line_set(in, a, x) || !read_line_set(in, b, y)) return std::nullopt;
    // a lies within b exactly when a minus b is empty: [0, 1] minus [0, 2] leaves no piece, [0, 2]
    // minus [0, 1] leaves (1, 2].
    std::optional<LineSet> rest = combine(in, x, y, SetOp::kDifference);
    if (!rest) return std::nullopt;
    return rest->empty();
}

}  // namespace ovr
