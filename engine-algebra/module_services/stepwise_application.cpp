// Application of a rule system one rewriting at a time: the whole system once at the top of the term,
// then again and again the rule selected last, each time through that rule's own program, until it no
// longer applies. Each rewriting is an iteration that a traced system shows. The programs of the single
// rules are compiled once and kept in argument 2 of the compiled rule system.
#include <ostream>
#include <vector>

#include "ovralg.h"
#include "printer.h"
#include "rule_terms.h"
#include "rules.h"
#include "stack_guard.h"
#include "trace.h"

namespace ovr {
namespace {

using rules::arg_of;

constexpr int kRuleProgramsSlot = 2;

// yes gets a copy of the truth value, never the shared node: assigning to yes would change it.
void set_yes(Interpreter& in, bool applied) {
    in.name_slot_of(in.yes_ref) = in.copy_term(applied ? in.one_node : in.zero_node);
}

// The rules of a source rule system in order: the elements of its comma list.
std::vector<Handle<node>> rules_of(Interpreter& in, const Handle<node>& source) {
    Handle<node> list = arg_of(arg_of(source, 1), 1);
    if (rules::is_application(in, list)) list = Handle<node>(list->arg(1));
    std::vector<Handle<node>> each;
    if (!list || in.is_nil(list)) return each;
    for (; rules::has_shape(list, in.marks.comma, 2); list = Handle<node>(list->arg(1)))
        each.push_back(list->arg(0));
    each.push_back(list);
    return each;
}

// The program of every rule alone, compiled while the rules carry their numbers, so that each reports
// its own number in the rule counter as the whole system's program does. A rule that cannot be compiled
// alone gets no program and never applies.
Handle<node> compile_single_rules(Interpreter& in, const Handle<node>& source) {
    Handle<node> numbered = in.copy_term(source);
    if (!enum_rules(in, numbered)) return {};
    std::vector<Handle<node>> each = rules_of(in, numbered);
    Handle<node> programs = in.make_node_with_mark(in.get_mark("array"), static_cast<int>(each.size()));
    const Handle<node>& variables = numbered->arg(1)->arg(0);
    for (std::size_t i = 0; i < each.size(); ++i) {
        Handle<node> single = in.make_node(
            in.mk.APPLMRK, {in.copy_term(in.rs_atom_node),
                            in.make_node(in.mk.APPLMRK, {in.copy_term(variables), in.copy_term(each[i])})});
        Handle<node> compiled = compile_rs(in, single);
        if (in.equal_leaf(arg_of(compiled, 0), in.Rs_atom_node))
            programs->arg(static_cast<int>(i)) = compiled;
    }
    return programs;
}

// The per-rule programs of the rule system, made on first use; empty when it is no rule system.
Handle<node> rule_programs(Interpreter& in, const Handle<node>& rs) {
    if (!ensure_compiled(in, rs)) return {};
    const Handle<node>& kept = arg_of(rs, kRuleProgramsSlot);
    if (kept && !in.is_nil(kept)) return kept;
    Handle<node> programs = compile_single_rules(in, rs->arg(0));
    if (programs && rs->aryty() > kRuleProgramsSlot) rs->arg(kRuleProgramsSlot) = programs;
    return programs;
}

std::ostream& trace_line(Interpreter& in) {
    in.out_stream() << '\n';
    print_spaces(in, in.trace_indent);
    return in.out_stream();
}

// One rewriting by the program; the indentation is raised around it while tracing.
void traced_step(Interpreter& in, const Handle<node>& term, const Handle<node>& program) {
    if (in.trace_flag) in.trace_indent += 2;
    run_rule_program(in, term, program);
    if (in.trace_flag) in.trace_indent -= 2;
}

int appls(Interpreter& in, const Handle<node>& term, const Handle<node>& rs) {
    if (!term) {
        report(in, kError, "appls: no term");
        return 0;
    }
    rules::TraceScope state(in);
    if (!rules::is_zero(in, in.value_of(in.get_name("indprn")))) {
        if (Handle<StringCell> name = rs_display_name(in, rs); name && name->length() > 0) {
            in.trace_flag = 1;
            in.trace_name = name;
            in.traced_rs = rs;
            rules::trace_application(in, term);
        }
    }
    Handle<node> programs = rule_programs(in, rs);
    if (!programs) {
        report(in, kError, "appls: not rs!\n");
        set_yes(in, false);
        return 0;
    }

    int iteration = 1;
    if (in.trace_flag) trace_line(in) << "iteration:" << iteration++ << std::flush;
    traced_step(in, term, rs->arg(1));
    bool applied = in.rule_number != 0;
    while (in.rule_number != 0) {
        if (in.timed_out()) throw kTimeOutCode;
        if (in.trace_flag) trace_line(in) << "\niteration :" << iteration++ << std::flush;
        traced_step(in, term, arg_of(programs, in.rule_number - 1));
    }
    if (in.trace_flag) {
        rules::trace_not_applicable(in);
        rules::trace_pause(in);
    }
    set_yes(in, applied);
    return 1;
}

// Steps at the top of the term and down the chain of first arguments, the term brought to canonical
// form after each pass, while it has arguments and a pass still changes it.
int apply_down(Interpreter& in, Handle<Interpreter>* interp, const Handle<node>& term,
               const Handle<node>& rs) {
    ensure_stack_room("Rule systems");
    for (;;) {
        if (in.timed_out()) throw kTimeOutCode;
        Handle<node> before = in.copy_term(term);
        if (!appls(in, term, rs)) return 0;
        if (in.aryty_of(term) > 0 && !apply_down(in, interp, term->arg(0), rs)) return 0;
        Handle<node> t = term;
        if (in.can_driver) in.can_driver(interp, &t);
        if (in.aryty_of(term) == 0 || in.equal_terms(before, term)) return 1;
    }
}

}  // namespace

int appls_fun(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 2, "appls_fun")) return 0;
    return appls(in, args[0], args[1]);
}

int ntb2_fun(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 2, "ntb2_fun")) return 0;
    return apply_down(in, interp, args[0], args[1]);
}

}  // namespace ovr
