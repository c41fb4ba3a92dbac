// The recursive view of a polynomial of several variables: a polynomial in one main variable whose
// coefficients are numbers or polynomials in the others, written as a chain (Component) of pairs
// MComponent(power, coefficient) in descending degree. The power is 1 for degree 0, else the monomial
// 1·v^k; a coefficient is a number or an Append list.
#include <vector>

#include "contract.h"
#include "form_terms.h"
#include "polynomial_algebra.h"

namespace ovr {
namespace {

Handle<node> view_of(Interpreter& in, const RationalPolynomial& p, int v, VariableTable& vars) {
    std::vector<Handle<node>> pairs;
    for (int d = p.primitive.degree_in(v); d >= 0; --d) {
        IntPolynomial c = p.primitive.coefficient_in(v, d);
        if (c.is_zero()) continue;
        Handle<node> power =
            d == 0 ? in.make_int(1)
                   : in.make_node(in.mk.Factor,
                                  {in.make_int(1),
                                   make_degree(in, in.make_atom_node(vars.atom_at(v)), in.make_int(d))});
        pairs.push_back(
            make_mcomponent(in, power, polynomial_term(in, RationalPolynomial::of(c, p.content), vars)));
    }
    Handle<node> chain = pairs.back();
    for (std::size_t i = pairs.size() - 1; i-- > 0;) chain = make_component(in, pairs[i], chain);
    return chain;
}

}  // namespace

extern "C" int rec_view_can(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count != 2) return invalid(in, "rec_view_can:count pf argument must be 2");
    const Handle<node>& p = args[0];
    VariableTable vars;
    RationalPolynomial poly;
    if (!is_append(in, p) || !read_polynomial(in, p, vars, poly))
        return invalid(in, "rec_view_can:invalid argument");
    int v = -1;
    if (in.is_number(args[1])) {
        v = main_variable(in, poly, poly, vars);
    } else if (is_variable(in, args[1])) {
        v = vars.index_of(in.atom_of(args[1]));
    } else {
        return invalid(in, "rec_view_can:invalid argument");
    }
    // A polynomial of one variable is its own view, and so is a list whose terms cancel (it has no pairs).
    // The view replaces the argument in place, so that the caller's term holds it too.
    if (vars.size() > 1 && !poly.is_zero() && v >= 0) in.assign(p, view_of(in, poly, v, vars));
    in.set_out(p);
    return 1;
}

}  // namespace ovr
