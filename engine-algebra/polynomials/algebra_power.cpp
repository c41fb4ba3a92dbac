// a ^ n of algebra terms. Fractions, monomials, power products and powers go to their families; an Append
// sum or a number raised to an INTEGER is computed here: a sum exactly when it is a polynomial with
// rational coefficients, otherwise as (a^⌊n/2⌋)²·a^(n mod 2) through the module's products.
#include "contract.h"
#include "degree.h"
#include "dispatch.h"
#include "form_terms.h"
#include "polynomial_algebra.h"
#include "polynomial_forms.h"

namespace ovr {
namespace {

enum class Exact { kDone, kNotPolynomial, kTooLarge };

// a^n of an Append polynomial, exactly, for 0 < |n| <= kMaxPowerDegree.
Exact exact_power(Interpreter& in, const Handle<node>& a, long n, Handle<node>& out) {
    VariableTable vars;
    RationalPolynomial p, r;
    if (!is_append(in, a) || !read_polynomial(in, a, vars, p)) return Exact::kNotPolynomial;
    if (!bounded_power(p, static_cast<unsigned long>(n < 0 ? -n : n), TimeLimit(in), r))
        return Exact::kTooLarge;
    out = n < 0 ? quotient_term(in, RationalPolynomial::constant(1), r, vars) : polynomial_term(in, r, vars);
    return Exact::kDone;
}

// a^n for n >= 2 by squaring; an empty handle when a product could not be formed.
Handle<node> squared_power(Interpreter& in, const Handle<node>& a, const mpz_class& n) {
    if (n == 1) return in.copy_term(a);
    Handle<node> half = squared_power(in, a, n / 2);
    if (!half) return {};
    Handle<node> square = in.make_node(get_op_mark(in, kMarkMult, true), {half, in.copy_term(half)});
    if (call_can(in, mult_can, square) == 0) return {};
    if (n % 2 == 0) return square;
    Handle<node> product = in.make_node(get_op_mark(in, kMarkMult, true), {square, in.copy_term(a)});
    return call_can(in, mult_can, product) == 0 ? Handle<node>() : product;
}

}  // namespace

int algebra_power(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), e = operand(*term, 1);
    if (is_glalgebra(in, a)) return glalgebra_pow(interp, term);
    if (is_factor(in, a)) return factor_pow(interp, term);
    if (is_mcomponent(in, a)) return mcomponent_pow(interp, term);
    if (is_degree(in, a)) return deg_pow(interp, term);
    if (!in.is_int(e) || !(is_append(in, a) || in.is_number(a))) return 0;
    if (in.use_only_order()) return 1;
    mpz_class n = TermStore::int_to_mpz(e);
    if (n == 0) {
        in.assign(*term, in.make_int(1));
        return 1;
    }
    Handle<node> result;
    Exact exact = abs(n) <= kMaxPowerDegree ? exact_power(in, a, n.get_si(), result) : Exact::kTooLarge;
    if (exact == Exact::kTooLarge) {
        report(in, kMessage, "\n algebras_pow: the power is too large");
        return 0;
    }
    if (exact == Exact::kDone) {
        in.assign(*term, result);
        return 1;
    }
    Handle<node> base = a;
    if (n < 0) {
        base = apply_op_mark(in, div_can, kMarkDiv, in.make_int(1), in.copy_term(a));
        n = -n;
    }
    if (is_zero(in, base) || is_one(in, base)) {
        in.assign(*term, in.copy_term(base));
        return 1;
    }
    result = squared_power(in, base, n);
    if (!result) return 0;
    in.assign(*term, result);
    return 1;
}

}  // namespace ovr
