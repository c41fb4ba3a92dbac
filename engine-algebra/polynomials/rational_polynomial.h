// Polynomials with rational coefficients as a rational content times a primitive integer polynomial
// (integer content 1, leading coefficient positive): products, exact quotients and gcds then work on
// the integer parts alone (a product of primitive polynomials is primitive).
#pragma once

#include "int_polynomial.h"
#include "time_limit.h"

namespace ovr {

struct RationalPolynomial {
    mpq_class content;        // 0 for the zero polynomial, which has no primitive terms
    IntPolynomial primitive;  // 1 for a constant

    // scale·p in the form above.
    static RationalPolynomial of(const IntPolynomial& p, const mpq_class& scale = 1);
    static RationalPolynomial constant(const mpq_class& c) { return of(IntPolynomial(1), c); }

    bool is_zero() const { return content == 0; }
    bool is_constant() const { return primitive.is_constant(); }
    // Each coefficient: the content times the primitive's coefficient.
    mpq_class coefficient(const Term& t) const { return content * mpq_class(t.coefficient); }

    RationalPolynomial operator-() const { return {-content, primitive}; }
    RationalPolynomial scaled(const mpq_class& c) const;
};

RationalPolynomial operator+(const RationalPolynomial& a, const RationalPolynomial& b);
RationalPolynomial operator-(const RationalPolynomial& a, const RationalPolynomial& b);
RationalPolynomial operator*(const RationalPolynomial& a, const RationalPolynomial& b);
RationalPolynomial power(const RationalPolynomial& a, unsigned long n, const TimeLimit& limit);
// a = q·b over the rationals: q and true; false when b does not divide a (or b is zero).
bool divide_exact(const RationalPolynomial& a, const RationalPolynomial& b, RationalPolynomial& q,
                  const TimeLimit& limit);
// gcd of the two contents (gcd(p/q, r/s) = gcd(p, r)/lcm(q, s)) times the primitive gcd. Its sign is
// the one of the primitive gcd's lexicographic lead: the callers choose the engine's sign.
RationalPolynomial rational_gcd(const RationalPolynomial& a, const RationalPolynomial& b,
                                const TimeLimit& limit);

}  // namespace ovr
