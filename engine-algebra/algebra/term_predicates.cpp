// Predicates that rule modules bind to marks of their own: the term becomes 1 or 0.
#include "term_predicates.h"

#include "line_sets.h"
#include "ovralg.h"

namespace ovr {

// The argument count of a alone picks the rule. A count of 0 or less asks for equality, so 2 and 3
// are of different kinds; otherwise just the marks are compared, and two sums with different
// operands are of one kind. A null b then gives false.
bool same_kind(const TermStore& ts, const Handle<node>& a, const Handle<node>& b) {
    if (ts.aryty_of(a) <= 0) return ts.equal_terms(a, b);
    return b && a->mark() == b->mark();
}

// The match is by name, not by mark, so a further constant atom has to be added to this table, or
// var_can will answer 1 for it.
bool is_special_atom(const TermStore& ts, const Handle<node>& t) {
    static const char* const names[] = {"True",     "False",  "PlusInfSet", "MinusInfSet",
                                        "EmptySet", "InfSet", "NumLine"};
    for (const char* n : names)
        if (is_atom_named(ts, t, n)) return true;
    return false;
}

// The return value 1 says that the term was computed, for a false v as well; the truth itself
// stands in the term.
int answer_truth(Interpreter& in, Handle<node>& term, bool v) {
    // The machine's kept 1 and 0 lend their cells: the answer needs no new INTEGER.
    in.assign(term, v ? in.one_node : in.zero_node);
    return 1;
}

namespace {

using Predicate = bool (*)(const Interpreter& in, const Handle<node>& a0, const Handle<node>& a1);

// Operand 1 is fetched for one-operand predicates too, which leave that parameter unnamed. p has
// its answer before the term holding the operands is overwritten.
int ask(Handle<Interpreter>* interp, Handle<node>* term, Predicate p) {
    Interpreter& in = **interp;
    return answer_truth(in, *term, p(in, operand(*term, 0), operand(*term, 1)));
}

bool has_mark(const Handle<node>& t, const Handle<mark>& m) { return t && t->mark() == m; }

}  // namespace

extern "C" int is_type_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return ask(interp, term, [](const Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
        return same_kind(in, a, b);
    });
}
extern "C" int isnum_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return ask(interp, term, [](const Interpreter& in, const Handle<node>& a, const Handle<node>&) {
        return in.is_number(a);
    });
}
// The mark decides, so a number under another mark than INTEGER answers 0, and so does a null
// operand.
extern "C" int isint_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return ask(interp, term, [](const Interpreter& in, const Handle<node>& a, const Handle<node>&) {
        return has_mark(a, in.mk.INTEGER);
    });
}
extern "C" int isname_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return ask(interp, term, [](const Interpreter& in, const Handle<node>& a, const Handle<node>&) {
        return in.is_name(a);
    });
}
extern "C" int isatom_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return ask(interp, term, [](const Interpreter& in, const Handle<node>& a, const Handle<node>&) {
        return in.is_atom(a);
    });
}
extern "C" int isstring_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return ask(interp, term, [](const Interpreter& in, const Handle<node>& a, const Handle<node>&) {
        return in.is_string(a);
    });
}
extern "C" int equ_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return ask(interp, term, [](const Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
        // A result of equal_terms other than 1 becomes the answer 0.
        return in.equal_terms(a, b) == 1;
    });
}
// An atom x gives 1, while True or EmptySet gives 0, though they are atoms too.
extern "C" int var_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return ask(interp, term, [](const Interpreter& in, const Handle<node>& a, const Handle<node>&) {
        return in.is_atom(a) && !is_special_atom(in, a);
    });
}

// Arguments 1 and 2, so that a result slot may come first: the very same node object, not an equal one.
extern "C" int equ_node(Handle<Interpreter>* interp, Handle<node>* term) {
    Handle<node> a = operand(*term, 1), b = operand(*term, 2);
    // Two null operands would compare as the same node, so a is tested first and they answer 0.
    return answer_truth(**interp, *term, a && a == b);
}

}  // namespace ovr
