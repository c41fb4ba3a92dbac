// Polynomials with integer coefficients in up to eight variables: a list of terms in descending
// lexicographic order of their exponents (variable 0 most significant), no zero coefficient. The exact
// arithmetic under the engine's polynomial quotient, remainder and greatest common divisor.
#pragma once

#include <gmpxx.h>

#include <stdexcept>
#include <vector>

#include "time_limit.h"

namespace ovr {

// The exponents of a term packed into one number, 16 bits per variable, variable 0 in the highest
// field, so that comparing two monomials as numbers compares them lexicographically.
using Monomial = unsigned __int128;

constexpr int kMaxVariables = 8;
// Exponents stay below 2^15: the top bit of each field is a guard that detects overflow and
// divisibility without taking the fields apart.
constexpr int kMaxExponent = (1 << 15) - 1;

// A product or power whose exponent would pass kMaxExponent.
class exponent_overflow : public std::overflow_error {
  public:
    exponent_overflow() : std::overflow_error("polynomial exponent out of range") {}
};

int exponent_of(Monomial m, int variable);
Monomial power_of(int variable, int exponent);
// m with the exponent of the variable set to 0.
Monomial without(Monomial m, int variable);
// True when every exponent of d is at most that of m.
bool monomial_divides(Monomial d, Monomial m);
Monomial monomial_product(Monomial a, Monomial b);
// The total of the exponents.
int total_degree(Monomial m);

struct Term {
    Monomial monomial;
    mpz_class coefficient;
};

class IntPolynomial {
  public:
    IntPolynomial() = default;
    explicit IntPolynomial(mpz_class constant);
    // Terms in any order, like monomials not yet merged: they are sorted and merged, zeros dropped.
    static IntPolynomial from_terms(std::vector<Term> terms);
    // Terms already in descending order, merged and without zeros.
    static IntPolynomial from_sorted_terms(std::vector<Term> terms) {
        IntPolynomial p;
        p.terms_ = std::move(terms);
        return p;
    }

    const std::vector<Term>& terms() const { return terms_; }
    bool is_zero() const { return terms_.empty(); }
    bool is_constant() const { return terms_.empty() || (terms_.size() == 1 && terms_[0].monomial == 0); }
    // The value of a constant polynomial (0 for the zero polynomial).
    mpz_class constant() const { return terms_.empty() ? mpz_class(0) : terms_[0].coefficient; }
    const Term& leading() const { return terms_.front(); }
    bool uses(int variable) const;
    int degree_in(int variable) const;
    // The coefficient of variable^d, a polynomial in the other variables.
    IntPolynomial coefficient_in(int variable, int d) const;
    // Every coefficient as a polynomial in the other variables, the highest power first.
    std::vector<IntPolynomial> coefficients_in(int variable) const;
    mpz_class content() const;

    friend bool operator==(const IntPolynomial& a, const IntPolynomial& b);
    friend IntPolynomial operator+(const IntPolynomial& a, const IntPolynomial& b);
    friend IntPolynomial operator-(const IntPolynomial& a, const IntPolynomial& b);
    friend IntPolynomial operator*(const IntPolynomial& a, const IntPolynomial& b);
    IntPolynomial operator-() const;
    IntPolynomial times(const mpz_class& c) const;
    IntPolynomial times(Monomial m) const;
    // Every coefficient divided by c, which must divide it.
    IntPolynomial divided_by(const mpz_class& c) const;
    // a = q·b with integer coefficients: q and true; false when b does not divide a (or is zero). Polls
    // the time limit at every step.
    friend bool divide_exact(const IntPolynomial& a, const IntPolynomial& b, IntPolynomial& q,
                             const TimeLimit& limit);

  private:
    std::vector<Term> terms_;
};

// Univariate polynomials as dense coefficient vectors, index = exponent: the fast paths of the
// product, the exact quotient and the gcd.
// The variable of which every monomial of a and b is a power (a constant counts as any power), or -1;
// kMaxVariables when both are constants.
int common_single_variable(const IntPolynomial& a, const IntPolynomial& b);
std::vector<mpz_class> dense_of(const IntPolynomial& a, int variable);
IntPolynomial sparse_of(const std::vector<mpz_class>& f, int variable);
// Schoolbook division of f by d (leading coefficient not 0), in place: f becomes the remainder and q the
// quotient; false as soon as a quotient coefficient is not whole.
bool divide_dense(std::vector<mpz_class>& f, const std::vector<mpz_class>& d, std::vector<mpz_class>& q,
                  const TimeLimit& limit);

// r := a - c·m·b, merged in one pass (the step of every division).
IntPolynomial subtract_multiple(const IntPolynomial& a, const mpz_class& c, Monomial m,
                                const IntPolynomial& b);

}  // namespace ovr
