#include "line_sets.h"
#include "ovralg.h"

namespace ovr {

extern "C" int interval_sub(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    for (int i : {0, 1}) {
        Handle<node> x = operand(*term, i);
        if (!is_interval(in, x) && !is_union(in, x)) {
            report(in, kMessage, "\nInvalid argument in interval_sub");
            return -1;
        }
    }
    // Symbolic bounds leave the term to the rule module.
    return apply_set_op(in, *term, SetOp::kDifference) == Outcome::kDone ? 1 : 0;
}

}  // namespace ovr
