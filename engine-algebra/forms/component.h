// Polynomials as ordered sums head ++ rest of monomials (Factor nodes), in descending monomial order,
// like terms merged and no zero monomial. Exports (ovralg.h): component_can, _add, _sub, _mult, _div,
// _nod, _ls, _mr, the converter component_int2ext and its procedure; component_eq is the family's
// equality for the algebra dispatch.
#pragma once

#include "ovralg.h"

namespace ovr {

// Two sums: the equality of their rests when their heads are equal, else 0. One sum: 0; none: -1.
int component_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

}  // namespace ovr
