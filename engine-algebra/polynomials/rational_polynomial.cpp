/*
 * Arithmetic on polynomials held as a rational content and a primitive integer part. Sums,
 * products and gcds pass through RationalPolynomial::of, which restores that form, while scaling
 * and negation change the content alone. Zero operands are handled before the general formulas, so
 * zero keeps its single form of content 0 and an empty primitive.
 */
#include "rational_polynomial.h"

#include "polynomial_gcd.h"
#include "rationals.h"

namespace ovr {

// Moves the integer content and the sign of the lead into the rational content: -4x + 6 with scale
// 1/2 has c = -2, which gives content -1 and primitive 2x - 3.
RationalPolynomial RationalPolynomial::of(const IntPolynomial& p, const mpq_class& scale) {
    if (p.is_zero() || scale == 0) return {0, IntPolynomial()};
    mpz_class c = p.content();
    if (sgn(p.leading().coefficient) < 0) c = -c;
    RationalPolynomial r{scale * mpq_class(c), c == 1 ? p : p.divided_by(c)};
    r.content.canonicalize();
    return r;
}

RationalPolynomial RationalPolynomial::scaled(const mpq_class& c) const {
    if (c == 0 || is_zero()) return {0, IntPolynomial()};
    return {content * c, primitive};
}

RationalPolynomial operator+(const RationalPolynomial& a, const RationalPolynomial& b) {
    if (a.is_zero()) return b;
    if (b.is_zero()) return a;
    // a + b = (na·db·pa + nb·da·pb) / (da·db) for the contents na/da and nb/db.
    const mpz_class &na = a.content.get_num(), &da = a.content.get_den();
    const mpz_class &nb = b.content.get_num(), &db = b.content.get_den();
    IntPolynomial sum = a.primitive.times(mpz_class(na * db)) + b.primitive.times(mpz_class(nb * da));
    return RationalPolynomial::of(sum, mpq_class(1, da * db));
}

RationalPolynomial operator-(const RationalPolynomial& a, const RationalPolynomial& b) { return a + (-b); }

RationalPolynomial operator*(const RationalPolynomial& a, const RationalPolynomial& b) {
    if (a.is_zero() || b.is_zero()) return {0, IntPolynomial()};
    return RationalPolynomial::of(a.primitive * b.primitive, a.content * b.content);
}

// Squares and multiplies along the bits of n: for n = 5 the result becomes a, stays a while base
// reaches a^4, then becomes a^5. n = 0 gives 1.
RationalPolynomial power(const RationalPolynomial& a, unsigned long n, const TimeLimit& limit) {
    RationalPolynomial result = RationalPolynomial::constant(1), base = a;
    for (; n; n >>= 1) {
        limit();
        if (n & 1) result = result * base;
        // The last round skips the squaring, whose large product would not be used.
        if (n > 1) base = base * base;
    }
    return result;
}

bool divide_exact(const RationalPolynomial& a, const RationalPolynomial& b, RationalPolynomial& q,
                  const TimeLimit& limit) {
    if (b.is_zero()) return false;
    if (a.is_zero()) {
        q = a;
        return true;
    }
    IntPolynomial p;
    // A primitive b divides a over the rationals exactly when it divides a's primitive part over
    // the integers, so the contents cannot make the division fail. q is written only on success.
    if (!divide_exact(a.primitive, b.primitive, p, limit)) return false;
    q = RationalPolynomial::of(p, a.content / b.content);
    return true;
}

RationalPolynomial rational_gcd(const RationalPolynomial& a, const RationalPolynomial& b,
                                const TimeLimit& limit) {
    if (a.is_zero()) return {abs(b.content), b.primitive};
    if (b.is_zero()) return {abs(a.content), a.primitive};
    return RationalPolynomial::of(polynomial_gcd(a.primitive, b.primitive, limit),
                                  rat_gcd(a.content, b.content));
}

}  // namespace ovr
