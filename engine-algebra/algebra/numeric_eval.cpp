// Evaluation of the external arithmetic inside a term, by which the algebraic forms compare
// coefficients and exponents by value.
#include <utility>
#include <vector>

#include "dispatch.h"

namespace ovr {
namespace {

struct OperationMarks {
    Handle<mark> add, mult, div, pow;
};

// Hands a computed node to the number function of each operation mark it carries, in turn: after one
// has computed it, the node carries a number's mark and the others pass it by.
void evaluate_node(Interpreter& in, const OperationMarks& marks, Handle<node>& slot) {
    const std::pair<const Handle<mark>*, CanFunction> steps[] = {
        {&marks.add, add_can}, {&marks.mult, mult_can}, {&marks.div, div_can}, {&marks.pow, pow_can}};
    for (const auto& [m, fn] : steps) {
        // Operation nodes are binary: a one-argument application is never taken for one.
        if (slot && slot->aryty() == 2 && slot->mark() == *m) call_can(in, fn, slot);
    }
}

}  // namespace

void numeric_eval(Interpreter& in, Handle<node>& term) {
    const OperationMarks marks{get_op_mark(in, kMarkAdd, true), get_op_mark(in, kMarkMult, true),
                               get_op_mark(in, kMarkDiv, true), get_op_mark(in, kMarkPow, true)};
    // Post-order walk with an explicit stack, so that no depth of term exhausts the machine stack. A
    // frame holds a slot and the index of its next argument; a slot is evaluated once all its arguments are.
    struct Frame {
        Handle<node>* slot;
        int next;
    };
    std::vector<Frame> stack{{&term, 0}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        Handle<node>& t = *f.slot;
        if (t && f.next < t->aryty()) {
            Handle<node>* child = &t->arg(f.next++);
            stack.push_back({child, 0});
            continue;
        }
        stack.pop_back();
        evaluate_node(in, marks, t);
    }
}

Handle<node> numeric_eval_copy(Interpreter& in, const Handle<node>& term) {
    // The value node itself is kept, so that whatever USEONLYORDER held comes back, also when an
    // evaluation step ends the request.
    struct OrderOnlyOff {
        Interpreter& in;
        Handle<node> saved;
        explicit OrderOnlyOff(Interpreter& i) : in(i), saved(i.value_of(i.names.USEONLYORDER)) {
            in.set_use_only_order(0);
        }
        ~OrderOnlyOff() { in.set_value(in.names.USEONLYORDER, saved); }
    };
    Handle<node> copy = in.copy_term(term);
    OrderOnlyOff off(in);
    numeric_eval(in, copy);
    return copy;
}

}  // namespace ovr
