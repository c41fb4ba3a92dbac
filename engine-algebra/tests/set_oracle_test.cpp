// Random expressions of intervals and finite sets, evaluated by the engine and by a brute-force
// membership check at sample points; the engine's answer must also be in normal form.
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "set_fixture.h"

namespace ovr::testing {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// One set in two forms built side by side: the term the engine reads and a predicate that decides
// membership without the engine. Both must describe the same set, or the comparison in the test
// means nothing.
struct Expr {
    std::string text;
    std::function<bool(double)> contains;
};

class SetOracle : public SetTest {
  protected:
    // The constant seed repeats the same draws on each run, so a failing expression comes up
    // again.
    std::mt19937 rng{20240917};
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    Expr interval() {
        // hi starts at lo + 1, so no interval is empty or a single point: lo = 5 forces hi = 6.
        int lo = pick(0, 5), hi = pick(lo + 1, 6);
        bool lc = pick(0, 1), rc = pick(0, 1);
        bool minus_inf = pick(0, 5) == 0, plus_inf = pick(0, 5) == 0;
        double l = minus_inf ? -kInf : lo, h = plus_inf ? kInf : hi;
        // An infinite end is written as open, whatever flag was drawn for it.
        lc = lc && !minus_inf;
        rc = rc && !plus_inf;
        std::string text = "Interval(" + std::to_string(lc) + "," + std::to_string(rc) + "," +
                           (minus_inf ? "MinusInfSet" : std::to_string(lo)) + "," +
                           (plus_inf ? "PlusInfSet" : std::to_string(hi)) + ")";
        return {text, [=](double x) { return (l < x || (lc && x == l)) && (x < h || (rc && x == h)); }};
    }

    Expr finite_set() {
        // Draws 2 to 7 fall through to a listed set, so EmptySet and InfSet each come up about
        // once in eight.
        switch (pick(0, 7)) {
            case 0:
                return {"Sets(EmptySet)", [](double) { return false; }};
            case 1:
                return {"Sets(InfSet)", [](double) { return true; }};
            default:
                break;
        }
        // Elements are neither sorted nor distinct, so a text like Sets(3,1,3) also exercises the
        // engine's ordering and removal of duplicates.
        std::vector<int> elements(pick(1, 3));
        std::string text = "Sets(";
        for (int& e : elements) {
            e = pick(0, 6);
            // The address, not the value, marks the last element, since an equal value may stand
            // earlier. This needs e to be a reference.
            text += std::to_string(e) + (&e == &elements.back() ? ")" : ",");
        }
        return {text, [=](double x) {
                    for (int e : elements)
                        if (x == e) return true;
                    return false;
                }};
    }

    Expr expression(int depth) {
        // Depth 0 always gives a leaf, which bounds the recursion: depth 3 yields at most eight
        // leaves.
        if (depth == 0 || pick(0, 2) == 0) return pick(0, 2) ? interval() : finite_set();
        Expr a = expression(depth - 1), b = expression(depth - 1);
        switch (pick(0, 2)) {
            case 0:
                // The lambda copies both operands, so the predicate stays valid after a and b go
                // out of scope.
                return {"cup(" + a.text + "," + b.text + ")", [=](double x) { return a.contains(x) || b.contains(x); }};
            case 1:
                return {"cap(" + a.text + "," + b.text + ")", [=](double x) { return a.contains(x) && b.contains(x); }};
            default:
                return {"setminus(" + a.text + "," + b.text + ")",
                        [=](double x) { return a.contains(x) && !b.contains(x); }};
        }
    }

    // The engine's answer read back as pieces [lo, hi] with closed ends; false for a shape outside the
    // set forms.
    struct Piece {
        double lo, hi;
        bool lc, rc;
    };
    double bound(const Handle<node>& t) {
        // Any atom not starting with M counts as plus infinity; a term that is no atom must be an
        // integer.
        if (in.is_atom(t)) return in.text_of(in.atom_of(t))->c_str()[0] == 'M' ? -kInf : kInf;
        return in.int_of(t)->value;
    }
    bool pieces(const Handle<node>& t, std::vector<Piece>& out) {
        if (t->mark() == in.mk.Interval) {
            out.push_back({bound(t->arg(2)), bound(t->arg(3)), in.int_of(t->arg(0))->value == 1,
                           in.int_of(t->arg(1))->value == 1});
            // Rejects an interval without width: a single point has to come back as Sets(2), not
            // as Interval(1,1,2,2).
            return out.back().lo < out.back().hi;
        }
        if (t->mark() == in.mk.Sets) {
            Handle<node> chain = t->arg(0);
            // The elements nest to the right, so the loop takes 1 and 2 of Sets(1,2,3) and leaves
            // 3 as the final chain.
            for (; chain->mark() == in.marks.comma; chain = chain->arg(1))
                out.push_back({bound(chain->arg(0)), bound(chain->arg(0)), true, true});
            if (in.is_atom(chain)) return true;  // EmptySet: no piece
            out.push_back({bound(chain), bound(chain), true, true});
            return true;
        }
        if (in.text_of(t->mark())->c_str() == std::string("OR")) {
            // Neither member of a union is empty.
            size_t before = out.size();
            bool ok = pieces(t->arg(0), out) && out.size() > before;
            before = out.size();
            return ok && pieces(t->arg(1), out) && out.size() > before;
        }
        return false;
    }
};

TEST_F(SetOracle, EngineAgreesWithMembershipAtSamplePoints) {
    for (int n = 0; n < 300; ++n) {
        Expr e = expression(3);
        Handle<node> result = eval(e.text);
        std::string shown_result = text(result);
        std::vector<Piece> ps;
        // Tested before pieces(), which would take the atom InfSet for a set without pieces.
        bool whole_line = shown_result == "Sets(InfSet)";
        ASSERT_TRUE(whole_line || pieces(result, ps)) << e.text << " gave " << shown_result;
        // Checking neighbours is enough, as no piece ends before it starts. (0,2) and (2,5) may
        // touch because 2 is missing from both; [0,2] and (2,5] should have been one interval.
        for (size_t i = 1; i < ps.size(); ++i) {
            // Ascending and apart: no two pieces could be merged.
            bool apart = ps[i - 1].hi < ps[i].lo || (ps[i - 1].hi == ps[i].lo && !ps[i - 1].rc && !ps[i].lc);
            ASSERT_TRUE(apart) << e.text << " gave " << shown_result;
        }
        // Finite ends in the expressions are integers from 0 to 6, so steps of 0.5 hit each end
        // and the middle of each gap. Halves are exact in binary, which makes x == p.lo reliable.
        for (double x = -1.5; x <= 7.5; x += 0.5) {
            bool engine = whole_line;
            for (const Piece& p : ps)
                engine = engine || ((p.lo < x || (p.lc && x == p.lo)) && (x < p.hi || (p.rc && x == p.hi)));
            ASSERT_EQ(engine, e.contains(x)) << e.text << " gave " << shown_result << " at " << x;
        }
        // Far out only infinite ends reach.
        for (double x : {-1000.0, 1000.0}) {
            bool engine = whole_line;
            for (const Piece& p : ps) engine = engine || (p.lo < x && x < p.hi);
            ASSERT_EQ(engine, e.contains(x)) << e.text << " gave " << shown_result << " at " << x;
        }
    }
    EXPECT_EQ(take_err(), "");
}

}  // namespace
}  // namespace ovr::testing
