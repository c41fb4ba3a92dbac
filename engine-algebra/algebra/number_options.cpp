// The two number modes a rule module switches: exact rationals or floats (USERAT), and order-only steps
// (USEONLYORDER), with the test whether a term still holds a trivial step of that mode.
#include <vector>

#include "comparisons.h"
#include "dispatch.h"

namespace ovr {
namespace {

bool equals_one(Interpreter& in, const Handle<node>& t) { return value_eq(in, t, in.one_node) == 1; }
bool equals_zero(Interpreter& in, const Handle<node>& t) { return value_eq(in, t, in.zero_node) == 1; }

// The operation marks of the step mode; only the module's "mrk" names count, and a mark the module lacks
// matches nothing.
struct StepMarks {
    Handle<mark> add, sub, mult, div, pow;
};

bool is_trivial_step(Interpreter& in, const StepMarks& marks, const Handle<node>& t) {
    const Handle<mark>& m = t->mark();
    Handle<node> a0 = t->arg(0), a1 = t->arg(1);
    auto is = [&m](const Handle<mark>& op) { return op && m == op; };
    if (is(marks.add) || is(marks.sub)) return equals_zero(in, a0) || equals_zero(in, a1);
    if (is(marks.mult)) return equals_one(in, a0) || equals_one(in, a1);
    // 0 / 0 is no step: it has no value.
    if (is(marks.div))
        return equals_one(in, a1) || (equals_zero(in, a0) && value_eq(in, a1, in.zero_node) == 0);
    if (is(marks.pow)) return equals_one(in, a1);
    return false;
}

// A sum or difference with 0, a product with 1, a quotient by 1 or of 0, a power to 1, found in the term
// or below it through arguments 0 and 1 of each node.
bool has_neutral_operand(Interpreter& in, const Handle<node>& term) {
    StepMarks marks{in.find_mark("mrkAdd"), in.find_mark("mrkSub"), in.find_mark("mrkMult"),
                    in.find_mark("mrkDiv"), in.find_mark("mrkPow")};
    std::vector<Handle<node>> pending{term};
    while (!pending.empty()) {
        Handle<node> t = std::move(pending.back());
        pending.pop_back();
        if (!t || t->aryty() < 1) continue;
        if (is_trivial_step(in, marks, t)) return true;
        if (t->aryty() < 2) continue;
        pending.push_back(t->arg(1));
        pending.push_back(t->arg(0));
    }
    return false;
}

Handle<node> first_argument(Handle<node>* args, int count) { return count > 0 ? args[0] : Handle<node>(); }

}  // namespace

extern "C" int use_float(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    in.set_userat(equals_one(in, first_argument(args, count)) ? 0 : 1);
    return 1;
}

extern "C" int get_usefloat_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    in.assign(*term, in.make_int(in.userat() ? 0 : 1));
    return 1;
}

extern "C" int set_use_order(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    in.set_use_only_order(equals_one(in, first_argument(args, count)) ? 1 : 0);
    return 1;
}

extern "C" int check_order_state(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    bool found = has_neutral_operand(in, operand(*term, 0));
    in.assign(*term, in.make_int(found ? 1 : 0));
    return 1;
}

}  // namespace ovr
