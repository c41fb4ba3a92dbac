#include "number_terms.h"

#include <numeric>

#include "contract.h"

namespace ovr {
namespace {

// The INTEGER parts of a fraction in lowest terms whose denominator is not 1. When both are big, the
// denominator's cell records the numerator's, so that reading the fraction back needs no gcd.
struct RatParts {
    Handle<node> num, den;

    RatParts(TermStore& ts, const mpq_class& q)
        : num(ts.mpz_to_node(q.get_num())), den(ts.mpz_to_node(q.get_den())) {
        if (ts.is_small_int(num) || ts.is_small_int(den)) return;
        den->arg(0).as<BigIntCell>()->coprime_numerator = num->arg(0).as<BigIntCell>();
    }
};

// t := RAT(num, den) in place. An operation node of two arguments takes the parts into its own slots,
// so that no node is built besides the parts.
void put_rat(TermStore& ts, const Handle<node>& t, Handle<node> num, Handle<node> den) {
    if (t->aryty() != 2) {
        ts.assign(t, ts.make_node(ts.mk.RAT, {num, den}));
        return;
    }
    t->arg(0) = std::move(num);
    t->arg(1) = std::move(den);
    t->set_mark(ts.mk.RAT);
}

// t := a leaf of the mark and size holding the payload, in place: the content TermStore::assign would
// copy from such a new leaf (the store's makers give an INTEGER of 32 bits size 4 and a FLOAT size 8).
// The slots are emptied first; the caller holds the operands that the old arguments may be.
inline void put_leaf(const Handle<node>& t, const Handle<mark>& m, Handle<node>&& payload, int size) {
    HandleVector<node>& slots = t->args();
    slots.resize(1);
    slots[0] = std::move(payload);
    t->set_shape(0, size);
    t->set_mark(m);
}

}  // namespace

Handle<node> word_to_node(TermStore& ts, int64_t v) {
    if (v >= INT32_MIN && v <= INT32_MAX) return ts.make_int(static_cast<int32_t>(v));
    return ts.mpz_to_node(mpz_class(static_cast<long>(v)));
}

void assign_word(TermStore& ts, const Handle<node>& t, int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX)
        ts.assign(t, word_to_node(ts, v));
    else
        put_leaf(t, ts.mk.INTEGER, ts.new_cell<IntCell>(static_cast<int32_t>(v)).move_as<node>(), 4);
}

void assign_float_cell(TermStore& ts, const Handle<node>& t, Handle<FloatCell> x) {
    put_leaf(t, ts.mk.FLOAT, x.move_as<node>(), 8);
}

Handle<node> make_rat_node(TermStore& ts, mpq_class q) {
    q.canonicalize();
    if (q.get_den() == 1) return ts.mpz_to_node(q.get_num());
    RatParts parts(ts, q);
    return ts.make_node(ts.mk.RAT, {parts.num, parts.den});
}

void assign_rat(TermStore& ts, const Handle<node>& t, const mpq_class& q) {
    if (q.get_den() == 1) {
        ts.assign(t, ts.mpz_to_node(q.get_num()));
        return;
    }
    RatParts parts(ts, q);
    put_rat(ts, t, std::move(parts.num), std::move(parts.den));
}

void assign_small_rat(TermStore& ts, const Handle<node>& t, int64_t num, int64_t den) {
    if (den == 1)
        assign_word(ts, t, num);
    else
        put_rat(ts, t, word_to_node(ts, num), word_to_node(ts, den));
}

Handle<node> word_rat(TermStore& ts, int64_t num, int64_t den) {
    if (den == 0) throw_division_by_zero();
    if (den < 0) num = -num, den = -den;
    int64_t g = std::gcd(num, den);
    num /= g;
    den /= g;
    if (den == 1) return word_to_node(ts, num);
    return ts.make_node(ts.mk.RAT, {word_to_node(ts, num), word_to_node(ts, den)});
}

Handle<node> make_rat(TermStore& ts, const Handle<node>& n, const Handle<node>& d) {
    // Two small INTEGERs are reduced in machine words.
    if (ts.is_small_int(n) && ts.is_small_int(d)) return word_rat(ts, small_int_value(n), small_int_value(d));
    if (ts.is_int(n) && ts.is_int(d)) {
        mpz_class denominator = TermStore::int_to_mpz(d);
        if (denominator == 0) throw_division_by_zero();
        return make_rat_node(ts, mpq_class(TermStore::int_to_mpz(n), denominator));
    }
    if (ts.is_int(n)) return ts.mpz_to_node(TermStore::int_to_mpz(n));
    report(ts, kError, "make_rat:: invalid arguments");
    return ts.make_nil();
}

Handle<node> get_numer(TermStore& ts, const Handle<node>& t) {
    if (is_rat(ts, t)) return t->arg(0);
    report(ts, kError, "get_numer:: invalid arguments");
    return ts.make_nil();
}

Handle<node> get_denom(TermStore& ts, const Handle<node>& t) {
    if (is_rat(ts, t)) return t->arg(1);
    report(ts, kError, "get_denom:: invalid arguments");
    return ts.make_nil();
}

Handle<node> set_complex(TermStore& ts, const Handle<node>& re, const Handle<node>& im) {
    if (ts.is_int(im) && !ts.int_differs(im, 0)) return re;
    auto is_part = [&ts](const Handle<node>& t) {
        return ts.is_int(t) || ts.is_float(t) || is_rat(ts, t) || is_rad(ts, t);
    };
    if (is_part(re) && is_part(im)) return ts.make_node(ts.mk.COMPLEX, {re, im});
    report(ts, kError, "set_complex:: invalid arguments");
    return {};
}

}  // namespace ovr
