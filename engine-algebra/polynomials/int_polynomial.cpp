/*
 * Implements multivariate integer polynomials on packed exponent monomials, where one integer
 * addition multiplies two monomials and one subtraction divides them. Results keep a canonical
 * form, strictly descending monomials with nonzero coefficients, and the merging, equality and
 * leading-term code relies on it. Products and exact quotients first ask whether both operands
 * share a single variable. If so, they convert to dense coefficient vectors, work there and
 * convert back; otherwise they work on the sparse term lists. Addition, subtraction and sparse
 * division all go through one merge routine. Exponents that outgrow their field raise an exception
 * instead of spilling into the neighbouring variable.
 */
#include "int_polynomial.h"

#include <algorithm>

namespace ovr {
namespace {

constexpr int kFieldBits = 16;

// Variable 0 gets shift 112 and variable 7 gets shift 0, which is what makes plain integer
// comparison lexicographic.
int shift_of(int variable) { return kFieldBits * (kMaxVariables - 1 - variable); }

Monomial guard_bits() {
    Monomial g = 0;
    for (int v = 0; v < kMaxVariables; ++v) g |= Monomial(1) << (shift_of(v) + kFieldBits - 1);
    return g;
}

const Monomial kGuard = guard_bits();

}  // namespace

int exponent_of(Monomial m, int variable) { return static_cast<int>((m >> shift_of(variable)) & 0xFFFF); }

Monomial power_of(int variable, int exponent) {
    // The range check must precede the cast and shift, since a negative or oversized exponent
    // would set bits belonging to other variables.
    if (exponent < 0 || exponent > kMaxExponent) throw exponent_overflow();
    return Monomial(static_cast<unsigned>(exponent)) << shift_of(variable);
}

Monomial without(Monomial m, int variable) { return m & ~(Monomial(0xFFFF) << shift_of(variable)); }

// Setting the guard bit in each field of m gives that field its own reserve to borrow from, so
// fields cannot disturb each other. The guard survives exactly where m's exponent is at least d's:
// 0x8005 - 3 = 0x8002 keeps it, 0x8003 - 5 = 0x7FFE loses it.
bool monomial_divides(Monomial d, Monomial m) { return (((m | kGuard) - d) & kGuard) == kGuard; }

Monomial monomial_product(Monomial a, Monomial b) {
    // Two valid exponents add up to at most 65534, which still fits in 16 bits, so no carry
    // reaches the next field and an excess shows up as a set guard bit.
    Monomial p = a + b;
    if (p & kGuard) throw exponent_overflow();
    return p;
}

int total_degree(Monomial m) {
    int total = 0;
    for (int v = 0; v < kMaxVariables; ++v) total += exponent_of(m, v);
    return total;
}

// The variable of which every monomial of a and b is a power (a constant counts as any power), or -1;
// kMaxVariables when both are constants.
int common_single_variable(const IntPolynomial& a, const IntPolynomial& b) {
    int found = kMaxVariables;
    for (const IntPolynomial* p : {&a, &b}) {
        for (const Term& t : p->terms()) {
            if (t.monomial == 0) continue;
            for (int v = 0; v < kMaxVariables; ++v) {
                if (!exponent_of(t.monomial, v)) continue;
                // Gives up when the monomial mixes variables, as in x·y, or when an earlier term
                // already settled on a different one, as with x^2 and y.
                if (without(t.monomial, v) != 0 || (found != kMaxVariables && found != v)) return -1;
                found = v;
                break;
            }
        }
    }
    return found;
}

// Coefficients of a univariate polynomial in the variable, index = exponent.
std::vector<mpz_class> dense_of(const IntPolynomial& a, int variable) {
    // The zero polynomial yields a single zero entry, because degree_in returns 0 for it. The
    // input must be univariate in this variable, or terms sharing an exponent would overwrite each
    // other.
    std::vector<mpz_class> f(a.degree_in(variable) + 1);
    for (const Term& t : a.terms()) f[exponent_of(t.monomial, variable)] = t.coefficient;
    return f;
}

IntPolynomial sparse_of(const std::vector<mpz_class>& f, int variable) {
    std::vector<Term> terms;
    // Walking from the highest exponent down produces the descending order that from_sorted_terms
    // takes on faith.
    for (std::size_t e = f.size(); e-- > 0;)
        if (f[e] != 0) terms.push_back({power_of(variable, static_cast<int>(e)), f[e]});
    return IntPolynomial::from_sorted_terms(std::move(terms));
}

// Schoolbook division of univariate polynomials in place: f becomes the remainder; false as soon as a
// quotient coefficient is not whole.
bool divide_dense(std::vector<mpz_class>& f, const std::vector<mpz_class>& d, std::vector<mpz_class>& q,
                  const TimeLimit& limit) {
    const int n = static_cast<int>(f.size()), m = static_cast<int>(d.size());
    // When f is shorter than d the quotient is empty, the loop does not run and f is already the
    // remainder.
    q.assign(n >= m ? n - m + 1 : 0, 0);
    const mpz_class& lead = d.back();
    for (int i = n - 1; i >= m - 1; --i) {
        limit();
        if (f[i] == 0) continue;
        if (!mpz_divisible_p(f[i].get_mpz_t(), lead.get_mpz_t())) return false;
        // Dividing 2x^2 + 3x + 1 by x + 1 means f = [1, 3, 2] and d = [1, 1]. At i = 2, c = 2 goes
        // to q[1] and f becomes [1, 1, 0]; at i = 1, c = 1 goes to q[0] and f becomes all zeros,
        // leaving q = [1, 2], that is 2x + 1.
        mpz_class& c = q[i - (m - 1)];
        mpz_divexact(c.get_mpz_t(), f[i].get_mpz_t(), lead.get_mpz_t());
        for (int j = 0; j < m; ++j)
            mpz_submul(f[i - (m - 1) + j].get_mpz_t(), c.get_mpz_t(), d[j].get_mpz_t());
    }
    return true;
}

IntPolynomial::IntPolynomial(mpz_class constant) {
    if (constant != 0) terms_.push_back({0, std::move(constant)});
}

IntPolynomial IntPolynomial::from_terms(std::vector<Term> terms) {
    std::sort(terms.begin(), terms.end(),
              [](const Term& a, const Term& b) { return a.monomial > b.monomial; });
    IntPolynomial p;
    for (Term& t : terms) {
        if (!p.terms_.empty() && p.terms_.back().monomial == t.monomial) {
            p.terms_.back().coefficient += t.coefficient;
            // Dropping a cancelled entry at once is enough: a further like term simply starts a
            // new entry, so 2, -2, 5 ends as 5.
            if (p.terms_.back().coefficient == 0) p.terms_.pop_back();
        } else if (t.coefficient != 0) {
            p.terms_.push_back(std::move(t));
        }
    }
    return p;
}

bool IntPolynomial::uses(int variable) const {
    return std::any_of(terms_.begin(), terms_.end(),
                       [&](const Term& t) { return exponent_of(t.monomial, variable); });
}

int IntPolynomial::degree_in(int variable) const {
    int d = 0;
    for (const Term& t : terms_) d = std::max(d, exponent_of(t.monomial, variable));
    return d;
}

IntPolynomial IntPolynomial::coefficient_in(int variable, int d) const {
    std::vector<Term> picked;
    for (const Term& t : terms_)
        if (exponent_of(t.monomial, variable) == d)
            picked.push_back({without(t.monomial, variable), t.coefficient});
    // Removing one variable's field keeps the relative order of the remaining terms.
    return from_sorted_terms(std::move(picked));
}

std::vector<IntPolynomial> IntPolynomial::coefficients_in(int variable) const {
    std::vector<IntPolynomial> result;
    // Absent powers are skipped, so a position in the result does not reveal the exponent: x^2 + 1
    // gives two entries. The zero polynomial gives an empty vector.
    for (int d = degree_in(variable); d >= 0; --d) {
        IntPolynomial c = coefficient_in(variable, d);
        if (!c.is_zero()) result.push_back(std::move(c));
    }
    return result;
}

mpz_class IntPolynomial::content() const {
    // Starting from 0 works because gcd(0, c) is |c|. The result is therefore never negative, and
    // it is 0 only for the zero polynomial; coefficients -4 and 6 give 2.
    mpz_class g = 0;
    for (const Term& t : terms_) {
        mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), t.coefficient.get_mpz_t());
        if (g == 1) break;
    }
    return g;
}

bool operator==(const IntPolynomial& a, const IntPolynomial& b) {
    // Comparing term by term suffices because the canonical form gives equal polynomials identical
    // lists.
    return std::equal(a.terms_.begin(), a.terms_.end(), b.terms_.begin(), b.terms_.end(),
                      [](const Term& x, const Term& y) {
                          return x.monomial == y.monomial && x.coefficient == y.coefficient;
                      });
}

IntPolynomial operator+(const IntPolynomial& a, const IntPolynomial& b) {
    // Computes a - (-1)·b; monomial 0 is the constant 1, so b's exponents stay unchanged.
    return subtract_multiple(a, -1, 0, b);
}
IntPolynomial operator-(const IntPolynomial& a, const IntPolynomial& b) {
    return subtract_multiple(a, 1, 0, b);
}

IntPolynomial operator*(const IntPolynomial& a, const IntPolynomial& b) {
    if (a.is_zero() || b.is_zero()) return IntPolynomial();
    int v = common_single_variable(a, b);
    // Two constants give kMaxVariables and take the general path below, as there is no variable to
    // index by.
    if (v >= 0 && v < kMaxVariables) {
        std::vector<mpz_class> x = dense_of(a, v), y = dense_of(b, v), r(x.size() + y.size() - 1);
        // The product's degree is known from the vector sizes, so an overflow is raised before any
        // multiplication is done.
        if (static_cast<int>(r.size()) - 1 > kMaxExponent) throw exponent_overflow();
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i] == 0) continue;
            for (std::size_t j = 0; j < y.size(); ++j)
                mpz_addmul(r[i + j].get_mpz_t(), x[i].get_mpz_t(), y[j].get_mpz_t());
        }
        return sparse_of(r, v);
    }
    std::vector<Term> products;
    products.reserve(a.terms_.size() * b.terms_.size());
    for (const Term& s : a.terms_)
        for (const Term& t : b.terms_)
            products.push_back({monomial_product(s.monomial, t.monomial), s.coefficient * t.coefficient});
    return IntPolynomial::from_terms(std::move(products));
}

bool divide_exact(const IntPolynomial& a, const IntPolynomial& b, IntPolynomial& q, const TimeLimit& limit) {
    if (b.is_zero()) return false;
    int v = common_single_variable(a, b);
    if (v >= 0 && v < kMaxVariables) {
        std::vector<mpz_class> f = dense_of(a, v), quotient;
        if (!divide_dense(f, dense_of(b, v), quotient, limit)) return false;
        // Whole quotient coefficients are not enough: x^2 + 1 over x + 1 leaves remainder 2, so it
        // is rejected. q is written only on success.
        for (const mpz_class& c : f)
            if (c != 0) return false;
        q = sparse_of(quotient, v);
        return true;
    }
    std::vector<Term> quotient;
    IntPolynomial r = a;
    const Term& lead = b.leading();
    while (!r.is_zero()) {
        limit();
        const Term& t = r.leading();
        // The leading term of a product is the product of the leading terms, so a failure here
        // proves that no exact quotient exists.
        if (!monomial_divides(lead.monomial, t.monomial) ||
            !mpz_divisible_p(t.coefficient.get_mpz_t(), lead.coefficient.get_mpz_t()))
            return false;
        // The divisibility test guarantees that this subtraction borrows from no field. The step
        // holds its own values, which matters because t refers into r and r is replaced next.
        Term step{t.monomial - lead.monomial, t.coefficient / lead.coefficient};
        r = subtract_multiple(r, step.coefficient, step.monomial, b);
        quotient.push_back(std::move(step));
    }
    // Each step cancels r's leading term, so quotient terms arrive in descending order and need no
    // sorting. For x^2 - y^2 over x + y, the first step is x, leaving -x·y - y^2, and the second
    // is -y, leaving 0.
    q.terms_ = std::move(quotient);
    return true;
}

IntPolynomial IntPolynomial::operator-() const { return times(mpz_class(-1)); }

IntPolynomial IntPolynomial::times(const mpz_class& c) const {
    IntPolynomial p;
    // Scaling by 0 must return the empty list, since stored zero coefficients would break the
    // canonical form.
    if (c == 0) return p;
    p.terms_.reserve(terms_.size());
    for (const Term& t : terms_) p.terms_.push_back({t.monomial, t.coefficient * c});
    return p;
}

IntPolynomial IntPolynomial::times(Monomial m) const {
    IntPolynomial p;
    p.terms_.reserve(terms_.size());
    // Adding the same monomial to each term preserves their order, so no sorting is needed.
    for (const Term& t : terms_) p.terms_.push_back({monomial_product(t.monomial, m), t.coefficient});
    return p;
}

IntPolynomial IntPolynomial::divided_by(const mpz_class& c) const {
    IntPolynomial p;
    p.terms_.reserve(terms_.size());
    for (const Term& t : terms_) {
        Term q{t.monomial, 0};
        mpz_divexact(q.coefficient.get_mpz_t(), t.coefficient.get_mpz_t(), c.get_mpz_t());
        p.terms_.push_back(std::move(q));
    }
    return p;
}

IntPolynomial subtract_multiple(const IntPolynomial& a, const mpz_class& c, Monomial m,
                                const IntPolynomial& b) {
    const std::vector<Term>& x = a.terms();
    const std::vector<Term>& y = b.terms();
    std::vector<Term> out;
    out.reserve(x.size() + y.size());
    std::size_t i = 0, j = 0;
    Term scaled;
    while (i < x.size() || j < y.size()) {
        // The 0 is only a placeholder once b is exhausted; the test on j below takes the branch
        // that copies from a before it could be used.
        Monomial my = 0;
        if (j < y.size()) my = monomial_product(y[j].monomial, m);
        if (j >= y.size() || (i < x.size() && x[i].monomial > my)) {
            out.push_back(x[i++]);
            continue;
        }
        scaled.coefficient = y[j++].coefficient * c;
        if (i < x.size() && x[i].monomial == my) {
            scaled.coefficient = x[i++].coefficient - scaled.coefficient;
            // Like terms that cancel are left out, which is how the leading term disappears in a
            // division step.
            if (scaled.coefficient == 0) continue;
        } else {
            // A term present only in b enters as 0 - c·m·b. Callers here pass a nonzero c, so it
            // cannot become a zero coefficient.
            scaled.coefficient = -scaled.coefficient;
        }
        out.push_back({my, scaled.coefficient});
    }
    return IntPolynomial::from_sorted_terms(std::move(out));
}

}  // namespace ovr
