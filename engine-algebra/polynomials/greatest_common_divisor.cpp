// The greatest common divisor of polynomials and of fractions (the gcd of their numerators).
#include "contract.h"
#include "dispatch.h"
#include "form_terms.h"
#include "polynomial_algebra.h"
#include "polynomial_forms.h"

namespace ovr {

int gl_gcd(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    TimeLimit limit(in);
    limit();  // a request already past its limit gets no answer
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    VariableTable vars;
    RationalPolynomial pa, pb;
    Handle<node> g;
    if (!a || !b || !read_polynomial(in, a, vars, pa) || !read_polynomial(in, b, vars, pb) ||
        !exactly(g, [&] { return polynomial_term(in, engine_gcd(in, pa, pb, vars), vars); }))
        return 0;
    in.assign(*term, g);
    return 1;
}

extern "C" int glalgebra_nod(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    // The gcd of fractions is the gcd of their numerators; their denominators do not count.
    if (is_glalgebra(in, a) || is_glalgebra(in, b)) {
        Handle<node> x = is_glalgebra(in, a) ? Handle<node>(a->arg(0)) : a;
        Handle<node> y = is_glalgebra(in, b) ? Handle<node>(b->arg(0)) : b;
        in.assign(*term, apply_like(in, nod_can, *term, x, y));
        return 1;
    }
    auto polynomial = [&in](const Handle<node>& t) { return is_append(in, t) || is_component(in, t); };
    bool number_with_polynomial = (in.is_number(a) && polynomial(b)) || (polynomial(a) && in.is_number(b));
    if (!(is_append(in, a) && is_append(in, b)) && !number_with_polynomial) {
        report(in, kMessage, "\n Invalid arguments in glalgebra_nod");
        return -1;
    }
    int exact = gl_gcd(interp, term);
    if (exact == 1 || !number_with_polynomial) return exact;
    // A number with a polynomial of other coefficients: the gcd of the number with the head, then with
    // the tail (the constant of a list, the further monomials of a sum).
    Handle<node> n = in.is_number(a) ? a : b, p = in.is_number(a) ? b : a;
    Handle<node> g = apply_like(in, nod_can, *term, n, p->arg(0));
    if (!is_one(in, g)) g = apply_like(in, nod_can, *term, g, p->arg(1));
    in.assign(*term, g);
    return 1;
}

}  // namespace ovr
