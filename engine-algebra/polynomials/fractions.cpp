// Sums, differences, products, quotients, powers and comparisons with fractions n /. d, and the quotient
// of two polynomials, where fractions are born. Outside step mode, when every part is a polynomial with
// rational coefficients, the result is computed exactly and reduced once by the gcd; otherwise the
// parts are combined through the module's operations (each quotient then reduced by glalgebra_div).
#include <utility>

#include "contract.h"
#include "dispatch.h"
#include "form_terms.h"
#include "polynomial_algebra.h"
#include "polynomial_forms.h"

namespace ovr {
namespace {

// A fraction's numerator and denominator; a term that is no fraction is its own numerator and has no
// denominator (an empty handle standing for 1).
struct Parts {
    Handle<node> numerator, denominator;
};

Parts parts_of(const TermStore& ts, const Handle<node>& t) {
    if (is_glalgebra(ts, t)) return {t->arg(0), t->arg(1)};
    return {t, {}};
}

// Both operands as quotients of polynomials with rational coefficients.
struct ExactParts {
    VariableTable vars;
    RationalPolynomial na, da, nb, db;
};

bool read_part(Interpreter& in, const Handle<node>& t, VariableTable& vars, RationalPolynomial& p) {
    if (!t) {
        p = RationalPolynomial::constant(1);
        return true;
    }
    return read_polynomial(in, t, vars, p);
}

bool read_exact(Interpreter& in, const Parts& a, const Parts& b, ExactParts& e) {
    return read_part(in, a.numerator, e.vars, e.na) && read_part(in, a.denominator, e.vars, e.da) &&
           read_part(in, b.numerator, e.vars, e.nb) && read_part(in, b.denominator, e.vars, e.db);
}

// x·y through the module's product; a missing factor stands for 1.
Handle<node> times(Interpreter& in, const Handle<node>& x, const Handle<node>& y) {
    if (!x) return y;
    if (!y) return x;
    return apply_op_mark(in, mult_can, kMarkMult, x, y);
}

// The term becomes q, reduced through div_can and brought to the fraction's sign form.
int become_quotient(Interpreter& in, Handle<node>& term, const Handle<node>& n, const Handle<node>& d) {
    Handle<node> q = d ? apply_op_mark(in, div_can, kMarkDiv, n, d) : n;
    in.assign(term, q);
    Handle<Interpreter> self = in.self_handle();
    return glalgebra_can(&self, &term);
}

// a ± b (combine = add_can or sub_can) through the module's operations: over the common denominator,
// which is kept as it is when both are equal.
int combine_by_operations(Interpreter& in, Handle<node>& term, CanFunction combine, const Parts& a,
                          const Parts& b) {
    if (a.denominator && b.denominator && value_eq(in, a.denominator, b.denominator) == 1)
        return become_quotient(in, term, apply_like(in, combine, term, a.numerator, b.numerator),
                               a.denominator);
    Handle<node> n = apply_like(in, combine, term, times(in, a.numerator, b.denominator),
                                times(in, b.numerator, a.denominator));
    return become_quotient(in, term, n, times(in, a.denominator, b.denominator));
}

enum class Combination { kSum, kDifference, kProduct, kQuotient };

// The combination of two fractions, computed exactly: numerator and denominator of the result, reduced.
Handle<node> exact_result(Interpreter& in, ExactParts& e, Combination c) {
    switch (c) {
        case Combination::kSum:
            return quotient_term(in, e.na * e.db + e.nb * e.da, e.da * e.db, e.vars);
        case Combination::kDifference:
            return quotient_term(in, e.na * e.db - e.nb * e.da, e.da * e.db, e.vars);
        case Combination::kProduct:
            return quotient_term(in, e.na * e.nb, e.da * e.db, e.vars);
        case Combination::kQuotient:
            break;
    }
    return quotient_term(in, e.na * e.db, e.da * e.nb, e.vars);
}

// Exactly when every part is a polynomial and step mode is off; true when the term was rewritten.
bool combined_exactly(Interpreter& in, Handle<node>& term, const Parts& a, const Parts& b, Combination c) {
    if (in.use_only_order()) return false;
    ExactParts e;
    Handle<node> result;
    if (!read_exact(in, a, b, e) || !exactly(result, [&] { return exact_result(in, e, c); })) return false;
    in.assign(term, result);
    return true;
}

bool either_fraction(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    return is_glalgebra(in, a) || is_glalgebra(in, b);
}

// The quotient of two terms that are no fractions: n / d reduced when both are polynomials; a fraction
// of the two as they are when they are polynomials with other coefficients; -1 for other operands.
int polynomial_quotient_term(Interpreter& in, Handle<node>& term, const Handle<node>& a,
                             const Handle<node>& b) {
    auto polynomial_like = [&in](const Handle<node>& t) {
        return in.is_number(t) || is_append(in, t) || is_component(in, t) || is_factor(in, t);
    };
    if (!polynomial_like(a) || !polynomial_like(b) || in.is_number(b))
        return invalid(in, "\n Invalid arguments in glalgebra_div");
    if (in.use_only_order()) return 1;  // step mode: the pupil reduces the quotient step by step
    if (combined_exactly(in, term, {a, {}}, {b, {}}, Combination::kQuotient)) return 1;
    in.assign(term, make_glalgebra(in, in.copy_term(a), in.copy_term(b)));
    Handle<Interpreter> self = in.self_handle();
    return glalgebra_can(&self, &term);
}

// a < b (ls) or a > b in the order of terms. A fraction against a term that is no fraction is decided
// by kind alone: every other term stands below every fraction, so the order holds whatever the
// variables are. Two fractions compare by their cross products, na·db against nb·da, as they are.
int compare_fractions(Handle<Interpreter>* interp, Handle<node>* term, bool less, const char* message) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!either_fraction(in, a, b)) return invalid(in, message);
    if (!is_glalgebra(in, a) || !is_glalgebra(in, b)) {
        in.assign(*term, is_glalgebra(in, b) == less ? in.one_node : in.zero_node);
        return 1;
    }
    Parts pa = parts_of(in, a), pb = parts_of(in, b);
    Handle<node> answer =
        in.make_node(in.mk.APPLMRK, {times(in, in.copy_term(pa.numerator), in.copy_term(pb.denominator)),
                                     times(in, in.copy_term(pb.numerator), in.copy_term(pa.denominator))});
    call_can(in, less ? ls_can : mr_can, answer);
    // Cross products the order cannot rank leave the comparison undecided rather than answered wrongly.
    if (!in.is_number(answer)) return 0;
    in.assign(*term, answer);
    return 1;
}

}  // namespace

extern "C" int glalgebra_add(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!either_fraction(in, a, b)) return invalid(in, "\n Invalid arguments in glalgebra_add");
    Parts pa = parts_of(in, a), pb = parts_of(in, b);
    if (combined_exactly(in, *term, pa, pb, Combination::kSum)) return 1;
    return combine_by_operations(in, *term, add_can, pa, pb);
}

extern "C" int glalgebra_sub(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!either_fraction(in, a, b)) return invalid(in, "\n Invalid arguments in glalgebra_sub");
    Parts pa = parts_of(in, a), pb = parts_of(in, b);
    if (combined_exactly(in, *term, pa, pb, Combination::kDifference)) return 1;
    return combine_by_operations(in, *term, sub_can, pa, pb);
}

extern "C" int glalgebra_mult(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!either_fraction(in, a, b)) return invalid(in, "\n Invalid arguments in glalgebra_mult");
    Parts pa = parts_of(in, a), pb = parts_of(in, b);
    if (combined_exactly(in, *term, pa, pb, Combination::kProduct)) return 1;
    Handle<node> n = apply_like(in, mult_can, *term, pa.numerator, pb.numerator);
    return become_quotient(in, *term, n, times(in, pa.denominator, pb.denominator));
}

extern "C" int glalgebra_div(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!a || !b) return invalid(in, "\n Invalid arguments in glalgebra_div");
    if (!either_fraction(in, a, b)) return polynomial_quotient_term(in, *term, a, b);
    Parts pa = parts_of(in, a), pb = parts_of(in, b);
    if (combined_exactly(in, *term, pa, pb, Combination::kQuotient)) return 1;
    // (na / da) / (nb / db) = (na·db) / (da·nb), the quotient reduced by div_can.
    return become_quotient(in, *term, times(in, pa.numerator, pb.denominator),
                           times(in, pa.denominator, pb.numerator));
}

extern "C" int glalgebra_pow(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), e = operand(*term, 1);
    if (!is_glalgebra(in, a) || !e) return invalid(in, "\n Invalid arguments in glalgebra_pow");
    Parts pa = parts_of(in, a);
    ExactParts x;
    if (!in.use_only_order() && in.is_small_int(e) && read_exact(in, pa, {in.one_node, {}}, x)) {
        long n = TermStore::int_to_mpz(e).get_si();
        unsigned long k = static_cast<unsigned long>(n < 0 ? -n : n);
        TimeLimit limit(in);
        RationalPolynomial p, q;
        if (!bounded_power(x.na, k, limit, p) || !bounded_power(x.da, k, limit, q)) {
            report(in, kMessage, "\n glalgebra_pow: the power is too large");
            return 0;
        }
        in.assign(*term, n < 0 ? quotient_term(in, q, p, x.vars) : quotient_term(in, p, q, x.vars));
        return 1;
    }
    Handle<node> p = apply_like(in, pow_can, *term, pa.numerator, e);
    Handle<node> q = apply_like(in, pow_can, *term, pa.denominator, in.copy_term(e));
    in.assign(*term, apply_op_mark(in, div_can, kMarkDiv, p, q));
    return 1;
}

extern "C" int glalgebra_ls(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare_fractions(interp, term, true, " \nInvalid argument in glalgebra_ls");
}

extern "C" int glalgebra_mr(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare_fractions(interp, term, false, " \nInvalid argument in glalgebra_mr");
}

}  // namespace ovr
