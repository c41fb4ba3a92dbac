// Complex arithmetic, and the fallback that hands any other pair of operands to the algebraic forms by
// operation code.
#pragma once

#include "contract.h"

namespace ovr {

// a op b when a COMPLEX takes part (a real number counts as one with imaginary part 0); every other pair
// goes to the algebraic forms. 0 when nothing could be computed.
int number_arith(Interpreter& in, Handle<node>& t, OpCode code);

}  // namespace ovr
