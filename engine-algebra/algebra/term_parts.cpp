// Taking terms apart and putting them through the engine: the name of a mark, the number of arguments,
// an argument, the shape of a term, a copy, an application and the canonical form of an argument. No
// member changes an operand: the term itself is what each rewrites.
#include "ovralg.h"
#include "term_predicates.h"

namespace ovr {
namespace {

// The operand a member works on; answers 0 with the term unchanged when the term has none.
template <class Work>
int with_operand(Handle<Interpreter>* interp, Handle<node>* term, int i, Work work) {
    Handle<node> a = operand(*term, i);
    return a ? work(**interp, a) : 0;
}

}  // namespace

extern "C" int mark_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return with_operand(interp, term, 0, [term](Interpreter& in, const Handle<node>& a) {
        return in.assign(*term, in.make_string(in.text_of(a->mark())->c_str()));
    });
}

extern "C" int copy_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return with_operand(interp, term, 0, [term](Interpreter& in, const Handle<node>& a) {
        return in.assign(*term, in.copy_term(a));
    });
}

extern "C" int ART_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return with_operand(interp, term, 0, [term](Interpreter& in, const Handle<node>& a) {
        return in.assign(*term, in.make_int(a->aryty()));
    });
}

extern "C" int new_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return with_operand(interp, term, 0,
                        [term](Interpreter& in, const Handle<node>& a) { return in.assign(*term, a); });
}

// The shape of a term: its mark and value with every argument a new NIL node.
extern "C" int type_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return with_operand(interp, term, 0, [term](Interpreter& in, const Handle<node>& a) {
        Handle<node> shape = in.copy_value(a);
        for (int i = 0; i < shape->aryty(); ++i) shape->arg(i) = in.make_nil();
        return in.assign(*term, shape);
    });
}

extern "C" int arg_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    return in.assign(*term, in.select_argument(*term));
}

extern "C" int appl_can(Handle<Interpreter>* interp, Handle<node>* term) { return (*interp)->apply(*term); }

// The canonical form of argument 0, computed on a copy so that the argument itself stays as it is.
extern "C" int can_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return with_operand(interp, term, 0, [interp, term](Interpreter& in, const Handle<node>& a) {
        Handle<node> value = in.copy_term(a);
        int status = poly_can(interp, &value);
        in.assign(*term, value);
        return status;
    });
}

// The canonical form of argument 1 as the term; yes tells whether anything handled it.
extern "C" int ccan(Handle<Interpreter>* interp, Handle<node>* term) {
    return with_operand(interp, term, 1, [interp, term](Interpreter& in, const Handle<node>& a) {
        in.assign(*term, in.copy_term(a));
        int status = poly_can(interp, term);
        in.set_value(in.get_name("yes"), in.make_int(status != 0 ? 1 : 0));
        return status;
    });
}

// An element c >= 1 of an array name becomes the explicit application (name, c); anything else stays.
extern "C" int lift_name(Handle<Interpreter>* interp, Handle<node>* term) {
    return with_operand(interp, term, 1, [term](Interpreter& in, const Handle<node>& v) {
        int c = in.name_index_of(v);
        if (in.is_name(v) && c >= 1)
            return in.assign(
                *term, in.make_node(in.mk.APPLMRK, {in.make_name_node(in.name_of(v), 0), in.make_int(c)}));
        return in.assign(*term, v);
    });
}

}  // namespace ovr
