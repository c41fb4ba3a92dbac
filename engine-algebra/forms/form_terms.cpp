/*
 * Builds monomials in reduced form and recognises variables by their atom text and operation nodes
 * by their mark.
 */
#include "form_terms.h"

#include <cstring>

#include "kernel.h"

namespace ovr {

// The tests are for INTEGERs; a zero or one that is only equal in value stays inside until
// factor_can. The coefficient handle itself comes back, not a copy.
Handle<node> make_factor(TermStore& ts, const Handle<node>& coefficient, const Handle<node>& power_product) {
    if (int_is(ts, power_product, 1)) return coefficient;
    if (int_is(ts, coefficient, 0)) return coefficient;
    return ts.make_node(ts.mk.Factor, {coefficient, power_product});
}

// Names are compared letter for letter, so true in lower case still counts as a variable.
bool is_variable(const TermStore& ts, const Handle<node>& t) {
    static const char* const constants[] = {"True",    "False",  "PlusInfSet", "MinusInfSet",
                                            "EmptySet", "InfSet", "NumLine"};
    if (!ts.is_atom(t)) return false;
    const char* text = ts.atom_of(t)->text->c_str();
    for (const char* constant : constants)
        if (std::strcmp(text, constant) == 0) return false;
    return true;
}

bool has_op_mark(const TermStore& ts, const Handle<node>& t, int code) {
    if (!t || t->aryty() != 2 || t->mark() == ts.mk.APPLMRK) return false;
    return t->mark() == get_op_mark(ts, code, true) || t->mark() == get_op_mark(ts, code, false);
}

Handle<mark> external_mark(const TermStore& ts, const char* first_name, const char* second_name) {
    if (Handle<mark> m = ts.find_mark(first_name)) return m;
    if (Handle<mark> m = ts.find_mark(second_name)) return m;
    return ts.mk.APPLMRK;
}

}  // namespace ovr
