// Number terms in their normal forms: building fractions and complex numbers, and taking fractions apart.
// INTEGER and FLOAT are leaves; RAT(n, d), COMPLEX(re, im) and RAD(a, b, c) are nodes of built-in marks.
#pragma once

#include <gmpxx.h>

#include <cstdint>

#include "term_store.h"

namespace ovr {

inline bool is_rat(const TermStore& ts, const Handle<node>& t) { return t && t->mark() == ts.mk.RAT; }
inline bool is_complex(const TermStore& ts, const Handle<node>& t) { return t && t->mark() == ts.mk.COMPLEX; }
inline bool is_rad(const TermStore& ts, const Handle<node>& t) { return t && t->mark() == ts.mk.RAD; }

// The value of a small INTEGER leaf, read in place: taking a counted handle of the cell would cost more
// than the read on the hot paths of the arithmetic.
inline long small_int_value(const Handle<node>& t) {
    return static_cast<const IntCell*>(t->args()[0].raw())->value;
}
// An INTEGER leaf of a machine word: small when the value fits 32 bits.
Handle<node> word_to_node(TermStore& ts, int64_t v);
// t := word_to_node(v) in place, as assign would make it: a small INTEGER becomes t's own content, with
// no leaf built to be copied and dropped.
void assign_word(TermStore& ts, const Handle<node>& t, int64_t v);
// t := make_float_node(x) in place, the same way.
void assign_float_cell(TermStore& ts, const Handle<node>& t, Handle<FloatCell> x);

// The INTEGER of a whole value, else RAT(n, d) of two INTEGERs with d >= 2, no common factor and the
// sign on n.
Handle<node> make_rat_node(TermStore& ts, mpq_class q);
// t := make_rat_node(q), in place, for a q in lowest terms (as GMP's rational operations leave it). A
// RAT written over an operation node of two arguments takes the node's own slots: the arithmetic then
// builds no node besides the two parts.
void assign_rat(TermStore& ts, const Handle<node>& t, const mpq_class& q);
// t := num/den in place as assign_rat does, for a fraction in lowest terms with den > 0 whose parts fit
// machine words: the arithmetic of small fractions builds its result without GMP.
void assign_small_rat(TermStore& ts, const Handle<node>& t, int64_t num, int64_t den);
// num/den in normal form, reduced in machine words, for |num| and |den| below 2^62 (throws
// kDivisionByZeroCode for a zero denominator).
Handle<node> word_rat(TermStore& ts, int64_t num, int64_t den);
// Two INTEGERs: their quotient in normal form (throws kDivisionByZeroCode for a zero denominator). Only
// the numerator an INTEGER: a new INTEGER of its value. Otherwise a message and a NIL node.
Handle<node> make_rat(TermStore& ts, const Handle<node>& n, const Handle<node>& d);
// Numerator and denominator of a RAT; for any other term a message and a NIL node.
Handle<node> get_numer(TermStore& ts, const Handle<node>& t);
Handle<node> get_denom(TermStore& ts, const Handle<node>& t);
// COMPLEX(re, im) of two INTEGER, RAT, FLOAT or RAD parts; an imaginary part INTEGER 0 gives the real
// part alone, whatever it is. Other parts: a message and an empty handle.
Handle<node> set_complex(TermStore& ts, const Handle<node>& re, const Handle<node>& im);

}  // namespace ovr
