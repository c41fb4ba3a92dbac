// Rebinding of marks' canonical forms while rules run: to a table function chosen by key word, to a rule
// system held in a variable, to the binding of another mark, or back to the table. A binding kept in a
// variable never holds a function address: a native binding is kept as the mark name the table binds it
// under, and restoring looks that name up in the table again, so a rule module can neither forge an
// address nor bind anything the table does not offer.
#include "ovralg.h"
#include "rule_terms.h"

namespace ovr {
namespace {

// The mark of the node a saved binding is kept in; its one argument is a STRING with the table's mark
// name (a native binding), a rule system, or NIL (nothing was bound).
constexpr const char* kSavedBindingMark = "saved_can";

const Handle<node>& argument_or_empty(Handle<node>* args, int count, int i) {
    static const Handle<node> none;
    return i < count ? args[i] : none;
}

// The mark of a term; empty, after the warning, when there is no term to take it from.
Handle<mark> mark_to_rebind(Interpreter& in, const Handle<node>& term, const char* procedure) {
    Handle<mark> m = in.mark_of(term);
    if (!m) report(in, kWarning, "%s:: Can't get mark from term", procedure);
    return m;
}

void bind_native(const Handle<mark>& m, CanFunction f) {
    // The slot is typed as a node but holds the function cell, as the engine binds canonical functions.
    m->set_can_slot(Handle<node>::from_raw(new CanFnCell(f)), 0);
}

void bind_rule_system(Interpreter& in, const Handle<mark>& m, const Handle<node>& rule_system) {
    in.mark_can_by_procedure(m);
    in.set_can_procedure(m, rule_system);
}

// The function the canonical-function table binds to marks of that name, without binding anything.
CanFunction table_function(Interpreter& in, const Handle<StringCell>& mark_name) {
    if (!mark_name.valid() || !mark_name->has_buffer()) return nullptr;
    return reinterpret_cast<CanFunction>(in.extensions.find_can_function(mark_name->c_str()));
}

bool is_saved_binding(const Interpreter& in, const Handle<node>& t) {
    Handle<mark> saved = in.find_mark(kSavedBindingMark);
    return saved && t && t->mark() == saved && t->aryty() == 1;
}

// The binding of marks like m as a saved binding: the rule system of its slot 1 when it has one, else
// its table function's mark name, else nothing.
Handle<node> save_binding(Interpreter& in, const Handle<mark>& m) {
    Handle<node> kept = rules::rule_system_of(in, in.can_procedure_of(m));
    if (!kept && m && table_function(in, m->text)) kept = in.make_string(m->text->c_str());
    return in.make_node(in.get_mark(kSavedBindingMark), {kept});
}

// Gives m the binding a saved binding holds. A mark name the table does not bind, or anything else that
// is neither a rule system nor NIL, leaves m as it is.
void restore_binding(Interpreter& in, const Handle<mark>& m, const Handle<node>& saved) {
    const Handle<node>& kept = saved->arg(0);
    if (in.is_string(kept)) {
        if (CanFunction f = table_function(in, in.string_of(kept))) bind_native(m, f);
    } else if (!kept || in.is_nil(kept)) {
        bind_rule_system(in, m, Handle<node>());
    } else if (Handle<node> system = rules::rule_system_of(in, kept)) {
        bind_rule_system(in, m, system);
    }
}

bool is_local_variable(Interpreter& in, const Handle<node>& ref) {
    return in.is_name(ref) && in.name_of(ref) == in.names.n_loc;
}

}  // namespace

int ov_mark_can(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    Handle<mark> m = mark_to_rebind(in, argument_or_empty(args, count, 0), "ov_mark_can");
    if (!m) return 0;
    const Handle<node>& f = argument_or_empty(args, count, 1);
    if (Handle<atom> key = in.atom_of(f)) {
        CanFunction fn = key->text.valid() && key->text->has_buffer()
                             ? in.find_can_function_by_key(key->text->c_str())
                             : nullptr;
        if (!fn) return 0;
        bind_native(m, fn);
        return 1;
    }
    if (in.is_name(f)) {
        // Only a rule system can stand in for a canonical function: anything else would fail every
        // later canonical call of the mark.
        Handle<node> system = rules::rule_system_of(in, f);
        if (!system) return 0;
        bind_rule_system(in, m, system);
        return 1;
    }
    return 0;
}

int old_mark_can(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    Handle<mark> m = mark_to_rebind(in, argument_or_empty(args, count, 0), "old_mark_can");
    if (!m) return 0;
    in.set_can_procedure(m, Handle<node>());
    in.unbind_can_function(m);
    return 1;
}

int change_mark_can(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    const Handle<node>& x = argument_or_empty(args, count, 0);
    const Handle<node>& y = argument_or_empty(args, count, 1);
    Handle<mark> mx = mark_to_rebind(in, x, "get_mark_can");
    if (!mx || !mark_to_rebind(in, y, "get_mark_can")) return 0;

    if (in.is_name(y)) {
        Handle<node> v = in.deref(y);
        if (is_saved_binding(in, v)) {
            restore_binding(in, mx, v);
        } else if (is_local_variable(in, y)) {
            // The rule system itself, not the variable: the variable is gone once its procedure returns.
            bind_rule_system(in, mx, rules::rule_system_of(in, v));
        } else if (CanFunction f = table_function(in, in.text_of(in.mark_of(v)))) {
            bind_native(mx, f);
        } else {
            bind_rule_system(in, mx, in.can_procedure_of(in.mark_of(v)));
        }
    } else if (in.is_name(x)) {
        in.assign_name_ref(x, save_binding(in, in.mark_of(y)));
    }
    return 1;
}

}  // namespace ovr
