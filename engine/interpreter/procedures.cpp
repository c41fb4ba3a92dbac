// Procedures written in the rule language: compilation of a procedure value into an executable body,
// and the parameter and local vectors with the saved frames of the callers.
#include "interpreter.h"
#include "stack_guard.h"

namespace ovr {

// What compilation needs of one procedure: its identifiers and the frame flags its returns carry.
struct Interpreter::ProcedureShape {
    Handle<node> params, locals;
    int param_count, local_count;
};

Handle<node> Interpreter::save_vector(const Handle<name>& n) {
    Handle<node> saved = new_node(marks.procedure_stack, n ? n->aryty() : 0);
    for (int i = 0; i < saved->aryty(); ++i) saved->arg(i) = n->elements().at(i);
    return saved;
}

bool Interpreter::restore_vector(const Handle<name>& n, const Handle<node>& saved) {
    if (!n || !saved || !(saved->mark() == marks.procedure_stack)) return false;
    // Resizing copies the whole vector, so it is done only when the size changes.
    if (n->aryty() != saved->aryty() || n->elements().count() < saved->aryty()) n->set_aryty(saved->aryty());
    for (int i = 0; i < saved->aryty(); ++i) n->elements()[i] = saved->arg(i);
    return true;
}

void Interpreter::save_frame(const Handle<name>& stack, const Handle<name>& vector, int count) {
    // The elements move into the saved node: the callee gives every element of the vector a new value.
    int n = vector->aryty();
    Handle<node> saved = new_node(marks.procedure_stack, n);
    HandleVector<node>& elements = vector->elements();
    for (int i = 0; i < n && i < elements.count(); ++i) saved->arg(i) = std::move(elements[i]);
    Handle<node>& frames = value_of(stack);
    frames = make_pair(std::move(saved), std::move(frames));
    if (n != count) vector->set_aryty(count);
}

void Interpreter::restore_frame(const Handle<name>& stack, const Handle<name>& vector) {
    Handle<node> saved = value_of(stack);
    if (!is_list_cell(saved)) return;  // nothing was saved: the caller's vector is the current one
    restore_vector(vector, saved->arg(0));
    value_of(stack) = saved->arg(1);
}

void Interpreter::enter_procedure(int param_count, int local_count) {
    if (param_count > 0) {
        save_frame(names.n_parstack, names.n_par, param_count);
        HandleVector<node>& params = names.n_par->elements();
        // Arguments fill the parameters in order; the next unfilled one takes whatever remains (the
        // rest of a longer list), and parameters left without an argument are NIL.
        Handle<node> rest = in_value;
        int i = 0;
        for (; i < param_count - 1 && is_list_cell(rest); ++i) {
            params[i] = rest->arg(0);
            rest = Handle<node>(rest->arg(1));
        }
        params[i++] = rest ? rest : make_nil();
        for (; i < param_count; ++i) params[i] = make_nil();
    }
    if (local_count > 0) {
        save_frame(names.n_locstack, names.n_loc, local_count);
        for (Handle<node>& local : names.n_loc->elements()) local = make_nil();
    }
}

void Interpreter::return_from_procedure(const Handle<node>& value, int param_flag, int local_flag) {
    result = value;
    value_of(names.out) = value;
    if (local_flag > 0) restore_frame(names.n_locstack, names.n_loc);
    if (param_flag > 0) restore_frame(names.n_parstack, names.n_par);
}

int Interpreter::list_length(const Handle<node>& list) const {
    if (!list || is_nil(list)) return 0;
    int n = 1;
    for (const Handle<node>* cell = &list; is_list_cell(*cell); cell = &(*cell)->arg(1)) ++n;
    return n;
}

int Interpreter::list_position(const Handle<node>& t, const Handle<node>& list) const {
    if (!t || is_nil(t) || !list || is_nil(list)) return 0;
    const Handle<node>* cell = &list;
    for (int position = 1;; ++position) {
        if (!is_list_cell(*cell)) return equal_leaf(t, *cell) ? position : 0;
        if (equal_leaf(t, (*cell)->arg(0))) return position;
        cell = &(*cell)->arg(1);
    }
}

bool Interpreter::prepare_procedure(const Handle<node>& f, const Handle<node>& x) {
    in_value = x;
    value_of(names.in) = x;
    const Handle<node>& definition = argument(f, 1);
    if (definition && definition->mark() == marks.intern) return true;
    return compile_procedure(f);
}

Handle<node> Interpreter::frame_flags(const ProcedureShape& shape) {
    return make_pair(make_int(shape.param_count), make_int(shape.local_count));
}

Handle<node> Interpreter::closing_return(const ProcedureShape& shape) {
    return make_node(mk.APPLMRK, {make_atom_node(atoms.return_), make_pair(make_int(1), frame_flags(shape))});
}

void Interpreter::compile_leaves(Handle<node>& slot, const ProcedureShape& shape) {
    node* t = slot.get();
    if (t == nullptr) return;
    ensure_stack_room("Procedure bodies");
    if (t->aryty() == 0) {
        if (!is_atom(slot) && !is_name(slot)) return;
        if (int k = list_position(slot, shape.params)) {
            slot = make_name_node(names.n_par, k - 1);
        } else if (int j = list_position(slot, shape.locals)) {
            slot = make_name_node(names.n_loc, j - 1);
        } else if (is_atom_of(slot, atoms.return_)) {
            // A return without a value still restores the caller's frames, like the end of the body.
            slot = closing_return(shape);
        }
        return;
    }
    if (is_application(slot) && is_atom_of(t->arg(0), atoms.return_)) {
        compile_leaves(t->arg(1), shape);
        t->arg(1) = make_pair(t->arg(1), frame_flags(shape));
        return;
    }
    for (int i = 0; i < t->aryty(); ++i) compile_leaves(t->arg(i), shape);
}

bool Interpreter::compile_procedure(const Handle<node>& f) {
    // proc(parameters, body) or proc(parameters, loc(locals, body)), all applications.
    const Handle<node>& definition = argument(f, 1);
    if (!is_application(definition)) return false;
    ProcedureShape shape{definition->arg(0), {}, 0, 0};
    Handle<node> body = definition->arg(1);
    if (is_application(body) && is_atom_of(body->arg(0), atoms.loc)) {
        Handle<node> tail = argument(body, 1);
        if (!tail || tail->aryty() != 2) return false;
        shape.locals = tail->arg(0);
        body = tail->arg(1);
    }
    shape.param_count = list_length(shape.params);
    shape.local_count = list_length(shape.locals);

    // The body is compiled on a copy: the definition may be shared with other procedure values, which
    // compile it again for themselves.
    Handle<node> walked = copy_term(body);
    compile_leaves(walked, shape);
    Handle<node> entry = make_node(mk.APPLMRK, {make_atom_node(atoms.entry), frame_flags(shape)});
    f->arg(1) = make_node(marks.intern, {make_pair(entry, make_pair(walked, closing_return(shape)))});
    return true;
}

}  // namespace ovr
