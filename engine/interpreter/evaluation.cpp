// Evaluation of terms, application of callable values and calls of library procedures.
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "interpreter.h"

namespace ovr {
namespace {

// Bounds a walk along NAME references, which a rule module can make circular.
constexpr int kMaxNameHops = 1000;

// The arguments handed to a library procedure: room for the most a specifier can declare, all empty at
// first (a procedure reading past its arguments finds nothing), of which only the handles the call takes
// are released.
class ArgumentArray {
  public:
    explicit ArgumentArray(int count) : count_(count) {
        std::uninitialized_value_construct_n(data(), Interpreter::kMaxArguments);
    }
    ~ArgumentArray() { std::destroy_n(data(), count_); }
    ArgumentArray(const ArgumentArray&) = delete;
    ArgumentArray& operator=(const ArgumentArray&) = delete;

    Handle<node>* data() { return std::launder(reinterpret_cast<Handle<node>*>(storage_)); }
    Handle<node>& operator[](int i) { return data()[i]; }

  private:
    alignas(Handle<node>) std::byte storage_[sizeof(Handle<node>) * Interpreter::kMaxArguments];
    int count_;
};

}  // namespace

Handle<node> Interpreter::copy_value(const Handle<node>& term) { return term ? copy_node(term) : make_nil(); }

Handle<node> Interpreter::deref(const Handle<node>& term) {
    // The walk follows slots in place; only the designated node is counted once more.
    const Handle<node>* t = &term;
    for (int hops = 0; is_name(*t) && hops < kMaxNameHops; ++hops) {
        const Handle<node>& designated = name_slot_of(*t);
        if (!designated) break;
        t = &designated;
    }
    return *t;
}

bool Interpreter::is_array(const Handle<node>& term) {
    const Handle<node>& value = is_name(term) ? name_slot_of(term) : term;
    return value && value->mark() == mk.ARRAYMRK;
}

bool Interpreter::is_number(const Handle<node>& t) const {
    if (!t) return false;
    const Handle<mark>& m = t->mark();
    return m == mk.INTEGER || m == mk.FLOAT || m == mk.RAT || m == mk.COMPLEX || m == mk.RAD;
}

bool Interpreter::assign_name_ref(const Handle<node>& ref, const Handle<node>& value) {
    if (!is_name(ref)) return false;
    name_slot_of(ref) = value;
    return true;
}

Handle<node> Interpreter::evaluate_arguments(const Handle<node>& term) {
    // The copy of a compound node, made with empty slots: every one of them takes an evaluated argument.
    Handle<node> t = new_node(term->mark(), term->aryty());
    t->set_shape(t->aryty(), term->size());
    for (int i = 0; i < t->aryty(); ++i) t->arg(i) = evaluate(argument(term, i));
    return t;
}

// A NAME, the most usual term, is answered at once; any other term is evaluated by evaluate_term.
Handle<node> Interpreter::evaluate(const Handle<node>& term) {
    if (!term || is_nil(term)) return make_nil();
    if (timed_out()) throw kTimeOutCode;
    if (term->mark() == mk.NAME) {
        const Handle<node>& designated = name_slot_of(term);
        return designated ? designated : make_nil();
    }
    return evaluate_term(term);
}

// The term is held by a handle of its own and its arguments are taken with bounds checks: a procedure
// called while an argument is evaluated may assign into a node of the very term being evaluated.
Handle<node> Interpreter::evaluate_term(const Handle<node>& held) {
    Handle<node> term = held;
    // Marks never leave the store, so a raw pointer stays valid while arguments are evaluated.
    const mark* m = term->mark().get();
    // Only compound terms evaluate further terms; what a leaf's canonical function runs checks for itself.
    if (term->aryty() > 0) ensure_room("Evaluated terms");
    if (m == marks.quote.get()) {
        const Handle<node>& quoted = argument(term, 0);
        return quoted ? copy_term(quoted) : make_nil();
    }
    if (is_application(term)) {
        if (is_array(term->arg(0))) return select_argument(evaluate_arguments(term));
        // The call is applied with the function the term held before its argument was evaluated.
        Handle<node> f = term->arg(0);
        int size = term->size();
        Handle<node> x = evaluate(argument(term, 1));
        // A rule system rewrites the call in place after the call took the argument's contents: an
        // argument value that nothing else holds is rewritten itself, without a call node to copy it into.
        if (x && x->count == 1) {
            Handle<node> rules = deref(f);
            if (rules && (rules->mark() == mk.ARRAYMRK || rules->mark() == marks.compiled_rs ||
                          is_rule_system_value(rules))) {
                call_procedure(x, rules);
                return x;
            }
        }
        Handle<node> call = new_node(mk.APPLMRK, 2);
        call->set_shape(2, size);
        call->arg(0) = std::move(f);
        call->arg(1) = std::move(x);
        // What cannot be applied stays as data, with its parts evaluated.
        if (!apply(call)) call->arg(0) = evaluate(argument(term, 0));
        return call;
    }
    Handle<node> t = term->aryty() > 0 ? evaluate_arguments(term) : copy_node(term);
    if (m == marks.arg.get()) return select_argument(t);
    if (m == marks.vl.get()) {
        const Handle<node>& value = argument(t, 0);
        const Handle<node>& designated = is_name(value) ? name_slot_of(value) : value;
        return designated ? designated : make_nil();
    }
    if (m == marks.VL.get()) return evaluate(argument(t, 0));
    // Terms whose mark the driver would leave as they are (data marks bound to can0) skip the call.
    if (can_driver && !can_driver_keeps(t->mark().get())) {
        Handle<Interpreter> self(this);
        can_driver(&self, &t);
    }
    return t;
}

Handle<node> Interpreter::select_argument(const Handle<node>& selection) {
    Handle<node> selected = argument(selection, 0);
    const Handle<node>* index = &argument(selection, 1);
    for (;;) {
        bool more = is_list_cell(*index);
        int k = small_value(more ? (*index)->arg(0) : *index);
        if (k < 1 || !selected || k > selected->aryty()) return selection;
        selected = Handle<node>(selected->arg(k - 1));
        if (!more) return selected;
        index = &(*index)->arg(1);
    }
}

int Interpreter::apply(const Handle<node>& call) {
    Handle<node> f = deref(argument(call, 0));
    Handle<node> x = argument(call, 1);
    if (!f) return 0;
    if (is_atom(f)) {
        result = one_node;
        if (!call_native(f, x)) return 0;
        if (result) assign(call, result);
        return 1;
    }
    if (is_procedure_value(f)) {
        result = one_node;
        run_procedure(f, x);
        if (result) assign(call, result);
        return 1;
    }
    if (f->mark() == mk.ARRAYMRK || f->mark() == marks.compiled_rs || is_rule_system_value(f)) {
        assign(call, x);
        call_procedure(call, f);
        return 1;
    }
    return 0;
}

void Interpreter::run_procedure(const Handle<node>& f, const Handle<node>& x) {
    if (!prepare_procedure(f, x)) return;
    // A body cut off by a throw (a time-out, a failure, an exhausted stack) returns through no statement:
    // the caller's statement stack and procedure frames are put back here, so that the machine answers
    // its next request from its own state, not from what the cut-off run left behind.
    struct CallerState {
        Interpreter& in;
        Handle<node> stack = in.statement_stack, saved = in.saved_stacks;
        Handle<node> param_frames = in.value_of(in.names.n_parstack);
        Handle<node> local_frames = in.value_of(in.names.n_locstack);
        bool finished = false;  // set once the body has run: only a throw leaves it false
        ~CallerState() {
            if (finished) return;
            try {
                in.set_stack(stack);
                in.saved_stacks = saved;
                in.value_of(in.names.hmstack) = saved;
                unwind(in.names.n_parstack, in.names.n_par, param_frames);
                unwind(in.names.n_locstack, in.names.n_loc, local_frames);
            } catch (...) {  // nothing may leave a destructor while the throw unwinds
            }
        }
        // Restores the frames the cut-off calls pushed, until the stack is the caller's again.
        void unwind(const Handle<name>& frames, const Handle<name>& vector, const Handle<node>& callers) {
            while (in.value_of(frames).get() != callers.get() && in.is_list_cell(in.value_of(frames)))
                in.restore_frame(frames, vector);
        }
    } caller{*this};
    saved_stacks = make_node(marks.LL, {statement_stack, saved_stacks});
    value_of(names.hmstack) = saved_stacks;
    // A stack of its own: one open frame over an empty stack.
    set_stack(make_node(marks.LL, {make_nil(), make_nil()}));
    run(argument(f->arg(1), 0));
    caller.finished = true;
    if (is_frame_stack(saved_stacks)) {
        set_stack(saved_stacks->arg(0));
        saved_stacks = Handle<node>(saved_stacks->arg(1));
        value_of(names.hmstack) = saved_stacks;
    }
}

int Interpreter::call_native(const Handle<node>& f, const Handle<node>& x) {
    return call_extension(f, x, false);
}

int Interpreter::call_by_specifier(const Handle<node>& f, const Handle<node>& x) {
    return call_extension(f, x, true);
}

int Interpreter::call_extension(const Handle<node>& f, const Handle<node>& x, bool from_statement) {
    ProcCall call;
    if (!bind_procedure(f, call) || call.fn == nullptr) return 0;
    const char* specifier = call.specifier;
    int count = static_cast<int>(strnlen(specifier, ProcCall::kMaxSpecifier)) - 1;
    if (count < 0) {
        report(*this, kError, "Invalid number of parameters in function");
        return 0;
    }
    ArgumentArray args(count);
    Handle<node> rest = x;
    for (int k = 0; k < count - 1; ++k) {
        if (!is_list_cell(rest)) {
            report(*this, kError, "Invalid number of parameters in function");
            return 0;
        }
        args[k] = rest->arg(0);
        rest = Handle<node>(rest->arg(1));
    }
    if (count > 0) args[count - 1] = std::move(rest);
    if (from_statement) {
        // Every letter is checked before any argument is evaluated, so a refused call has no effects.
        if (std::strspn(specifier + 1, "VvSs") != static_cast<size_t>(count)) {
            report(*this, kError, "Invalid parameter specifier");
            return 0;
        }
        for (int k = 0; k < count; ++k)
            args[k] =
                specifier[k + 1] == 'V' || specifier[k + 1] == 'v' ? evaluate(args[k]) : copy_term(args[k]);
    }
    Handle<Interpreter> self(this);
    call.fn(&self, args.data(), count);
    return 1;
}

namespace {

// The driver's every other case: a mark whose slot 0 does not settle its function yet, or the extcan
// rule system taking over what the mark's native function left alone.
[[gnu::noinline]] int can_in_full(Interpreter& in, Handle<Interpreter>* interp, Handle<node>* term) {
    Handle<node>& t = *term;
    int status = 0;
    if (CanFunction f = in.can_function_of(t->mark())) status = f(interp, term);
    if (status != 0) return status;
    return in.extcan_on ? in.call_procedure(t, in.extcan_value) : 0;
}

}  // namespace

extern "C" int poly_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    if (!t) return 0;
    const Handle<mark>& m = t->mark();
    if (!m) return can_in_full(in, interp, term);
    const Handle<node>& slot = m->slot(0);
    if (slot.is_marker()) {
        // The mark is read before the rules run, as they may give the term another mark; it stays
        // alive without a count of its own, as marks live in their store's table as long as the store.
        mark* own = m.get();
        const Handle<node>& rules = own->slot(1);
        // Without the extcan system the rules' answer is the driver's, so they are called last, in a
        // jump: nested rewrites then return through one frame fewer. Rules that fail answer 0 before
        // running anything, so extcan_on read before them is the one they would leave.
        if (!in.extcan_on) return rules ? in.call_procedure(t, rules) : 0;
        if (rules)
            if (int status = in.call_procedure(t, rules)) return status;
        return in.call_procedure(t, in.extcan_value);
    }
    // A native function, or a mark known to have none, settled by slot 0; without the extcan system
    // the function's answer is the driver's, so it is called last, at once.
    if (slot.valid()) {
        const auto* cell = static_cast<const CanFnCell*>(slot.raw());
        if (cell->fn != nullptr) {
            if (!in.extcan_on) return cell->fn(interp, term);
            if (int status = cell->fn(interp, term)) return status;
            return in.call_procedure(t, in.extcan_value);
        }
        if (cell->absent_in_revision == in.extensions.canonicals_revision())
            return in.extcan_on ? in.call_procedure(t, in.extcan_value) : 0;
    }
    return can_in_full(in, interp, term);
}

extern "C" int can0(Handle<Interpreter>*, Handle<node>*) { return 1; }

}  // namespace ovr
