// Moving numbers between kinds (integer, float, text) and the float settings of the engine (exports in
// ovralg.h); here the evaluation with exact rationals off that fractions and comparisons use.
#pragma once

#include "contract.h"

namespace ovr {

// The term evaluated with USERAT off, in place; USERAT gets its setting back, also when a code is thrown.
void eval_without_userat(Interpreter& in, const Handle<node>& t);

}  // namespace ovr
