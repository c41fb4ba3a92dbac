/*
 * Computes gcds by recursion on the variables: polynomial_gcd splits off the integer contents,
 * primitive_gcd picks the lowest variable in use, and content_in calls polynomial_gcd again on
 * coefficients that no longer hold that variable, which is what ends the recursion. Pairs in a
 * single variable are turned into dense vectors for the modular and evaluation steps and back into
 * sparse form afterwards. pseudo_remainder drives the remainder sequence and also reports its step
 * count to callers that have to undo the scaling. The TimeLimit is handed down through the
 * recursion and called inside the long loops.
 */
#include "polynomial_gcd.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ovr {
namespace {

// Coefficients of a univariate polynomial, index = exponent.
using Dense = std::vector<mpz_class>;

IntPolynomial positive_lead(IntPolynomial p) {
    return !p.is_zero() && sgn(p.leading().coefficient) < 0 ? -p : p;
}

int lowest_variable(const IntPolynomial& a, const IntPolynomial& b) {
    for (int v = 0; v < kMaxVariables; ++v)
        if (a.uses(v) || b.uses(v)) return v;
    return -1;
}

bool only_uses(const IntPolynomial& a, int variable) {
    return std::all_of(a.terms().begin(), a.terms().end(),
                       [&](const Term& t) { return without(t.monomial, variable) == 0; });
}

// The outcome of divide_exact is not looked at, so b must be known to divide a. The callers here
// pass a content of a as b.
IntPolynomial exact_quotient(const IntPolynomial& a, const IntPolynomial& b, const TimeLimit& limit) {
    IntPolynomial q;
    divide_exact(a, b, q, limit);
    return q;
}

IntPolynomial primitive_part_in(const IntPolynomial& a, int variable, const TimeLimit& limit) {
    return positive_lead(exact_quotient(a, content_in(a, variable, limit), limit));
}

// The primitive remainder sequence of a and b, both primitive in the variable and using it.
IntPolynomial remainder_sequence_gcd(IntPolynomial a, IntPolynomial b, int variable, const TimeLimit& limit) {
    if (a.degree_in(variable) < b.degree_in(variable)) std::swap(a, b);
    for (;;) {
        IntPolynomial r = pseudo_remainder(a, b, variable, limit);
        // A zero remainder means that b divides a up to factors free of the variable, and since b
        // is primitive it is the gcd itself.
        if (r.is_zero()) return positive_lead(std::move(b));
        // A common divisor would also divide r, which is not zero and lacks the variable, but a
        // primitive polynomial has no such divisor except a unit.
        if (!r.uses(variable)) return IntPolynomial(1);
        a = std::move(b);
        // Dropping the content keeps the coefficients from swelling. x^2 - 1 and x^2 + 2x + 1
        // leave -2x - 2, which becomes x + 1, and the next remainder is 0.
        b = primitive_part_in(r, variable, limit);
    }
}

// Arithmetic modulo a prime below 2^31, whose products fit in 64 bits.
struct ModularField {
    uint64_t p;
    uint64_t mul(uint64_t a, uint64_t b) const { return a * b % p; }
    // The second branch adds p first, because the plain difference would wrap around in unsigned
    // arithmetic.
    uint64_t sub(uint64_t a, uint64_t b) const { return a >= b ? a - b : a + (p - b); }
    uint64_t inverse(uint64_t a) const {
        // By Fermat's little theorem a^(p-2) is the inverse of a nonzero a modulo the prime p; it
        // is formed by repeated squaring.
        uint64_t result = 1, e = p - 2;
        for (; e; e >>= 1, a = mul(a, a))
            if (e & 1) result = mul(result, a);
        return result;
    }
};

std::vector<uint64_t> reduced(const Dense& f, uint64_t p) {
    std::vector<uint64_t> r(f.size());
    // The division rounds down, so negative coefficients also land in 0 to p - 1, with -1 becoming
    // p - 1. Zeros at the top are kept, so that the caller can see a leading coefficient vanish.
    for (std::size_t i = 0; i < f.size(); ++i) r[i] = mpz_fdiv_ui(f[i].get_mpz_t(), p);
    return r;
}

void trim(std::vector<uint64_t>& f) {
    while (!f.empty() && f.back() == 0) f.pop_back();
}

// An upper bound of the degree of gcd(f, g): the degree of their gcd modulo a prime that divides
// neither leading coefficient, never below the true degree.
int modular_gcd_degree(const Dense& f, const Dense& g) {
    static const uint64_t primes[] = {2147483647ULL, 2147483629ULL, 2147483587ULL};
    for (uint64_t p : primes) {
        ModularField field{p};
        std::vector<uint64_t> a = reduced(f, p), b = reduced(g, p);
        // If a leading coefficient vanishes modulo p, the degree found could no longer be trusted
        // as an upper bound, so the next prime is tried. Reading back() requires f and g to be
        // non-empty.
        if (a.back() == 0 || b.back() == 0) continue;
        while (!b.empty()) {
            uint64_t inv = field.inverse(b.back());
            while (a.size() >= b.size()) {
                uint64_t q = field.mul(a.back(), inv);
                std::size_t shift = a.size() - b.size();
                for (std::size_t j = 0; j < b.size(); ++j)
                    a[shift + j] = field.sub(a[shift + j], field.mul(q, b[j]));
                trim(a);
                if (a.empty()) break;
            }
            std::swap(a, b);
        }
        return static_cast<int>(a.size()) - 1;
    }
    // With no usable prime the smaller of the two degrees still bounds the degree of the gcd.
    return static_cast<int>(std::min(f.size(), g.size())) - 1;
}

mpz_class max_norm(const Dense& f) {
    mpz_class m = 0;
    for (const mpz_class& c : f)
        if (mpz_cmpabs(c.get_mpz_t(), m.get_mpz_t()) > 0) m = abs(c);
    return m;
}

mpz_class value_at(const Dense& f, const mpz_class& x) {
    mpz_class v = 0;
    for (std::size_t i = f.size(); i-- > 0;) v = v * x + f[i];
    return v;
}

// The polynomial whose coefficients are the balanced digits of h in base xi.
Dense digits_of(mpz_class h, const mpz_class& xi) {
    Dense out;
    mpz_class half = xi / 2, c;
    while (h != 0) {
        mpz_fdiv_r(c.get_mpz_t(), h.get_mpz_t(), xi.get_mpz_t());
        // Digits above half of xi turn negative. With h = 30 and xi = 31 the first digit is -1,
        // then (30 + 1) / 31 = 1 is the second, which reads as x - 1.
        if (c > half) c -= xi;
        out.push_back(c);
        h -= c;
        mpz_divexact(h.get_mpz_t(), h.get_mpz_t(), xi.get_mpz_t());
    }
    return out;
}

bool divides(const Dense& d, const Dense& f, const TimeLimit& limit) {
    Dense r = f, q;
    return divide_dense(r, d, q, limit) &&
           std::all_of(r.begin(), r.end(), [](const mpz_class& c) { return c == 0; });
}

// gcd of two primitive univariate polynomials of positive degree, when the heuristic finds it; a
// candidate counts only when it divides both and has the degree of the gcd modulo a prime, which no
// common divisor but the gcd itself can have.
bool heuristic_gcd(const Dense& f, const Dense& g, const TimeLimit& limit, Dense& out) {
    int bound = modular_gcd_degree(f, g);
    if (bound == 0) {
        out = {1};
        return true;
    }
    // x^2 - 1 and x^2 - 3x + 2 have norms 1 and 3, so xi = 2·1 + 29 = 31. Their values 960 and 870
    // have the gcd 30, whose digits give x - 1.
    mpz_class xi = 2 * std::min(max_norm(f), max_norm(g)) + 29;
    for (int attempt = 0; attempt < 6; ++attempt) {
        limit();
        mpz_class h = gcd(value_at(f, xi), value_at(g, xi));
        Dense candidate = digits_of(h, xi);
        if (static_cast<int>(candidate.size()) - 1 == bound) {
            // The two values can share an integer factor that the polynomials do not have. As f
            // and g are primitive, the content of the candidate is divided out before the trial
            // divisions.
            mpz_class c = 0;
            for (const mpz_class& x : candidate) mpz_gcd(c.get_mpz_t(), c.get_mpz_t(), x.get_mpz_t());
            if (sgn(candidate.back()) < 0) c = -c;
            for (mpz_class& x : candidate) mpz_divexact(x.get_mpz_t(), x.get_mpz_t(), c.get_mpz_t());
            if (divides(candidate, f, limit) && divides(candidate, g, limit)) {
                out = std::move(candidate);
                return true;
            }
        }
        // A miss is retried at a point about 2.7 times as large; 31 is followed by 84 after
        // truncation.
        xi = xi * 73794 / 27011;
    }
    return false;
}

// gcd of two polynomials with integer content 1.
IntPolynomial primitive_gcd(const IntPolynomial& a, const IntPolynomial& b, const TimeLimit& limit) {
    limit();
    if (a.is_constant() || b.is_constant()) return IntPolynomial(1);
    int v = lowest_variable(a, b);
    // A divisor of a cannot contain v, so it divides b exactly when it divides the content of b in
    // v.
    if (!a.uses(v)) return polynomial_gcd(a, content_in(b, v, limit), limit);
    if (!b.uses(v)) return polynomial_gcd(content_in(a, v, limit), b, limit);
    IntPolynomial ca = content_in(a, v, limit), cb = content_in(b, v, limit);
    // By Gauss's lemma the gcd of the contents and that of the primitive parts can be found apart
    // and multiplied at the end.
    IntPolynomial c = polynomial_gcd(ca, cb, limit);
    IntPolynomial pa = exact_quotient(a, ca, limit), pb = exact_quotient(b, cb, limit);
    IntPolynomial g;
    Dense h;
    if (only_uses(pa, v) && only_uses(pb, v) && heuristic_gcd(dense_of(pa, v), dense_of(pb, v), limit, h))
        g = sparse_of(h, v);
    else
        g = remainder_sequence_gcd(std::move(pa), std::move(pb), v, limit);
    return positive_lead(c * g);
}

}  // namespace

IntPolynomial leading_coefficient_in(const IntPolynomial& a, int variable) {
    return a.coefficient_in(variable, a.degree_in(variable));
}

IntPolynomial content_in(const IntPolynomial& a, int variable, const TimeLimit& limit) {
    IntPolynomial g;
    for (const IntPolynomial& c : a.coefficients_in(variable)) {
        // g starts as 0, and gcd(0, c) is c up to sign. 2xy + 4y in x has the coefficients 2y and
        // 4y and so the content 2y.
        g = polynomial_gcd(g, c, limit);
        if (g == IntPolynomial(1)) break;
    }
    return g;
}

IntPolynomial polynomial_gcd(const IntPolynomial& a, const IntPolynomial& b, const TimeLimit& limit) {
    if (a.is_zero()) return positive_lead(b);
    if (b.is_zero()) return positive_lead(a);
    mpz_class ca = a.content(), cb = b.content();
    mpz_class g = gcd(ca, cb);
    if (a.is_constant() || b.is_constant()) return IntPolynomial(g);
    // 6x + 6 and 4x + 4 have contents 6 and 4, so g = 2 multiplies the primitive gcd x + 1 to give
    // 2x + 2.
    return primitive_gcd(a.divided_by(ca), b.divided_by(cb), limit).times(g);
}

IntPolynomial pseudo_remainder(const IntPolynomial& a, const IntPolynomial& b, int variable,
                               const TimeLimit& limit, int* steps, IntPolynomial* quotient) {
    IntPolynomial lead = leading_coefficient_in(b, variable);
    int db = b.degree_in(variable);
    IntPolynomial r = a, q;
    int k = 0;
    while (!r.is_zero() && r.degree_in(variable) >= db) {
        limit();
        Monomial shift = power_of(variable, r.degree_in(variable) - db);
        IntPolynomial lr = leading_coefficient_in(r, variable);
        // Both products have the same leading term in the variable, so the degree falls with each
        // pass and the loop ends. lead^k · a = q·b + r holds after each pass.
        r = lead * r - (lr * b).times(shift);
        if (quotient != nullptr) q = lead * q + lr.times(shift);
        ++k;
    }
    // k counts the passes really made, which can be fewer than the degree difference plus one. x^3
    // + 1 by 2x^2 + 1 takes one pass and leaves -x + 2, so the scale to undo is 2 and not 4.
    if (steps != nullptr) *steps = k;
    if (quotient != nullptr) *quotient = std::move(q);
    return r;
}

}  // namespace ovr
