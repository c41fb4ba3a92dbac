// The integer and float kernel under the numeric canonical forms: INTEGER and FLOAT values as GMP
// numbers, their arithmetic, and the normal form of float results.
#pragma once

#include <gmpxx.h>

#include "contract.h"

namespace ovr {

// An INTEGER term whose value is v.
bool int_is(const TermStore& ts, const Handle<node>& t, long v);
// a + b, a - b or a·b of two INTEGERs.
Handle<node> int_arith(TermStore& ts, const Handle<node>& a, const Handle<node>& b, OpCode code);
// a mod b in 0 .. |b|-1 (the sign of b does not count) for two INTEGERs, b not 0.
Handle<node> int_mod(TermStore& ts, const Handle<node>& a, const Handle<node>& b);

bool is_int_or_float(const TermStore& ts, const Handle<node>& t);
// The value of an INTEGER (at the default precision) or of a FLOAT (as it is held).
mpf_class float_value(const TermStore& ts, const Handle<node>& t);
// a op b for codes 1 to 4 at the default precision; a zero divisor throws kDivisionByZeroCode.
mpf_class float_arith(const mpf_class& a, const mpf_class& b, OpCode code);
// The normal form of a computed float: the INTEGER when the float rounded to a double is whole and lies
// in the 32-bit range (so 2.5 + 0.5 gives 3), else a FLOAT holding it.
Handle<node> float_to_number(TermStore& ts, const mpf_class& x);

}  // namespace ovr
