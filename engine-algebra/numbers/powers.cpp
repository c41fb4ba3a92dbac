#include "powers.h"

#include <cmath>
#include <optional>

#include "kernel.h"
#include "number_terms.h"
#include "rationals.h"

namespace ovr {
namespace {

// A power of 0, 1 or -1 depends only on whether the exponent is 0, odd or even, however large it is.
mpz_class reduced_exponent(const mpz_class& n) { return n == 0 ? 0 : (mpz_odd_p(n.get_mpz_t()) ? 1 : 2); }

// Whether |z|^n has more than kMaxExactPowerBits bits: it has floor(n·log2|z|) + 1 of them.
bool power_too_large(const mpz_class& z, const mpz_class& n) {
    if (abs(z) <= 1) return false;
    long binary_exponent = 0;
    double mantissa = mpz_get_d_2exp(&binary_exponent, z.get_mpz_t());
    double log2_z = static_cast<double>(binary_exponent) + std::log2(std::fabs(mantissa));
    return n.get_d() * log2_z >= static_cast<double>(kMaxExactPowerBits);
}

std::optional<mpq_class> exact_power(const mpq_class& base, const mpz_class& exponent) {
    if (sgn(exponent) < 0 && sgn(base) == 0) throw_division_by_zero();
    mpz_class n = abs(exponent);
    if (power_too_large(base.get_num(), n) || power_too_large(base.get_den(), n)) return std::nullopt;
    if (!n.fits_ulong_p()) n = reduced_exponent(n);
    unsigned long e = n.get_ui();
    mpq_class r;
    mpz_pow_ui(r.get_num_mpz_t(), base.get_num_mpz_t(), e);
    mpz_pow_ui(r.get_den_mpz_t(), base.get_den_mpz_t(), e);
    if (sgn(exponent) < 0) mpq_inv(r.get_mpq_t(), r.get_mpq_t());
    return r;
}

std::optional<mpf_class> float_power(const mpf_class& base, const mpf_class& exponent) {
    if (sgn(base) == 0) {
        if (sgn(exponent) < 0) throw_division_by_zero();
        return mpf_class(sgn(exponent) == 0 ? 1 : 0, base.get_prec());
    }
    if (mpf_integer_p(exponent.get_mpf_t())) {
        mpz_class n(abs(exponent));
        if (abs(base) == 1) n = reduced_exponent(n);
        // |base|^n lies 2^(n·log2|base|) away from 1: refused before it is computed when that is beyond the
        // float range, so that no power is worked out only to be refused.
        long binary_exponent = 0;
        double mantissa = mpf_get_d_2exp(&binary_exponent, base.get_mpf_t());
        double log2_base = static_cast<double>(binary_exponent) + std::log2(std::fabs(mantissa));
        if (!n.fits_ulong_p() ||
            std::fabs(n.get_d() * log2_base) > static_cast<double>(kMaxFloatExponentBits))
            return std::nullopt;
        mpf_class r(0, base.get_prec());
        mpf_pow_ui(r.get_mpf_t(), base.get_mpf_t(), n.get_ui());
        if (sgn(exponent) < 0) r = 1 / r;
        return r;
    }
    double r = std::pow(base.get_d(), exponent.get_d());
    if (!std::isfinite(r)) return std::nullopt;
    return mpf_class(r, base.get_prec());
}

}  // namespace

int assign_exact_power(Interpreter& in, Handle<node>& t, const mpq_class& base, const mpz_class& exponent) {
    std::optional<mpq_class> r = exact_power(base, exponent);
    if (!r) {
        report(in, kMessage, "\n pow_can: the exact power would have more than %lu bits; it is left as it is",
               kMaxExactPowerBits);
        return 0;
    }
    in.assign(t, rational_result(in, make_rat_node(in, *r)));
    return 1;
}

int assign_int_power(Interpreter& in, Handle<node>& t, const Handle<node>& a, const Handle<node>& b) {
    // A small base to a small exponent that is not negative, as in nearly every exercise, is multiplied
    // out in a machine word while the product fits one.
    if (in.is_small_int(a) && in.is_small_int(b) && small_int_value(b) >= 0 &&
        small_int_value(b) <= kMaxWordExponent) {
        int64_t base = small_int_value(a), power = 1;
        bool fits = true;
        for (long e = small_int_value(b); e > 0 && fits; --e)
            fits = !__builtin_mul_overflow(power, base, &power);
        if (fits) {
            assign_word(in, t, power);
            return 1;
        }
    }
    return assign_exact_power(in, t, TermStore::int_to_mpz(a), TermStore::int_to_mpz(b));
}

int assign_float_power(Interpreter& in, Handle<node>& t, const mpf_class& base, const mpf_class& exponent) {
    if (sgn(base) < 0 && !mpf_integer_p(exponent.get_mpf_t())) return 0;
    std::optional<mpf_class> r = float_power(base, exponent);
    if (!r) {
        report(in, kMessage, "\n pow_can: the power lies beyond the range of floats; it is left as it is");
        return 0;
    }
    return assign_float_result(in, t, *r, "pow_can");
}

}  // namespace ovr
