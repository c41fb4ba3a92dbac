// The statement machine: the explicit statement stack held in $_mstack, and one step per statement.
#include <unordered_set>
#include <vector>

#include "interpreter.h"

namespace ovr {

void Interpreter::set_stack(Handle<node> stack) {
    statement_stack = std::move(stack);
    value_of(names.mstack) = statement_stack;
}

int Interpreter::run(Handle<node> statement) {
    // Runs nest when procedures are called inside expressions: a procedure that calls itself there
    // without end must end the request before it exhausts the host's stack.
    ensure_room("Procedure calls");
    struct DepthGuard {
        Interpreter& in;
        explicit DepthGuard(Interpreter& i) : in(i) { ++in.run_depth; }
        ~DepthGuard() { --in.run_depth; }
    } guard(*this);
    while (statement) {
        int r = step(statement);
        if (timed_out()) throw kTimeOutCode;
        // A statement without a successor (IF without a branch, say) continues with the stack.
        if (r == 1 || !statement) statement = next_statement();
    }
    return 1;
}

void Interpreter::push_statement(const Handle<node>& statement) {
    if (!is_frame_stack(statement_stack)) set_stack(make_node_with_mark(marks.LL, 2));
    Handle<node>& frame = statement_stack->arg(0);
    frame = make_pair(statement, std::move(frame));
}

void Interpreter::ensure_frame_room() {
    // A procedure called as a statement keeps its frame open below the callee's, on the statement stack
    // and not on the host's: one that calls itself without end would fill the memory before the time
    // limit. Counting the frames is linear, so it is done once every kCallsPerCount calls.
    constexpr int kMaxOpenFrames = 100000, kCallsPerCount = 1024;
    if (--calls_until_frame_count > 0) return;
    calls_until_frame_count = kCallsPerCount;
    int frames = 0;
    for (const Handle<node>* stack = &statement_stack; is_frame_stack(*stack); stack = &(*stack)->arg(1))
        if (++frames > kMaxOpenFrames) throw request_error("Procedure calls nested too deeply: too many open frames");
}

void Interpreter::open_frame() { set_stack(make_node(marks.LL, {make_nil(), statement_stack})); }

Handle<node> Interpreter::next_statement() {
    auto finished = [this](const Handle<node>& frame) { return !frame || is_nil(frame); };
    if (is_frame_stack(statement_stack) && finished(statement_stack->arg(0))) {
        Handle<node> stack = statement_stack->arg(1);
        while (is_frame_stack(stack) && finished(stack->arg(0))) stack = Handle<node>(stack->arg(1));
        set_stack(std::move(stack));
    }
    if (!is_frame_stack(statement_stack)) return {};
    Handle<node>& frame = statement_stack->arg(0);
    if (!is_list_cell(frame)) {  // a frame that is one bare statement
        Handle<node> last = std::move(frame);
        frame = make_nil();
        return last;
    }
    Handle<node> next = frame->arg(0);
    frame = Handle<node>(frame->arg(1));
    return next;
}

int Interpreter::return_statement() {
    if (is_frame_stack(statement_stack)) set_stack(statement_stack->arg(1));
    return 1;
}

bool Interpreter::test_condition(const Handle<node>& statement) {
    Handle<node> value = evaluate(argument(statement, 0));
    return is_small_int(value) && small_value(value) == 1;
}

bool Interpreter::contains_node(const Handle<node>& term, const node* target) const {
    // Sub-terms may be shared, so shared nodes are visited once; a node with a single holder can only
    // be reached through that holder.
    if (!term) return false;
    std::vector<node*> pending{term.get()};
    std::unordered_set<const node*> seen;
    while (!pending.empty()) {
        node* t = pending.back();
        pending.pop_back();
        for (int i = 0; i < t->aryty(); ++i) {
            node* a = t->arg(i).get();
            if (a == target) return true;
            if (a == nullptr || a->aryty() == 0 || (a->count > 1 && !seen.insert(a).second)) continue;
            pending.push_back(a);
        }
    }
    return false;
}

int Interpreter::assign_statement(const Handle<node>& statement) {
    Handle<node> value = evaluate(argument(statement, 1));
    const Handle<node>& target = argument(statement, 0);
    if (!is_name(target)) return 1;
    Handle<node>& slot = name_slot_of(target);
    if (!slot || is_nil(slot)) {
        // A fresh node: the NIL node there may be shared and must never be overwritten.
        slot = copy_value(value);
        return 1;
    }
    // A value that holds the target node would make it hold itself; its copy holds the old contents.
    // Only the slot holds a node whose count is 1, and then nothing in the value can.
    if (value.get() != slot.get() && slot->count > 1 && contains_node(value, slot.get()))
        value = copy_term(value);
    assign(slot, value);
    return 1;
}

int Interpreter::unrecognized(Handle<node>& statement) {
    // The compile procedure may rewrite the statement in place; it asks for another try through yes.
    if (compile_on && call_procedure(statement, compile_value) && name_slot_of(yes_ref) == one_node) return 0;
    report(*this, kError, "Unrecognized statement");
    dump_term(statement);
    return 1;
}

int Interpreter::procedure_call_statement(Handle<node>& statement) {
    Handle<node> f = deref(statement->arg(0));
    Handle<node> x = statement->arg(1);
    if (!f || is_nil(f)) return unrecognized(statement);
    // A frame count or flag: a small INTEGER that evaluation would only copy is read as it stands.
    auto count = [this](const Handle<node>& t) {
        return is_small_int(t) && can_driver_keeps(t->mark().get()) ? small_value(t) : small_value(evaluate(t));
    };
    if (is_atom_of(f, atoms.entry)) {
        enter_procedure(count(argument(x, 0)), count(argument(x, 1)));
        return 1;
    }
    if (is_atom_of(f, atoms.return_)) {
        // Compiled procedures carry their frame flags: return(v, (parameter flag, local flag)).
        Handle<node> flags = argument(x, 1);
        if (is_list_cell(x) && is_list_cell(flags)) {
            Handle<node> value = evaluate(x->arg(0));
            return_from_procedure(value, count(flags->arg(0)), count(flags->arg(1)));
        } else {
            return_from_procedure(evaluate(x), 0, 0);
        }
        // The value ends the procedure: its pending statements, the closing return among them, are dropped.
        return return_statement();
    }
    if (is_atom(f)) return call_by_specifier(f, x) ? 1 : unrecognized(statement);
    if (f->mark() == marks.compiled_rs || is_rule_system_value(f)) {
        call_procedure(evaluate(x), f);
        return 1;
    }
    if (is_procedure_value(f)) {
        if (!prepare_procedure(f, evaluate(x))) return 1;
        ensure_frame_room();
        open_frame();
        statement = argument(f->arg(1), 0);
        return 0;
    }
    return unrecognized(statement);
}

int Interpreter::step(Handle<node>& statement) {
    while (statement && statement->aryty() == 2 &&
           (statement->mark() == marks.comma || statement->mark() == marks.LL)) {
        push_statement(statement->arg(1));
        statement = Handle<node>(statement->arg(0));
    }
    if (!statement) return 1;
    const mark* m = statement->mark().get();
    if (m == marks.ASS.get()) return assign_statement(statement);
    if (m == marks.do_.get()) {
        statement = deref(evaluate(argument(statement, 0)));
        return 0;
    }
    if (m == marks.IF.get()) {
        bool holds = test_condition(statement);
        Handle<node> branch = argument(statement, 1);
        if (branch && branch->mark() == marks.ELSE) {
            statement = argument(branch, holds ? 0 : 1);
            return 0;
        }
        if (!holds) return 1;
        statement = std::move(branch);
        return 0;
    }
    if (m == marks.while_.get()) {
        if (!test_condition(statement)) return 1;
        push_statement(statement);
        statement = argument(statement, 1);
        return 0;
    }
    if (is_application(statement)) return procedure_call_statement(statement);
    if (is_atom_of(statement, atoms.return_)) return return_statement();
    if (m == marks.rmrk.get() && statement->aryty() == 5) {
        set_stack(statement->arg(0));
        restore_vector(names.n_loc, statement->arg(1));
        restore_vector(names.n_par, statement->arg(2));
        set_value(names.n_locstack, statement->arg(3));
        set_value(names.n_parstack, statement->arg(4));
        return 1;
    }
    return unrecognized(statement);
}

}  // namespace ovr
