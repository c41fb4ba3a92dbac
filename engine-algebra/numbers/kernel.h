// The integer and float kernel under the numeric canonical forms: INTEGER and FLOAT values as GMP
// numbers, their arithmetic, and the normal form of float results.
#pragma once

#include <gmpxx.h>

#include "contract.h"
#include "number_terms.h"
#include "time_limit.h"

namespace ovr {

// A big INTEGER term whose value is v.
bool big_int_is(const TermStore& ts, const Handle<node>& t, long v);
// An INTEGER term whose value is v. Asked of nearly every operand: a small INTEGER is read in place.
inline bool int_is(const TermStore& ts, const Handle<node>& t, long v) {
    return ts.is_small_int(t) ? small_int_value(t) == v : big_int_is(ts, t, v);
}
// x + y, x - y or x·y (codes 1 to 3) of two values of 32 bits, which the result of 64 bits holds.
constexpr int64_t word_arith(int64_t x, int64_t y, OpCode code) {
    return code == kAdd ? x + y : (code == kSub ? x - y : x * y);
}
// x mod y in 0 .. |y|-1 (the sign of y does not count), y not 0.
constexpr int64_t word_mod(int64_t x, int64_t y) {
    int64_t r = x % y;
    return r < 0 ? r + (y < 0 ? -y : y) : r;
}
// a + b, a - b or a·b of two INTEGERs.
Handle<node> int_arith(TermStore& ts, const Handle<node>& a, const Handle<node>& b, OpCode code);
// t := int_arith(a, b, code) in place; a small result becomes t's own content (assign_word).
void assign_int_arith(TermStore& ts, const Handle<node>& t, const Handle<node>& a, const Handle<node>& b,
                      OpCode code);
// a mod b in 0 .. |b|-1 (the sign of b does not count) for two INTEGERs, b not 0.
Handle<node> int_mod(TermStore& ts, const Handle<node>& a, const Handle<node>& b);
// t := int_mod(a, b) in place, as assign_int_arith.
void assign_int_mod(TermStore& ts, const Handle<node>& t, const Handle<node>& a, const Handle<node>& b);

// The machine's float precision in bits. Every float of this library is made at it: GMP's default
// precision is one for the whole process, so no float here is made at that default.
inline mp_bitcnt_t float_bits(const TermStore& ts) { return static_cast<mp_bitcnt_t>(ts.float_precision); }

bool is_int_or_float(const TermStore& ts, const Handle<node>& t);
// The value of an INTEGER or a FLOAT at the machine's precision.
mpf_class float_value(const TermStore& ts, const Handle<node>& t);
// out := float_value(t), in out's own limbs once its precision is the machine's.
void read_float_value(const TermStore& ts, const Handle<node>& t, mpf_class& out);
// The values of two INTEGERs or FLOATs at the machine's precision, read into temporaries kept from call
// to call, so that reading them allocates nothing. They are the thread's own (machines in other threads
// never share them) and hold until the next call.
struct FloatOperands {
    const mpf_class& x;
    const mpf_class& y;
};
FloatOperands read_float_operands(const TermStore& ts, const Handle<node>& a, const Handle<node>& b);
// A float cell for a result computed in place: the FLOAT made of it then copies no value.
inline Handle<FloatCell> new_float_cell(TermStore& ts, mp_bitcnt_t bits) { return ts.new_cell<FloatCell>(bits); }
// A new cell holding a op b for codes 1 to 4 at the larger precision of the two; a zero divisor throws
// kDivisionByZeroCode.
Handle<FloatCell> float_arith(TermStore& ts, const mpf_class& a, const mpf_class& b, OpCode code);
// The largest binary exponent, either way, of a float result: the bound of exact numbers too. Beyond it
// a float's integer part would take too long to print or to convert, and its digits past the precision
// carry nothing; GMP's float exponents could overflow besides.
constexpr long kMaxFloatExponentBits = 1L << 16;
// True, after a message naming the function, when x lies more than kMaxFloatExponentBits binary digits
// away from 1, either way (0 never does).
bool float_refused(Interpreter& in, const mpf_class& x, const char* function);
// t := float_to_number(x) and 1; a float out of range is refused instead: t left as it is, and 0.
int assign_float_result(Interpreter& in, Handle<node>& t, const mpf_class& x, const char* function);
// The same for a result computed in its own cell, which becomes the FLOAT's when t is one.
int assign_float_result(Interpreter& in, Handle<node>& t, Handle<FloatCell> x, const char* function);

// The normal form of a computed float: the INTEGER when the float rounded to a double is whole and lies
// in the 32-bit range (so 2.5 + 0.5 gives 3), else a FLOAT holding it.
Handle<node> float_to_number(TermStore& ts, const mpf_class& x);

}  // namespace ovr
