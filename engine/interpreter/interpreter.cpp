/*
 * Prepares an engine instance for work and starts its time limit. Set-up fetches the marks, atoms
 * and names the rest of the machine compares against, gives the system names their values,
 * installs the can driver and finally reads the switches a rule source may have set. Those
 * switches are cached in members, so they follow a changed source only when they are bound again.
 * Set-up has to come first: the statement test and the time limit both work through handles it
 * fills.
 */
#include "interpreter.h"

#include <algorithm>
#include <climits>

namespace ovr {
namespace {

// The comma mark: a binary infix "," that sequences statements and builds lists.
constexpr int kCommaPriority = 7;
constexpr uint8_t kCommaFlags = 49;

}  // namespace

// Off means an empty handle, NIL, or a value equal to what the name nil currently holds. Anything
// else is on, so an INTEGER 0 switches on unless nil itself holds 0.
bool Interpreter::switched_on(const Handle<node>& value) const {
    if (!value || is_nil(value)) return false;
    Handle<name> nil_name = find_name("nil");
    return !(nil_name && equal_leaf(value, nil_name->value()));
}

// Repeatable, with two kinds of values: those guarded by unset survive a second call, while plain
// set_value calls overwrite whatever a module stored, MAXDELAY and USERAT included.
void Interpreter::init() {
    // The store's defaults empty its tables, so they are applied only at the first set-up: a second one
    // keeps the module the store holds and only restores the engine's own settings.
    if (!mk.NIL) set_parameters();
    stop_watchdog();
    run_depth = 0;

    auto unset = [this](const Handle<node>& v) { return !v || is_nil(v); };

    marks.ADD = get_mark("ADD");
    marks.var = get_mark("var");
    marks.rewrite = get_mark("rewrite");
    marks.If = get_mark("If");
    marks.match = get_mark("match");
    marks.test = get_mark("test");
    marks.compiled_rs = get_mark("$compiled_rs");
    marks.colon = get_mark("colon");
    marks.EQU = get_mark("EQU");
    atoms.Rs = get_atom("Rs");
    Rs_atom_node = make_atom_node(atoms.Rs);
    marks.comma = get_mark("comma");
    // Must precede the first make_pair below, which builds its node on this mark with two
    // arguments.
    define_mark(marks.comma, 2, kCommaPriority, kCommaFlags, make_text(","));
    marks.LL = get_mark("LL");
    marks.ASS = get_mark("ASS");
    marks.do_ = get_mark("do");
    marks.IF = get_mark("IF");
    marks.ELSE = get_mark("ELSE");
    marks.while_ = get_mark("while");
    marks.quote = get_mark("`");
    marks.arg = get_mark("arg");
    marks.VL = get_mark("VL");
    marks.vl = get_mark("vl");
    marks.rmrk = get_mark("$_rmrk");
    marks.intern = get_mark("intern");
    atoms.return_ = get_atom("return");
    atoms.any = get_atom("_");
    yes_ref = make_name_node(get_name("yes"), 0);

    names.atoms = get_name("$_atoms");
    any_node = make_atom_node(atoms.any);
    // A reference to the name's own value, so the assignment below stores the pair in the name and
    // not in a local copy.
    Handle<node>& atom_pair = value_of(names.atoms);
    if (unset(atom_pair))
        atom_pair = make_pair(make_atom_node(get_atom("proc")), make_atom_node(get_atom("rs")));
    proc_atom_node = argument(atom_pair, 0);
    rs_atom_node = argument(atom_pair, 1);

    names.mstack = get_name("$_mstack");
    Handle<node>& stack = value_of(names.mstack);
    if (unset(stack)) stack = make_nil();
    // The member and the name $_mstack now hold the same node.
    statement_stack = stack;
    names.hmstack = get_name("$_hmstack");
    Handle<node>& saved = value_of(names.hmstack);
    if (unset(saved)) saved = make_nil();
    saved_stacks = saved;
    names.n_loc = get_name("_n_loc");
    names.n_par = get_name("_n_par");
    names.n_locstack = get_name("_n_locstack");
    names.n_parstack = get_name("_n_parstack");
    names.out = get_name("out");
    result = value_of(names.out);
    names.in = get_name("in");
    in_value = value_of(names.in);
    atoms.loc = get_atom("loc");
    atoms.entry = get_atom("entry");
    marks.procedure_stack = get_mark("__procedure_stack");

    Handle<node>& one = value_of(get_name("$_one"));
    if (unset(one)) one = make_int(1);
    one_node = one;
    Handle<node>& zero = value_of(get_name("$_zero"));
    if (unset(zero)) zero = make_int(0);
    zero_node = zero;
    names.stop_trace_ent = get_name("stop_trace_ent");
    set_value(names.stop_trace_ent, zero_node);
    set_value(get_name("factor_trace"), copy_value(zero_node));
    names.MAXDELAY = get_name("MAXDELAY");
    // -1 means no time limit until a module sets one.
    set_value(names.MAXDELAY, make_int(-1));
    names.USERAT = get_name("USERAT");
    set_value(names.USERAT, make_int(1));
    names.USEONLYORDER = get_name("USEONLYORDER");
    set_value(names.USEONLYORDER, make_int(0));
    names.ASCII_ORDER = get_name("ASCII_ORDER");
    set_value(names.ASCII_ORDER, make_int(1));
    // Only fetched, without a value being set: entry_procedure depends on what the module defines
    // over EXTERNFUNCS.
    names.SETNOCANFUNC = get_name("SETNOCANFUNC");
    names.EXTERNFUNCS = get_name("EXTERNFUNCS");
    names.skip_key = get_name("skip_key");
    names.step_key = get_name("step_key");
    names.PATH = get_name("PATH");
    set_value(names.PATH, make_string("ovr"));
    names.NETPATH = get_name("NETPATH");
    set_value(names.NETPATH, make_string("net"));

    // Each set-up returns to poly_can, replacing a driver installed since.
    set_can_driver(poly_can);
    bind_system_names();
}

void Interpreter::bind_system_names() {
    names.ASCII_ORDER = find_name("ASCII_ORDER");
    marks.ADD = find_mark("ADD");
    names.stop_trace_ent = get_name("stop_trace_ent");
    compile_value = value_of(get_name("compile"));
    load_mark_list(find_name("lst_marks"));
    load_atom_list(find_name("lst_atoms"));
    load_name_list(find_name("lst_names"));
    compile_on = switched_on(compile_value);
    Handle<name> extcan = find_name("extcan");
    // Without the name extcan the value stays empty, which switched_on reads as off.
    extcan_value = extcan ? extcan->value() : Handle<node>();
    extcan_on = switched_on(extcan_value);
}

// The empty handle is refused first, as it would equal any member not yet filled. IF counts as a
// statement mark, If does not.
bool Interpreter::is_statement_mark(const Handle<mark>& m) const {
    if (!m) return false;
    for (const Handle<mark>* s : {&mk.APPLMRK, &mk.ARRAYMRK, &marks.ADD, &marks.colon, &marks.EQU,
                                  &marks.comma, &marks.LL, &marks.ASS, &marks.do_, &marks.IF, &marks.ELSE,
                                  &marks.while_, &marks.quote, &marks.arg, &marks.VL, &marks.vl})
        if (m == *s) return true;
    return false;
}

bool Interpreter::set_can_driver(CanFunction f) {
    if (f == nullptr) return false;
    can_driver = f;
    return true;
}

void Interpreter::arm_watchdog() {
    const Handle<node>& limit = value_of(names.MAXDELAY);
    long seconds = -1;  // a non-INTEGER counts as -1
    // A small INTEGER is read without GMP: every request comes here.
    if (is_small_int(limit)) {
        seconds = small_value(limit);
    } else if (is_int(limit)) {
        mpz_class big = int_to_mpz(limit);
        // A number too large for long keeps only its sign: 10^30 becomes LONG_MAX and is cut to
        // INT_MAX seconds below, while -10^30 becomes 0 and so is not mistaken for -1.
        seconds = big.fits_slong_p() ? big.get_si() : sgn(big) > 0 ? LONG_MAX : 0;
    }
    // -1 is tested before the sign because it alone keeps the time-out flag: 30 starts a count of
    // 30 seconds, 0 and -5 both end in stop.
    if (seconds == -1)
        watchdog_.end_count();
    else if (seconds > 0)
        watchdog_.start(std::chrono::seconds(std::min<long>(seconds, INT_MAX)));
    else
        watchdog_.stop();
}

void Interpreter::stop_watchdog() { watchdog_.stop(); }

}  // namespace ovr
