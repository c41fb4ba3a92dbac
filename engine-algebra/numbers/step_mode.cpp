/*
 * Gates arithmetic through one permit held in step_key: step_allowed passes the free cases and
 * sends the rest to take_step, which spends it.
 */
#include "step_mode.h"

#include "comparisons.h"

namespace ovr {
namespace {

bool is_zero_or_one(Interpreter& in, const Handle<node>& t) {
    return value_eq(in, t, in.one_node) == 1 || value_eq(in, t, in.zero_node) == 1;
}

}  // namespace

bool take_step(Interpreter& in) {
    Handle<node>& key = in.value_of(in.names.step_key);
    if (!in.equal_leaf(key, in.one_node)) return false;
    // key is a reference, so this write itself blocks the next counted step.
    key = in.copy_value(in.zero_node);
    return true;
}

bool step_allowed(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (!in.use_only_order() || !in.is_number(a) || !in.is_number(b)) return true;
    // 0 with 0 or 1 is free; 2 with 0 is counted.
    bool free = is_zero_or_one(in, a) && is_zero_or_one(in, b) &&
                !(value_eq(in, a, in.one_node) == 1 && value_eq(in, b, in.one_node) == 1);
    // Short-circuiting leaves the permit unspent for a free pair.
    return free || take_step(in);
}

}  // namespace ovr
