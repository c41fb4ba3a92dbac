#include "roots_divisors.h"

#include <cmath>
#include <cstdint>

#include "kernel.h"
#include "number_terms.h"
#include "ovralg.h"

namespace ovr {
namespace {

// Enough that a composite taken for a prime is beyond any school exercise (GMP: chance below 4^-25).
constexpr int kPrimeTestRounds = 25;

// Takes every factor p·p out of n; the product of the p taken.
mpz_class square_factor_power(unsigned long p, mpz_class& n) {
    mpz_class w = 1, square = p * p;
    while (mpz_divisible_p(n.get_mpz_t(), square.get_mpz_t())) {
        n /= square;
        w *= p;
    }
    return w;
}

// Values below 2^62 are split in machine words, where every square below is exact.
constexpr uint64_t kWordSplitLimit = uint64_t{1} << 62;

// Takes every factor p out of n, multiplying whole by p for each pair and rest by p for one left over.
void take_factor(uint64_t p, uint64_t& n, uint64_t& whole, uint64_t& rest) {
    bool unpaired = false;
    while (n % p == 0) {
        n /= p;
        if (unpaired) whole *= p;
        unpaired = !unpaired;
    }
    if (unpaired) rest *= p;
}

// split_square of 0 < n < 2^62. Every prime up to the cube root of what is left is taken out; what is
// left then has at most two prime factors, all above that root: 1, a prime, a product of two, or a
// square, which is the only one of them to go to the whole part.
void split_square_word(uint64_t n, uint64_t& whole, uint64_t& rest, const TimeLimit& limit) {
    whole = 1;
    rest = 1;
    take_factor(2, n, whole, rest);
    take_factor(3, n, whole, rest);
    // Candidates 6k ± 1: composite ones find nothing, their primes went before.
    for (uint64_t p = 5; p <= n / p / p; p += 6) {
        limit();
        take_factor(p, n, whole, rest);
        take_factor(p + 2, n, whole, rest);
    }
    auto root = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
    while (root * root > n) --root;
    while ((root + 1) * (root + 1) <= n) ++root;
    if (n > 1 && root * root == n)
        whole *= root;
    else
        rest *= n;
}

// The whole part (whole) or the square-free rest of a positive INTEGER; empty for any other term.
Handle<node> split_part(TermStore& ts, const Handle<node>& x, bool whole) {
    Handle<node> w, r;
    if (!split_square_int(ts, x, w, r)) return Handle<node>();
    return whole ? w : r;
}

// The part of an INTEGER, or of both halves of a RAT, written into t. A value without a split (zero or
// negative) leaves t as it is.
void assign_split_part(Interpreter& in, Handle<node>& t, bool whole) {
    Handle<node> x = operand(t, 0);
    if (is_rat(in, x)) {
        Handle<node> n = split_part(in, x->arg(0), whole), d = split_part(in, x->arg(1), whole);
        if (n && d) in.assign(t, make_rat(in, n, d));
        return;
    }
    if (Handle<node> part = split_part(in, x, whole)) in.assign(t, part);
}

// The value of an INTEGER or FLOAT that is not negative, at the machine's precision; false otherwise.
bool non_negative_value(const TermStore& ts, const Handle<node>& x, mpf_class& out) {
    if (!is_int_or_float(ts, x)) return false;
    out.set_prec(float_bits(ts));
    out = float_value(ts, x);
    return sgn(out) >= 0;
}

}  // namespace

bool split_square(const mpz_class& n, mpz_class& whole, mpz_class& rest, const TimeLimit& limit) {
    if (sgn(n) <= 0) return false;
    if (mpz_fits_ulong_p(n.get_mpz_t()) && n.get_ui() < kWordSplitLimit) {
        uint64_t w = 0, r = 0;
        split_square_word(n.get_ui(), w, r, limit);
        whole = w;
        rest = r;
        return true;
    }
    rest = n;
    whole = 1;
    for (unsigned long p : {2UL, 3UL, 5UL}) whole *= square_factor_power(p, rest);
    // Candidates 6k ± 1 while their square can still divide the rest: composite ones find nothing, their
    // primes went before. A prime rest has no square factor, and would take the longest to try.
    if (mpz_probab_prime_p(rest.get_mpz_t(), kPrimeTestRounds)) return true;
    for (unsigned long k = 6; (k + 1) * (k + 1) <= rest; k += 6) {
        limit();
        whole *= square_factor_power(k + 1, rest);
        whole *= square_factor_power(k + 5, rest);
    }
    return true;
}

bool split_square_int(TermStore& ts, const Handle<node>& x, Handle<node>& whole, Handle<node>& rest) {
    if (ts.is_small_int(x)) {
        long v = small_int_value(x);
        if (v <= 0) return false;
        uint64_t w = 0, r = 0;
        split_square_word(static_cast<uint64_t>(v), w, r, TimeLimit(ts));
        whole = word_to_node(ts, static_cast<int64_t>(w));
        rest = word_to_node(ts, static_cast<int64_t>(r));
        return true;
    }
    mpz_class w, r;
    if (!ts.is_int(x) || !split_square(TermStore::int_to_mpz(x), w, r, TimeLimit(ts))) return false;
    whole = ts.mpz_to_node(w);
    rest = ts.mpz_to_node(r);
    return true;
}

extern "C" int get_whole_part_can(Handle<Interpreter>* interp, Handle<node>* term) {
    assign_split_part(**interp, *term, true);
    return 0;
}

extern "C" int get_sqrt_part_can(Handle<Interpreter>* interp, Handle<node>* term) {
    assign_split_part(**interp, *term, false);
    return 0;
}

extern "C" int sqrt_float_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    mpf_class value, n, d;
    if (non_negative_value(in, x, value)) {
        in.assign(*term, in.make_float(sqrt(value)));
    } else if (is_rat(in, x) && non_negative_value(in, x->arg(0), n) &&
               non_negative_value(in, x->arg(1), d)) {
        in.assign(*term, float_to_number(in, sqrt(n) / sqrt(d)));
    }
    return 0;
}

extern "C" int get_float_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    if (in.is_int(x)) {
        // Read straight into the cell of the FLOAT it becomes.
        Handle<FloatCell> value = new_float_cell(in, float_bits(in));
        read_float_value(in, x, value->value);
        assign_float_cell(in, *term, std::move(value));
    } else if (x && x->aryty() == 2 && in.is_int(x->arg(0)) && in.is_int(x->arg(1)) &&
               !int_is(in, x->arg(1), 0)) {
        in.assign(*term, float_to_number(in, float_value(in, x->arg(0)) / float_value(in, x->arg(1))));
    }
    return 0;
}

extern "C" int get_least_multy(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    if (!in.is_int(x)) return 0;
    mpz_class v = abs(TermStore::int_to_mpz(x));
    // No prime divides 1; every prime divides 0, and 2 is the least.
    if (v == 1) return 0;
    // A prime is its own least divisor: trying every prime below it would take the longest.
    if (mpz_probab_prime_p(v.get_mpz_t(), kPrimeTestRounds)) {
        in.assign(*term, in.mpz_to_node(v));
        return 0;
    }
    mpz_class p = 2;
    // A product of two large primes would keep this search going past any time limit.
    TimeLimit limit(in);
    while (!mpz_divisible_p(v.get_mpz_t(), p.get_mpz_t())) {
        limit();
        mpz_nextprime(p.get_mpz_t(), p.get_mpz_t());
    }
    in.assign(*term, in.mpz_to_node(p));
    return 0;
}

}  // namespace ovr
