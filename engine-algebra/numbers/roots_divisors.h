// Square roots of integers split into a whole part and a square-free rest (72 = 6·6·2, so √72 = 6·√2),
// float square roots, and the least prime divisor of an integer: school-sized numbers, exactly.
#pragma once

#include <gmpxx.h>

#include "term_store.h"
#include "time_limit.h"

namespace ovr {

// n = whole·whole·rest with rest free of square factors; false, outputs untouched, for n <= 0, which
// has no such split. Trial division up to the square root of the rest: the limit is polled at each
// candidate, as a rest of two large primes would take longer than any request may.
bool split_square(const mpz_class& n, mpz_class& whole, mpz_class& rest, const TimeLimit& limit);
// The split of a positive INTEGER x as two new INTEGERs; false, outputs untouched, for any other term.
// The machine's time limit is polled as split_square polls it.
bool split_square_int(TermStore& ts, const Handle<node>& x, Handle<node>& whole, Handle<node>& rest);

}  // namespace ovr
