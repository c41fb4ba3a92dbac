// Equality and order of values: value_eq is the equality every form of the library asks; the exported
// comparisons answer 1 or 0 for numbers, atoms and the infinity atoms and hand other operands on.
#pragma once

#include <optional>

#include "contract.h"

namespace ovr {

// 1 equal, 0 not equal; for operands that are no numbers or atoms the algebraic forms' answer, -1 when
// they cannot compare them. Changes neither operand.
int value_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

// Whether x < 0, read in place for a small INTEGER, a FLOAT or a fraction of small INTEGERs with a
// denominator other than 0; empty for any other term, which ls_can compares.
std::optional<bool> known_negative(const TermStore& ts, const Handle<node>& x);

}  // namespace ovr
