#include "kernel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "number_terms.h"

namespace ovr {
namespace {

// GMP converts to double by truncation; the float normal form asks for the nearest double: the one
// away from zero (away) when x lies beyond the midpoint of the two doubles around it, a tie going toward
// zero. The midpoint of two neighbouring doubles has 54 bits and is exact in the kept temporary.
double nearest_double(const mpf_class& x, double toward_zero, double away) {
    thread_local mpf_class midpoint(0, 128), upper(0, 128);
    mpf_set_d(midpoint.get_mpf_t(), toward_zero);
    mpf_set_d(upper.get_mpf_t(), away);
    mpf_add(midpoint.get_mpf_t(), midpoint.get_mpf_t(), upper.get_mpf_t());
    mpf_div_2exp(midpoint.get_mpf_t(), midpoint.get_mpf_t(), 1);
    int beyond = mpf_cmp(x.get_mpf_t(), midpoint.get_mpf_t());
    return (sgn(x) > 0 ? beyond > 0 : beyond < 0) ? away : toward_zero;
}

bool is_whole(double d) { return d == std::trunc(d); }

// The normal form of x as an INTEGER, when x is one: rounded to a double it is whole and lies in the
// 32-bit range (so 2.5 + 0.5 gives 3).
std::optional<int32_t> whole_value(const mpf_class& x) {
    // Truncation keeps the magnitude at or below that of x, so only values below 2^32 get past here.
    double toward_zero = x.get_d();
    if (std::fabs(toward_zero) >= 4294967296.0) return std::nullopt;
    // The nearest double is one of the two around x: when neither is whole, as for nearly every float
    // result, x stays a FLOAT without finding which; a whole double equal to x is the nearest itself.
    double d = toward_zero;
    if (!is_whole(toward_zero) || mpf_cmp_d(x.get_mpf_t(), toward_zero) != 0) {
        double away = std::nextafter(toward_zero, sgn(x) > 0 ? std::numeric_limits<double>::infinity()
                                                             : -std::numeric_limits<double>::infinity());
        if (!is_whole(toward_zero) && !is_whole(away)) return std::nullopt;
        d = nearest_double(x, toward_zero, away);
    }
    if (is_whole(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int32_t>(d);
    return std::nullopt;
}

}  // namespace

bool big_int_is(const TermStore& ts, const Handle<node>& t, long v) {
    return ts.is_int(t) && !ts.int_differs(t, v);
}

Handle<node> int_arith(TermStore& ts, const Handle<node>& a, const Handle<node>& b, OpCode code) {
    // A long product of large integers is a long chain of these steps.
    poll_time_limit(ts);
    // Two small INTEGERs: their sum, difference or product fits a machine word.
    if (ts.is_small_int(a) && ts.is_small_int(b))
        return word_to_node(ts, word_arith(small_int_value(a), small_int_value(b), code));
    mpz_class x = TermStore::int_to_mpz(a), y = TermStore::int_to_mpz(b);
    switch (code) {
        case kAdd:
            return ts.mpz_to_node(x + y);
        case kSub:
            return ts.mpz_to_node(x - y);
        default:
            return ts.mpz_to_node(x * y);
    }
}

void assign_int_arith(TermStore& ts, const Handle<node>& t, const Handle<node>& a, const Handle<node>& b,
                      OpCode code) {
    if (ts.is_small_int(a) && ts.is_small_int(b)) {
        poll_time_limit(ts);
        assign_word(ts, t, word_arith(small_int_value(a), small_int_value(b), code));
        return;
    }
    ts.assign(t, int_arith(ts, a, b, code));
}

Handle<node> int_mod(TermStore& ts, const Handle<node>& a, const Handle<node>& b) {
    if (ts.is_small_int(a) && ts.is_small_int(b))
        return word_to_node(ts, word_mod(small_int_value(a), small_int_value(b)));
    mpz_class r;
    mpz_mod(r.get_mpz_t(), TermStore::int_to_mpz(a).get_mpz_t(), TermStore::int_to_mpz(b).get_mpz_t());
    return ts.mpz_to_node(r);
}

void assign_int_mod(TermStore& ts, const Handle<node>& t, const Handle<node>& a, const Handle<node>& b) {
    if (ts.is_small_int(a) && ts.is_small_int(b))
        assign_word(ts, t, word_mod(small_int_value(a), small_int_value(b)));
    else
        ts.assign(t, int_mod(ts, a, b));
}

bool is_int_or_float(const TermStore& ts, const Handle<node>& t) { return ts.is_int(t) || ts.is_float(t); }

mpf_class float_value(const TermStore& ts, const Handle<node>& t) {
    mpf_class value(0, float_bits(ts));
    read_float_value(ts, t, value);
    return value;
}

void read_float_value(const TermStore& ts, const Handle<node>& t, mpf_class& out) {
    out.set_prec(float_bits(ts));
    if (ts.is_float(t))
        out = ts.float_of(t)->value;
    else if (ts.is_small_int(t))
        out = small_int_value(t);
    else
        out = TermStore::int_to_mpz(t);
}

FloatOperands read_float_operands(const TermStore& ts, const Handle<node>& a, const Handle<node>& b) {
    thread_local mpf_class x, y;
    read_float_value(ts, a, x);
    read_float_value(ts, b, y);
    return {x, y};
}

Handle<FloatCell> float_arith(TermStore& ts, const mpf_class& a, const mpf_class& b, OpCode code) {
    Handle<FloatCell> r = new_float_cell(ts, std::max(a.get_prec(), b.get_prec()));
    number_op(r->value, a, b, code);
    return r;
}

bool float_refused(Interpreter& in, const mpf_class& x, const char* function) {
    long binary_exponent = 0;
    if (sgn(x) != 0) mpf_get_d_2exp(&binary_exponent, x.get_mpf_t());
    if (binary_exponent <= kMaxFloatExponentBits && binary_exponent >= -kMaxFloatExponentBits) return false;
    report(in, kMessage, "\n %s: the float lies beyond 2^%ld either way; it is left as it is", function,
           kMaxFloatExponentBits);
    return true;
}

int assign_float_result(Interpreter& in, Handle<node>& t, const mpf_class& x, const char* function) {
    if (float_refused(in, x, function)) return 0;
    in.assign(t, float_to_number(in, x));
    return 1;
}

int assign_float_result(Interpreter& in, Handle<node>& t, Handle<FloatCell> x, const char* function) {
    if (float_refused(in, x->value, function)) return 0;
    if (std::optional<int32_t> whole = whole_value(x->value))
        assign_word(in, t, *whole);
    else
        assign_float_cell(in, t, std::move(x));
    return 1;
}

Handle<node> float_to_number(TermStore& ts, const mpf_class& x) {
    std::optional<int32_t> whole = whole_value(x);
    return whole ? ts.make_int(*whole) : ts.make_float(x);
}

}  // namespace ovr
