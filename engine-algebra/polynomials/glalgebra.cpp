// The fraction node n /. d: its sign form, its conversion to the module's quotient, and its equality.
#include "contract.h"
#include "dispatch.h"
#include "form_terms.h"
#include "polynomial_forms.h"
#include "polynomial_terms.h"

namespace ovr {
namespace {

// The numeric coefficient a polynomial leads with: the head of a list, the first monomial of a sum, the
// coefficient of a monomial, each taken once in that order.
Handle<node> leading_number(const TermStore& ts, Handle<node> t) {
    if (is_append(ts, t)) t = t->arg(0);
    if (is_component(ts, t)) t = t->arg(0);
    if (is_factor(ts, t)) t = t->arg(0);
    return t;
}

// -t: computed exactly for a polynomial, else through the module's product with -1.
Handle<node> negated(Interpreter& in, const Handle<node>& t) {
    VariableTable vars;
    RationalPolynomial p;
    if (read_polynomial(in, t, vars, p)) return polynomial_term(in, -p, vars);
    return apply_op_mark(in, mult_can, kMarkMult, in.make_int(-1), t);
}

void int2ext(Interpreter& in, const Handle<node>& t) {
    if (!t) return;
    for (int i = 0; i < t->aryty(); ++i) int2ext(in, t->arg(i));
    if (is_glalgebra(in, t)) t->set_mark(external_mark(in, "mrkDiv", "DIV"));
}

}  // namespace

extern "C" int glalgebra_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    if (!is_glalgebra(in, t)) return 1;
    Handle<node> n = t->arg(0), d = t->arg(1);
    if (is_zero(in, n)) {
        in.assign(t, in.zero_node);
    } else if (is_one(in, d)) {
        in.assign(t, n);
    } else if (holds(in, ls_can, leading_number(in, n), in.zero_node)) {
        in.assign(t, make_glalgebra(in, negated(in, n), negated(in, d)));
    }
    return 1;
}

extern "C" int glalgebra_int2ext(Handle<Interpreter>* interp, Handle<node>* term) {
    int2ext(**interp, *term);
    return 1;
}

extern "C" int glalgebraint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return convert_each(interp, args, count, int2ext);
}

int glalgebra_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    bool fa = is_glalgebra(in, a), fb = is_glalgebra(in, b);
    if (fa && fb) return value_eq(in, a->arg(0), b->arg(0)) == 1 && value_eq(in, a->arg(1), b->arg(1)) == 1;
    if (fa || fb) return 0;
    report(in, kMessage, " \nInvalid argument in glalgebra_eq");
    return -1;
}

}  // namespace ovr
