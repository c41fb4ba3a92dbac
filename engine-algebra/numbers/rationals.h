// Rationals: exact values of INTEGER and RAT terms, float values of real numbers, and the rational
// branches of the arithmetic, which the numeric canonical forms hand over when a RAT takes part.
#pragma once

#include <gmpxx.h>

#include "contract.h"

namespace ovr {

// The exact value of an INTEGER or of a RAT of two INTEGERs, in lowest terms; false for any other term.
// A zero denominator throws kDivisionByZeroCode.
bool rational_value(const TermStore& ts, const Handle<node>& t, mpq_class& out);
// The float value of an INTEGER, RAT, FLOAT, or of a RAD evaluated with USERAT off; false for any other
// term, a COMPLEX included (it has no real value). out takes the machine's precision.
bool term_to_mpf(Interpreter& in, const Handle<node>& t, mpf_class& out);
// An INTEGER or RAT result as USERAT wants it: with USERAT off a RAT becomes its FLOAT.
Handle<node> rational_result(Interpreter& in, const Handle<node>& t);
// a op b (codes 1 to 4) for the operands a and b of t when a RAT takes part: exact with USERAT on,
// otherwise handed to the operation fallback; radicals and other operands go on to the radical forms.
int mixed_rat_op(Interpreter& in, Handle<node>& t, const Handle<node>& a, const Handle<node>& b, OpCode code);
// a ^ b when a RAT takes part: exact for an INTEGER exponent, in floats when a FLOAT takes part; a
// fractional exponent of an exact base (a root) goes on to the radical forms.
int rat_pow(Interpreter& in, Handle<node>& t);
// The remainder of a by b (not 0) in 0 .. |b|, |b| excluded: a - |b|·floor(a/|b|), so 7//2 mod 3 is 1//2
// and, as for integers, the sign of b does not count.
mpq_class rat_mod(const mpq_class& a, const mpq_class& b);
// The greatest common divisor of two fractions, gcd(p/q, r/s) = gcd(p, r)/lcm(q, s): the largest
// fraction of which both are whole multiples (1//6 for 1//2 and 1//3); 0 for 0 and 0.
mpq_class rat_gcd(const mpq_class& a, const mpq_class& b);

}  // namespace ovr
