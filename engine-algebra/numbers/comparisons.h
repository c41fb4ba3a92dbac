// Equality and order of values: value_eq is the equality every form of the library asks; the exported
// comparisons answer 1 or 0 for numbers, atoms and the infinity atoms and hand other operands on.
#pragma once

#include "contract.h"

namespace ovr {

// 1 equal, 0 not equal; for operands that are no numbers or atoms the algebraic forms' answer, -1 when
// they cannot compare them. Changes neither operand.
int value_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

}  // namespace ovr
