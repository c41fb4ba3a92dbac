// Power products: right-nested lists head ** rest of DEGREE powers in descending order of their bases,
// no base twice, no factor 0 or 1; a product of one power is that power. The variable part of a
// monomial. Exports (ovralg.h): mcomponent_can, _mult, _div, _nod, _mod, _pow, _sqrt, _mr, _ls and the
// converter mcomponentint2ext; mcomponent_eq is the family's equality for the algebra dispatch.
#pragma once

#include "ovralg.h"

namespace ovr {

// 1 when both are power products with equal factors, the answer of deg_eq for two powers, 0 otherwise.
int mcomponent_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

// Every MComponent node of the term, in place, becomes the module's external product.
void mcomponent_int2ext_node(Interpreter& in, const Handle<node>& term);

}  // namespace ovr
