// Powers of numbers: exact for a rational base and an integer exponent, approximate in floats otherwise.
// A power too large to hold is refused loudly: a message naming pow_can, the term left as it is and the
// answer 0. A zero base with a negative exponent throws kDivisionByZeroCode.
#pragma once

#include <gmpxx.h>

#include "contract.h"

namespace ovr {

// The largest exact power kept, in bits of its numerator or of its denominator: far beyond any school
// exercise, small enough that a power typed by mistake cannot exhaust memory.
constexpr unsigned long kMaxExactPowerBits = 1UL << 16;
// The largest exponent that small bases are raised to in machine words, while the power fits them.
constexpr long kMaxWordExponent = 64;

// t := base^exponent exactly, a RAT for a negative exponent (2^-2 = 1//4; a float with USERAT off).
int assign_exact_power(Interpreter& in, Handle<node>& t, const mpq_class& base, const mpz_class& exponent);
// t := a^b of two INTEGERs, as assign_exact_power gives it.
int assign_int_power(Interpreter& in, Handle<node>& t, const Handle<node>& a, const Handle<node>& b);
// t := base^exponent at the default precision. A whole exponent is applied exactly by repeated squaring;
// another one is computed in doubles and needs a base that is not negative: a negative one has no real
// power, and the term is left to the forms that know complex roots (answer 0, no message).
int assign_float_power(Interpreter& in, Handle<node>& t, const mpf_class& base, const mpf_class& exponent);

}  // namespace ovr
