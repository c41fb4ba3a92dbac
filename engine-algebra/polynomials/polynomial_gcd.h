// Greatest common divisors and pseudo-remainders of integer polynomials. Univariate pairs go first
// through the heuristic gcd (integer gcd of values at a large point, read back as a polynomial) whose
// answer is certified by the degree of the gcd modulo a prime; everything else, and any pair the
// heuristic misses, through the primitive remainder sequence, variable by variable.
#pragma once

#include "int_polynomial.h"
#include "time_limit.h"

namespace ovr {

// gcd(a, b): the gcd of the integer contents times the primitive gcd, leading coefficient positive;
// gcd(0, 0) is 0.
IntPolynomial polynomial_gcd(const IntPolynomial& a, const IntPolynomial& b, const TimeLimit& limit);
// The gcd of the coefficients of a as a polynomial in the variable (integer content included).
IntPolynomial content_in(const IntPolynomial& a, int variable, const TimeLimit& limit);
// r = lc^k·a - q·b of degree below that of b in the variable, lc the leading coefficient of b in it;
// k, the number of steps taken, goes to *steps and q to *quotient when they are given.
IntPolynomial pseudo_remainder(const IntPolynomial& a, const IntPolynomial& b, int variable,
                               const TimeLimit& limit, int* steps = nullptr,
                               IntPolynomial* quotient = nullptr);
// The leading coefficient of a in the variable.
IntPolynomial leading_coefficient_in(const IntPolynomial& a, int variable);

}  // namespace ovr
