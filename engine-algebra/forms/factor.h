// Monomials c $ m: a coefficient (a number, or in order-only mode an external expression not yet
// computed) times a power product (a DEGREE power, an MComponent product, or an ATOM when converted
// without powers). Never coefficient 0 nor power product 1; coefficient 1 stays inside. Exports
// (ovralg.h): factor_can, _add, _sub, _mult, _div, _pow, _sqrt, _nod, _mod, _ls, _mr, the converters
// factor_ext2int, factor_int2ext and their procedures; factor_eq is the family's equality.
#pragma once

#include "ovralg.h"

namespace ovr {

// 1 when both are monomials with equal coefficients and power products, 0 when they differ or only one
// is a monomial, -1 (after a message) when neither is.
int factor_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

// Whether the term or any of its sub-terms is a DEGREE power.
bool has_degree_node(const TermStore& ts, const Handle<node>& term);

}  // namespace ovr
