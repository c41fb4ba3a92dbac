// Sums kept as lists head @! rest: elements combined position by position and never merged with one
// another. The rest is another list, the INTEGER 0 that ends it, or after arithmetic with numbers an
// ordinary last element. Exports (ovralg.h): append_can, _add, _sub, _mult, _div, _ls, _mr, the converters
// append_ext2int, append_int2ext and their procedures; append_eq is the family's equality.
#pragma once

#include "ovralg.h"

namespace ovr {

// Two lists: equal heads and rests. One list: 0; none: -1 after a message.
int append_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

// Re-nests a left-nested chain (x0 M x1) M y of the mark M to the right, x0 M (x1 M y), in place.
void right_nest_sum(TermStore& ts, const Handle<node>& term, const Handle<mark>& m);

}  // namespace ovr
