// The exact quotient and the remainder of polynomials in their main variable, and the remainder of
// fractions (of their cross products).
#include "contract.h"
#include "dispatch.h"
#include "form_terms.h"
#include "polynomial_algebra.h"
#include "polynomial_forms.h"

namespace ovr {
namespace {

// Callers test plain numbers separately with is_number, because a number operand takes a different
// path from these three forms.
bool polynomial_like(const TermStore& ts, const Handle<node>& t) {
    return is_append(ts, t) || is_component(ts, t) || is_factor(ts, t);
}

// Both reads share one variable table, so that a variable index means the same in pa and pb. A
// failed first read leaves pb unread.
bool read_both(Interpreter& in, const Handle<node>& a, const Handle<node>& b, VariableTable& vars,
               RationalPolynomial& pa, RationalPolynomial& pb) {
    return read_polynomial(in, a, vars, pa) && read_polynomial(in, b, vars, pb);
}

}  // namespace

// Answers 1 with the quotient in the term, 0 with the term untouched when an operand cannot be
// read or the division is not exact, and -1 after a message for operands of the wrong form.
int gl_div(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (is_append(in, a) && in.is_number(b)) return div_can(interp, term);
    if (!is_append(in, a) || !is_append(in, b)) {
        report(in, kMessage, " \nInvalid argument in gl_div");
        return -1;
    }
    VariableTable vars;
    RationalPolynomial pa, pb, q;
    Handle<node> result;
    bool divided = false;
    // The order of the tests matters: the quotient needs both polynomials read, and divided has
    // its answer only after exactly has run the lambda.
    if (!read_both(in, a, b, vars, pa, pb) ||
        !exactly(result,
                 [&] {
                     divided = polynomial_quotient(in, pa, pb, vars, q);
                     return divided ? polynomial_term(in, q, vars) : Handle<node>();
                 }) ||
        !divided)
        return 0;
    in.assign(*term, result);
    return 1;
}

int gl_node(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    // Over the rationals a nonzero constant divides every polynomial, so the remainder is 0
    // without reading the operands.
    if (polynomial_like(in, a) && in.is_number(b)) {
        in.assign(*term, in.zero_node);
        return 1;
    }
    if (!polynomial_like(in, a) || !polynomial_like(in, b)) {
        report(in, kMessage, " \nInvalid argument in gl_node");
        return -1;
    }
    VariableTable vars;
    RationalPolynomial pa, pb;
    Handle<node> remainder;
    if (!read_both(in, a, b, vars, pa, pb) ||
        !exactly(remainder, [&] { return remainder_term(in, pa, pb, vars); }))
        return 0;
    in.assign(*term, remainder);
    return 1;
}

extern "C" int glalgebra_mod(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    bool fa = is_glalgebra(in, a), fb = is_glalgebra(in, b);
    if (!fa && !fb) {
        if (polynomial_like(in, a) && (polynomial_like(in, b) || in.is_number(b)))
            return gl_node(interp, term);
        report(in, kMessage, "\n Invalid arguments in glalgebra_mod");
        return -1;
    }
    // (na / da) mod (nb / db) is the remainder of the cross products na·db and nb·da.
    Handle<node> na = fa ? Handle<node>(a->arg(0)) : a, da = fa ? Handle<node>(a->arg(1)) : in.one_node;
    Handle<node> nb = fb ? Handle<node>(b->arg(0)) : b, db = fb ? Handle<node>(b->arg(1)) : in.one_node;
    // A missing denominator counts as 1: for a = n/d and a plain polynomial b, x is n·1 and y is
    // b·d.
    Handle<node> x = apply_like(in, mult_can, *term, na, db), y = apply_like(in, mult_can, *term, nb, da);
    // The remainder is computed in a node of its own, so *term keeps its operands unless gl_node
    // answers 1.
    Handle<node> cross = in.make_node(term->get()->mark(), {x, y});
    // A cross product x that is no polynomial form gives 0 here, where gl_node would report an
    // error and answer -1.
    int result = polynomial_like(in, x) ? gl_node(interp, &cross) : 0;
    if (result != 1) return result == 0 ? 0 : -1;
    in.assign(*term, cross);
    return 1;
}

}  // namespace ovr
