/*
 * Brings quotients, remainders, gcds and powers of polynomials into the engine's normal form,
 * working on RationalPolynomial values, which pair a rational content with an integer primitive
 * part. Long division runs on the primitive parts through pseudo_remainder, and the numeric scale
 * is settled afterwards as a rational factor. Terms are built last, by polynomial_term, which
 * needs the VariableTable the operands were read with, since monomials hold variable numbers and
 * not names.
 */
#include "polynomial_algebra.h"

#include <algorithm>

#include "algebra_state.h"
#include "contract.h"
#include "form_terms.h"
#include "polynomial_gcd.h"
#include "powers.h"

namespace ovr {
namespace {

int occurrences(const RationalPolynomial& p, int variable) {
    int n = 0;
    for (const Term& t : p.primitive.terms()) n += exponent_of(t.monomial, variable) != 0;
    return n;
}

}  // namespace

int main_variable(Interpreter& in, const RationalPolynomial& a, const RationalPolynomial& b,
                  VariableTable& vars) {
    const AlgebraState& state = algebra_state(in);
    int best = -1, best_count = 0;
    for (int v = 0; v < vars.size(); ++v) {
        int ca = occurrences(a, v), cb = occurrences(b, v);
        // A variable has to occur in both operands to count. For x^2 + x·y and x + y, x scores 2 +
        // 1 = 3 and y scores 1 + 1 = 2, so x is chosen.
        if (ca == 0 || cb == 0 || state.is_busy(vars.atom_at(v))) continue;
        bool earlier_name =
            best >= 0 && ascii_compare(vars.atom_at(v)->text->c_str(), vars.atom_at(best)->text->c_str()) < 0;
        if (best < 0 || ca + cb > best_count || (ca + cb == best_count && earlier_name)) {
            best = v;
            best_count = ca + cb;
        }
    }
    return best;
}

RationalPolynomial engine_gcd(Interpreter& in, const RationalPolynomial& a, const RationalPolynomial& b,
                              VariableTable& vars) {
    return with_positive_lead(in, rational_gcd(a, b, TimeLimit(in)), vars);
}

Handle<node> quotient_term(Interpreter& in, const RationalPolynomial& n, const RationalPolynomial& d,
                           VariableTable& vars) {
    // Tested before n, so that 0 / 0 throws and does not come out as 0.
    if (d.is_zero()) throw_division_by_zero();
    if (n.is_zero()) return in.make_int(0);
    if (d.is_constant()) return polynomial_term(in, n.scaled(1 / d.content), vars);
    TimeLimit limit(in);
    // The gcd takes the shared numeric content along, so p and q get integral coefficients:
    // contents 1/2 and 1/3 share 1/6 and leave 3 and 2.
    RationalPolynomial g = engine_gcd(in, n, d, vars), p, q;
    divide_exact(n, g, p, limit);
    divide_exact(d, g, q, limit);
    if (q.is_constant()) return polynomial_term(in, p.scaled(1 / q.content), vars);
    // Both signs flip together, which keeps the value: -x over y + 1 becomes x over -y - 1.
    if (leading_sign(in, p, vars) < 0) {
        p = -p;
        q = -q;
    }
    return make_glalgebra(in, polynomial_term(in, p, vars), polynomial_term(in, q, vars));
}

Handle<node> remainder_term(Interpreter& in, const RationalPolynomial& a, const RationalPolynomial& b,
                            VariableTable& vars) {
    if (b.is_constant()) return in.make_int(0);
    int v = main_variable(in, a, b, vars);
    if (v < 0) return polynomial_term(in, a, vars);
    TimeLimit limit(in);
    int steps = 0;
    IntPolynomial r = pseudo_remainder(a.primitive, b.primitive, v, limit, &steps);
    IntPolynomial lead = leading_coefficient_in(b.primitive, v);
    RationalPolynomial remainder;
    if (lead.is_constant()) {
        // The true remainder: lead^steps · a = q·b + r.
        mpz_class scale;
        // For a = x^2 + 1 and b = 2x + 1, two steps leave r = 5, the scale is 2^2 = 4 and the
        // remainder 5/4. The content of b plays no part, because scaling a divisor does not change
        // the remainder.
        mpz_pow_ui(scale.get_mpz_t(), lead.constant().get_mpz_t(), static_cast<unsigned long>(steps));
        remainder = RationalPolynomial::of(r, a.content / scale);
    } else {
        // r / lead^steps has the denominators lead^steps / gcd(lead^steps, coefficient); multiplied by
        // their least common multiple it is r / gcd(lead^steps, content of r in v).
        IntPolynomial lead_power(1);
        for (int i = 0; i < steps; ++i) lead_power = lead_power * lead;
        IntPolynomial common = polynomial_gcd(lead_power, content_in(r, v, limit), limit), whole;
        divide_exact(r, common.is_zero() ? IntPolynomial(1) : common, whole, limit);
        remainder = RationalPolynomial::of(whole);
    }
    if (remainder.is_constant()) return polynomial_term(in, remainder, vars);
    return polynomial_term(in, with_positive_lead(in, RationalPolynomial::of(remainder.primitive), vars),
                           vars);
}

bool polynomial_quotient(Interpreter& in, const RationalPolynomial& a, const RationalPolynomial& b,
                         VariableTable& vars, RationalPolynomial& q) {
    TimeLimit limit(in);
    if (divide_exact(a, b, q, limit)) return true;
    int v = main_variable(in, a, b, vars);
    if (v < 0) return false;
    IntPolynomial lead = leading_coefficient_in(b.primitive, v);
    if (!lead.is_constant()) return false;
    int steps = 0;
    IntPolynomial quotient;
    pseudo_remainder(a.primitive, b.primitive, v, limit, &steps, &quotient);
    mpz_class scale;
    mpz_pow_ui(scale.get_mpz_t(), lead.constant().get_mpz_t(), static_cast<unsigned long>(steps));
    // Follows from lead^steps · a = quotient · b + r on the primitive parts. For x^2 + 1 by 2x + 1
    // the quotient 2x - 1 is divided by 4, and r is dropped.
    q = RationalPolynomial::of(quotient, a.content / (b.content * scale));
    return true;
}

bool bounded_power(const RationalPolynomial& a, unsigned long n, const TimeLimit& limit,
                   RationalPolynomial& out) {
    unsigned long degree = 0, bits = std::max(mpz_sizeinbase(a.content.get_num_mpz_t(), 2),
                                              mpz_sizeinbase(a.content.get_den_mpz_t(), 2));
    for (const Term& t : a.primitive.terms()) {
        degree = std::max<unsigned long>(degree, static_cast<unsigned long>(total_degree(t.monomial)));
        bits = std::max(bits, mpz_sizeinbase(t.coefficient.get_mpz_t(), 2));
    }
    // n is tested alone first, so the products after it are formed with a bounded n. The size is
    // estimated before any multiplication, counting the widest coefficient part plus the degree
    // for each of the n factors. x^2 + 1 to the power 501 would have degree 1002 and is refused,
    // with out left untouched.
    if (n > kMaxExactPowerBits || degree * n > kMaxPowerDegree || (bits + degree) * n > kMaxExactPowerBits)
        return false;
    out = power(a, n, limit);
    return true;
}

}  // namespace ovr
