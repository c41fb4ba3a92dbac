/*
 * Tests the integer polynomial core and its rational wrapper directly, without terms or a module.
 * Random polynomials are checked against algebraic identities, so no expected results have to be
 * stored: divisibility for the gcd, the division identity for the pseudo-remainder. Fixed examples
 * cover the exponent limit and the handling of rational content.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "polynomial_gcd.h"
#include "rational_polynomial.h"

namespace ovr {
namespace {

// Readable form of a polynomial in the variables x0, x1, ... for failure messages.
std::string show(const IntPolynomial& p) {
    std::ostringstream s;
    for (const Term& t : p.terms()) {
        s << (sgn(t.coefficient) < 0 ? " " : " +") << t.coefficient;
        for (int v = 0; v < kMaxVariables; ++v)
            if (int e = exponent_of(t.monomial, v)) s << "*x" << v << "^" << e;
    }
    return p.is_zero() ? "0" : s.str();
}

// A random polynomial with `terms` terms in `variables` variables, exponents up to `degree` in each.
IntPolynomial random_polynomial(std::mt19937& rng, int variables, int degree, int terms, int bits) {
    // With bits = 4 the coefficients run from -16 to 16, zero included.
    std::uniform_int_distribution<int> exponent(0, degree), coefficient(-(1 << bits), 1 << bits);
    std::vector<Term> t;
    for (int i = 0; i < terms; ++i) {
        Monomial m = 0;
        for (int v = 0; v < variables; ++v) m = monomial_product(m, power_of(v, exponent(rng)));
        // A monomial may be drawn twice and a coefficient may be 0, so the polynomial can end up
        // with fewer terms than asked, or as zero. Callers have to allow for that.
        t.push_back({m, coefficient(rng)});
    }
    return IntPolynomial::from_terms(std::move(t));
}

// The zero test comes first, so divide_exact is not called with a zero divisor. The quotient is
// dropped.
bool divides(const IntPolynomial& d, const IntPolynomial& p) {
    IntPolynomial q;
    return !d.is_zero() && divide_exact(p, d, q, TimeLimit());
}

// gcd(a·f, a·g) is a multiple of a that divides both; with f and g coprime it is a itself, up to sign
// and integer content. Univariate cases of degree up to 50 go through the heuristic gcd, the others
// through the remainder sequence.
TEST(IntPolynomialGcd, GcdOfMultiplesIsTheCommonFactor) {
    std::mt19937 rng(20261217);
    // The second shape draws degrees up to 25, so the products a·f and a·g reach the degree 50
    // named above.
    struct Shape {
        int variables, degree, terms, bits;
    } shapes[] = {{1, 6, 4, 4}, {1, 25, 20, 8}, {2, 3, 4, 3}, {3, 2, 4, 3}};
    for (const Shape& s : shapes) {
        for (int round = 0; round < 25; ++round) {
            IntPolynomial a = random_polynomial(rng, s.variables, s.degree, s.terms, s.bits);
            IntPolynomial f = random_polynomial(rng, s.variables, s.degree, s.terms, s.bits);
            IntPolynomial g = random_polynomial(rng, s.variables, s.degree, s.terms, s.bits);
            if (a.is_zero() || f.is_zero() || g.is_zero()) continue;
            IntPolynomial af = a * f, ag = a * g;
            IntPolynomial d = polynomial_gcd(af, ag, TimeLimit());
            std::string inputs =
                "a =" + show(a) + "\nf =" + show(f) + "\ng =" + show(g) + "\ngcd =" + show(d);
            // These checks bound the gcd from both sides: a result that lacks a part of a fails
            // here, and one with a factor too many fails on the next line.
            EXPECT_TRUE(divides(a, d)) << inputs;
            EXPECT_TRUE(divides(d, af) && divides(d, ag)) << inputs;
            EXPECT_GT(sgn(d.leading().coefficient), 0) << inputs;
            IntPolynomial fg = polynomial_gcd(f, g, TimeLimit());
            // With f and g coprime up to a number, d may differ from a only by a number. For a =
            // 2x, f = 2 and g = 4 the gcd of 4x and 8x is 4x, and the cofactor is 2.
            if (fg.is_constant()) {
                IntPolynomial cofactor;
                ASSERT_TRUE(divide_exact(d, a, cofactor, TimeLimit())) << inputs;
                EXPECT_TRUE(cofactor.is_constant()) << inputs;
            }
        }
    }
}

// Multiplying a by the leading coefficient of b once per step keeps the division within the
// integers. For a = x^2 and b = 2x + 1, two steps give 4x^2 = (2x - 1)(2x + 1) + 1.
TEST(IntPolynomialGcd, PseudoRemainderSatisfiesTheDivisionIdentity) {
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        IntPolynomial a = random_polynomial(rng, 2, 4, 5, 4), b = random_polynomial(rng, 2, 2, 3, 4);
        // Without x0 in b its degree there is 0, and no remainder could have a smaller one.
        if (!b.uses(0)) continue;
        int steps = 0;
        IntPolynomial q, r = pseudo_remainder(a, b, 0, TimeLimit(), &steps, &q);
        IntPolynomial lead_power(1), lead = leading_coefficient_in(b, 0);
        // The power follows the reported number of steps. With no steps it stays 1, and the
        // identity becomes a = q·b + r.
        for (int i = 0; i < steps; ++i) lead_power = lead_power * lead;
        EXPECT_EQ(lead_power * a, q * b + r) << "a =" << show(a) << "\nb =" << show(b);
        EXPECT_LT(r.degree_in(0), b.degree_in(0)) << "a =" << show(a) << "\nb =" << show(b);
    }
}

// Limits and divisibility hold for each variable separately: the ninth power of x0 does not make
// up for a missing power of x1.
TEST(IntPolynomialArithmetic, ExponentsBeyondTheLimitAreRefused) {
    EXPECT_THROW(power_of(0, kMaxExponent + 1), exponent_overflow);
    EXPECT_THROW(monomial_product(power_of(1, kMaxExponent), power_of(1, 1)), exponent_overflow);
    EXPECT_EQ(exponent_of(monomial_product(power_of(1, 3), power_of(2, 5)), 2), 5);
    EXPECT_TRUE(monomial_divides(power_of(1, 3), monomial_product(power_of(1, 3), power_of(0, 1))));
    EXPECT_FALSE(monomial_divides(power_of(1, 4), monomial_product(power_of(1, 3), power_of(0, 9))));
}

TEST(RationalPolynomial, ContentAndPrimitivePartCarryTheRationalCoefficients) {
    // (x/2 + 1/2) · (2x - 2) = x^2 - 1, and its gcd with (x + 1)/3 is (x + 1)/6.
    IntPolynomial x = IntPolynomial::from_terms({{power_of(0, 1), 1}});
    RationalPolynomial half = RationalPolynomial::of(x + IntPolynomial(1), mpq_class(1, 2));
    RationalPolynomial twice = RationalPolynomial::of(x - IntPolynomial(1), 2);
    RationalPolynomial product = half * twice;
    EXPECT_EQ(product.content, 1);
    EXPECT_EQ(product.primitive, x * x - IntPolynomial(1));
    RationalPolynomial third = RationalPolynomial::of(x + IntPolynomial(1), mpq_class(1, 3));
    // The contents 1/2 = 3/6 and 1/3 = 2/6 have the gcd 1/6, and the primitive parts are both x +
    // 1.
    RationalPolynomial g = rational_gcd(half, third, TimeLimit());
    EXPECT_EQ(g.content, mpq_class(1, 6));
    EXPECT_EQ(g.primitive, x + IntPolynomial(1));
    RationalPolynomial q;
    EXPECT_TRUE(divide_exact(product, half, q, TimeLimit()));
    // Dividing the contents gives 1 / (1/2) = 2. The reverse division fails because x^2 - 1 does
    // not divide x + 1.
    EXPECT_EQ(q.content, 2);
    EXPECT_FALSE(divide_exact(half, product, q, TimeLimit()));
}

}  // namespace
}  // namespace ovr
