// The rule-language machine of one engine instance: a term store extended by the statement stack,
// procedure frames, system names, evaluation through the can driver, and the request entry points.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine_export.h"
#include "extension_tables.h"
#include "stack_guard.h"
#include "tee_stream.h"
#include "term_store.h"
#include "watchdog.h"

namespace ovr {

class Interpreter;
struct MachineStacks;

// A procedure of an engine library: the Interpreter, the prepared arguments and their number. Its answer
// is not read; it hands results back through its arguments or the name `out`.
using ExtProcedure = int (*)(Handle<Interpreter>* interp, Handle<node>* args, int count);

// One call of a library procedure, as binding fills it.
struct ProcCall {
    static constexpr int kMaxSpecifier = 40;
    ExtProcedure fn = nullptr;
    // One leading character, then one letter per parameter: V evaluates the argument, S passes a copy.
    char specifier[kMaxSpecifier + 1] = {};
};

// Thrown as a `long` when the watchdog ended a request; the host answers TIME_OUT.
constexpr long kTimeOutCode = 2;

// Marks that statements, procedure frames and rule systems are built from.
struct InterpreterMarks {
    Handle<mark> ADD, var, rewrite, If, match, test, colon, EQU, compiled_rs, comma, LL, ASS, do_, IF, ELSE,
        while_, quote, arg, VL, vl, rmrk, intern, procedure_stack;
};

// Names through which the machine keeps its state and a rule module configures the engine.
struct SystemNames {
    Handle<name> mstack, hmstack, n_loc, n_par, n_locstack, n_parstack, out, in, stop_trace_ent, MAXDELAY,
        USERAT, SETNOCANFUNC, EXTERNFUNCS, PATH, NETPATH, USEONLYORDER, atoms, skip_key, step_key,
        ASCII_ORDER;
};

struct InterpreterAtoms {
    Handle<atom> Rs, return_, any, loc, entry;
};

class Interpreter : public TermStore {
public:
    static constexpr int kMaxArguments = 40;  // slots of the argument array handed to library procedures

    // Interpreters live only behind counted handles: evaluation hands handles to itself to library
    // procedures, and the last of them to go would free an Interpreter that was never allocated.
    static Handle<Interpreter> create() { return Handle<Interpreter>(new Interpreter()); }

    // Set-up: the store's defaults (once), the machine's marks, atoms and system names with their defaults.
    void init();
    // Takes up again the names and switches a rule source may have set: compile, extcan and the lists.
    void bind_system_names() override;
    bool is_statement_mark(const Handle<mark>& m) const override;
    // The Interpreter must be held by a handle: extension functions receive counted handles to it.
    Handle<Interpreter> self_handle() { return Handle<Interpreter>(this); }
    // Refuses a null function.
    bool set_can_driver(CanFunction f);
    // comma(a, b), taking the handles over; an empty one becomes a new NIL node, as in make_node.
    Handle<node> make_pair(Handle<node> a, Handle<node> b) {
        Handle<node> t = new_node(marks.comma, 2);
        t->arg(0) = a ? std::move(a) : make_nil();
        t->arg(1) = b ? std::move(b) : make_nil();
        return t;
    }
    TeeStreamBuf& tee_stream() { return tee_; }
    // The double buffer as an output stream, and what the output switches of rule modules replaced: the
    // output stream while the double buffer stands in for it, and while string_stream collects the output.
    // Null while the switch is off. Switching the stream, not the buffer of a host's stream, leaves no
    // host stream pointing into this object once it is gone.
    std::ostream& tee_output() { return tee_output_; }
    std::ostream* saved_by_tee = nullptr;
    std::ostream* saved_by_collection = nullptr;

    // Starts the time limit of a request from MAXDELAY (seconds), ending any count still running: a
    // positive limit clears the time-out flag and counts, 0 or another negative number only clears the
    // flag, -1 or a non-INTEGER leaves it as it is.
    void arm_watchdog();
    // Ends the count and clears the flag.
    void stop_watchdog();
    bool timed_out() const final { return watchdog_.fired(); }

    // Number settings held in system names. USERAT on keeps exact rationals, off turns quotients into
    // floats; USEONLYORDER on runs the arithmetic in order-only (step) mode. A setter stores the low byte.
    // The readers are inline: the algebra library asks them on nearly every arithmetic step.
    bool userat() {
        const Handle<node>& value = value_of(names.USERAT);
        return is_int(value) && int_differs(value, 0);
    }
    void set_userat(int flag);
    bool use_only_order() {
        const Handle<node>& value = value_of(names.USEONLYORDER);
        if (is_small_int(value) && is_small_int(one_node)) return small_value(value) == small_value(one_node);
        return equal_leaf(value, one_node);
    }
    void set_use_only_order(int flag);

    // Statements. `run` executes a statement and everything it pushes until the stack is empty; it
    // throws kTimeOutCode when the watchdog has fired.
    int run(Handle<node> statement);
    // Executes one statement; 0: run the handle again (it holds the next statement), 1: take the next one.
    int step(Handle<node>& statement);
    Handle<node> next_statement();
    void push_statement(const Handle<node>& statement);
    void open_frame();
    void ensure_frame_room();  // ends a request whose procedure calls keep too many frames open
    // Only the small INTEGER 1 is true.
    bool test_condition(const Handle<node>& statement);
    int assign_statement(const Handle<node>& statement);
    // Drops the current frame with all its pending statements.
    int return_statement();

    // Procedures written in the rule language.
    void enter_procedure(int param_count, int local_count);
    void return_from_procedure(const Handle<node>& value, int param_flag, int local_flag);
    Handle<node> save_vector(const Handle<name>& n);
    bool restore_vector(const Handle<name>& n, const Handle<node>& saved);
    int list_length(const Handle<node>& list) const;
    int list_position(const Handle<node>& t, const Handle<node>& list) const;
    bool prepare_procedure(const Handle<node>& f, const Handle<node>& x);
    bool compile_procedure(const Handle<node>& f);

    // Evaluation: a new term built bottom-up, each node passed through the can driver; a NAME yields the
    // very node it designates.
    Handle<node> evaluate(const Handle<node>& term);
    Handle<node> deref(const Handle<node>& term);
    Handle<node> copy_value(const Handle<node>& term);
    bool is_array(const Handle<node>& term);
    // arg(t, i) with i a number or a comma list of numbers, counted from 1; the arg term when they miss.
    Handle<node> select_argument(const Handle<node>& selection);
    // Applies APPLMRK(f, x) in place; 0 when f is nothing callable.
    int apply(const Handle<node>& call);
    // Calls the library procedure an ATOM names; from expressions with the argument value as it is,
    // from statements with each argument prepared by its specifier letter. 0 when no call took place.
    int call_native(const Handle<node>& f, const Handle<node>& x);
    int call_by_specifier(const Handle<node>& f, const Handle<node>& x);
    // Applies a rule system to the term in place: 1 when it is a rule system, whether or not a rule
    // applied. Defined by the rule machinery (ovr_rules), which every program using an Interpreter links.
    virtual int call_procedure(const Handle<node>& term, const Handle<node>& rule_system);
    // The result a built-in procedure hands back: `result` and the value of `out`.
    void set_out(Handle<node> term) {
        result = term;
        set_value(names.out, std::move(term));
    }
    // Runs a rule-language procedure inside an expression, on a statement stack of its own.
    void run_procedure(const Handle<node>& f, const Handle<node>& x);
    bool assign_name_ref(const Handle<node>& ref, const Handle<node>& value);
    bool is_number(const Handle<node>& t) const;

    // Requests. Failures throw request_error (or a library's code); they never end the process.
    // The entry procedure of the solve type, found through dot(EXTERNFUNCS, solve type), applied to the
    // task read as engine text; the printed result replaces `printed`.
    void get_result(int solve_type, const Handle<StringCell>& task, std::string& printed);
    // The procedure held by a name, applied to the argument text; empty when there is no such name.
    Handle<StringCell> get_named_result(const Handle<StringCell>& procedure, const Handle<StringCell>& text);

    // Binding of library functions by name, through the procedure and canonical-function tables.
    virtual bool bind_procedure(const Handle<node>& called, ProcCall& call);
    // The mark's native canonical function; null when the mark has none (or its rule system stands in).
    // What slot 0 already settles is answered here, the rest by looking the mark up.
    CanFunction can_function_of(const Handle<mark>& m) {
        if (m) {
            const Handle<node>& slot = m->slot(0);
            if (slot.valid()) {
                auto* cell = static_cast<const CanFnCell*>(slot.raw());
                if (cell->fn != nullptr || cell->absent_in_revision == extensions.canonicals_revision())
                    return cell->fn;
            } else if (slot.is_marker()) {
                return nullptr;
            }
        }
        return look_up_can_function(m);
    }
    const Handle<node>& can_procedure_of(const Handle<mark>& m);
    // True when the can driver would leave a term of the mark as it is, known without calling it: the
    // driver is poly_can and slot 0 already settles that the mark's function is can0, or that it has none
    // while no extcan rule system runs. Read at every use, so a function bound later takes effect at once.
    bool can_driver_keeps(mark* m) const;
    // Run-time rebinding of a mark's canonical form, for the algebra library; each answers 1.
    // Slot 0 emptied: the next use looks the mark up in the table again.
    int unbind_can_function(const Handle<mark>& m);
    // Slot 0 := the marker: the rule system of slot 1 stands in, and the table is not asked again.
    int mark_can_by_procedure(const Handle<mark>& m);
    int set_can_procedure(const Handle<mark>& m, const Handle<node>& rule_system);
    // The export of the first canonical-function record whose key word (never its mark name) is the key;
    // null when there is none or it cannot be loaded.
    CanFunction find_can_function_by_key(std::string_view key);
    // Every mark can be reduced, by a native function or else through the built-in application; 0 only
    // for an empty mark handle.
    static int mark_is_reducible(const Handle<mark>& m) { return m ? 1 : 0; }
    // The procedure and canonical-function tables that binding reads, and the engine folder it loads from.
    ExtensionTables extensions;

    InterpreterMarks marks;
    SystemNames names;
    InterpreterAtoms atoms;
    Handle<node> statement_stack;  // value of $_mstack
    Handle<node> saved_stacks;     // value of $_hmstack: stacks of callers that run procedures in expressions
    Handle<node> in_value;         // value of in: the argument of the procedure being entered
    Handle<node> result;           // the result of the running procedure, printed by get_result
    Handle<node> any_node, proc_atom_node, rs_atom_node, Rs_atom_node;
    Handle<node> one_node, zero_node;  // values of $_one and $_zero
    Handle<node> yes_ref;              // NAME node of yes[0]
    Handle<node> compile_value, extcan_value;
    bool compile_on = false, extcan_on = false;
    int run_depth = 0;
    int calls_until_frame_count = 0;  // procedure calls left before the open frames are counted again
    CanFunction can_driver = nullptr;
    // The generator of the algebra library's random integers: GMP's linear congruential scheme, one per
    // instance with its default seed, so every instance draws the same sequence whatever others draw.
    gmp_randclass random_state{gmp_randinit_lc_2exp_size, 32};
    // What the algebra library remembers between calls (its conversion flag, the polynomial code's busy
    // variables), made by that library on first use; one per instance, so engines never share it.
    Handle<RefCounted> algebra_library_state;
    // What the utility library keeps between calls (the mark descriptions it made), made on first use.
    Handle<RefCounted> utility_library_state;

    // Rule application: the trace of the rule system being traced and the number of the rule applied last.
    int trace_flag = 0, trace_indent = 0, rule_number = 0;
    Handle<StringCell> trace_name;  // display name of the traced system
    Handle<node> traced_rs;
    // ensure_stack_room for the machine's own recursion (runs, evaluation, rule applications), skipped
    // above the lowest frame that passed it on the same thread: a frame above it has at least the room
    // that one had. The thread pointer tells threads apart in one instruction, without a thread-local
    // access; a machine answering on another thread's stack is checked afresh there.
    void ensure_room(const char* what) {
        auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        void* thread = __builtin_thread_pointer();
        if (frame >= guarded_down_to_ && thread == guarded_thread_) return;
        ensure_stack_room(what);
        guarded_down_to_ = frame;
        guarded_thread_ = thread;
    }
    // The stacks of this machine's rule applications, made by its first one. A machine runs on one thread
    // at a time, so its applications, nested or not, share them.
    Handle<MachineStacks> rule_stacks;
    Handle<node> traced_systems;  // "array" node of the systems trace_fun registered; empty before the first
    int traced_count = 0;
    // The console dialogue (answer, user_statement, wait_ent, the trace's pauses) works only in the console
    // program, which sets this; a hosted engine must neither block on the console nor end.
    bool console_mode = false;
    // Folder of the running module, set by whoever loads it: get_term_file reads only files below it, and
    // none while it is empty.
    std::string module_folder;
    // Folder of the current task, set by whoever starts the machine: the library procedures name their
    // files in it, and none while it is empty.
    std::string task_folder;

protected:
    // Subclasses (tables of their own in tests) are made with new and held by a handle, as create does.
    Interpreter() = default;

private:
    struct ProcedureShape;

    // can_function_of for a mark whose slot 0 does not settle it: asks the table and keeps the answer.
    CanFunction look_up_can_function(const Handle<mark>& m);

    // Argument i of a compound node; an empty handle for leaves and indexes out of range, so that a
    // leaf's payload is never taken for a term.
    static const Handle<node>& argument(const Handle<node>& t, int i) {
        return t && i >= 0 && i < t->aryty() ? t->arg(i) : kNoArgument;
    }
    static inline const Handle<node> kNoArgument;
    bool is_list_cell(const Handle<node>& t) const {
        return t && t->aryty() == 2 && t->mark() == marks.comma;
    }
    bool is_application(const Handle<node>& t) const {
        return t && t->aryty() == 2 && t->mark() == mk.APPLMRK;
    }
    bool is_frame_stack(const Handle<node>& t) const { return t && t->aryty() == 2 && t->mark() == marks.LL; }
    bool is_atom_of(const Handle<node>& t, const Handle<atom>& a) const {
        return is_atom(t) && t->arg(0).raw() == a.raw();
    }
    bool is_procedure_value(const Handle<node>& f) const {
        return is_application(f) && equal_leaf(f->arg(0), proc_atom_node);
    }
    bool is_rule_system_value(const Handle<node>& f) const {
        return is_application(f) && equal_leaf(f->arg(0), rs_atom_node);
    }
    // The small INTEGER's value; 0 for anything else.
    int small_value(const Handle<node>& t) const {
        return is_small_int(t) ? static_cast<IntCell*>(t->arg(0).raw())->value : 0;
    }
    bool switched_on(const Handle<node>& value) const;

    void set_stack(Handle<node> stack);
    int unrecognized(Handle<node>& statement);
    int procedure_call_statement(Handle<node>& statement);
    bool contains_node(const Handle<node>& term, const node* target) const;
    // Pushes the vector's elements onto the stack of saved frames and leaves it `count` empty elements.
    void save_frame(const Handle<name>& stack, const Handle<name>& vector, int count);
    void restore_frame(const Handle<name>& stack, const Handle<name>& vector);
    Handle<node> frame_flags(const ProcedureShape& shape);
    // return(1, flags): the statement that ends a body that did not return by itself.
    Handle<node> closing_return(const ProcedureShape& shape);
    void compile_leaves(Handle<node>& slot, const ProcedureShape& shape);
    Handle<node> evaluate_arguments(const Handle<node>& term);
    // evaluate for a term that is neither empty, NIL nor a NAME.
    [[gnu::noinline]] Handle<node> evaluate_term(const Handle<node>& held);
    int call_extension(const Handle<node>& f, const Handle<node>& x, bool from_statement);
    Handle<node> entry_procedure(int solve_type);
    // The mark "dot" that entry_procedure looks up, kept while the store's symbols stay the same.
    Handle<mark> entry_dot_;
    uint64_t entry_dot_symbols_ = UINT64_MAX;
    void apply_and_print(const Handle<node>& procedure, const Handle<StringCell>& text, const char* failure,
                         std::string& printed);

    // The lowest frame that passed ensure_room, and the thread it ran on.
    std::uintptr_t guarded_down_to_ = UINTPTR_MAX;
    void* guarded_thread_ = nullptr;
    TeeStreamBuf tee_;
    std::ostream tee_output_{&tee_};
    Watchdog watchdog_;
};

// The default can driver: the mark's native canonical function, else its canonical rule system, else the
// extcan rule system. Answers the status of what handled the term, 0 when nothing did.
OVR_EXPORT int poly_can(Handle<Interpreter>* interp, Handle<node>* term);
// The canonical function of marks whose terms are canonical as they are.
OVR_EXPORT int can0(Handle<Interpreter>* interp, Handle<node>* term);

inline bool Interpreter::can_driver_keeps(mark* m) const {
    if (can_driver != poly_can || m == nullptr) return false;
    const Handle<node>& slot = m->slot(0);
    if (!slot.valid()) return false;
    const auto* cell = static_cast<const CanFnCell*>(slot.raw());
    if (cell->fn == can0) return true;
    return cell->fn == nullptr && !extcan_on && cell->absent_in_revision == extensions.canonicals_revision();
}

}  // namespace ovr
