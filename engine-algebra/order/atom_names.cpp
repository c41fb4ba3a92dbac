// Atoms made from atoms: an indexed atom (x and 3 give x3), the atom without its index digit, and the atom
// in lower or upper case. Atoms come from the store's atom table, so equal texts give the same atom.
// Every function answers 0, changed or not, and changes nothing but a term whose argument 0 is an ATOM.
#include <cctype>
#include <string>

#include "ovralg.h"
#include "term_order.h"

namespace ovr {
namespace {

// The text of the ATOM that is argument 0 of the term; false for any other argument.
bool atom_text(Interpreter& in, const Handle<node>& t, std::string& text) {
    Handle<node> x = argument_or_empty(t, 0);
    if (!in.is_atom(x)) return false;
    Handle<atom> a = in.atom_of(x);
    text = a && a->text ? a->text->c_str() : "";
    return true;
}

void become_atom(Interpreter& in, const Handle<node>& t, const std::string& text) {
    in.assign(t, in.make_atom_node(in.get_atom(text)));
}

int change_case(Handle<Interpreter>* interp, Handle<node>* term, int (*convert)(int)) {
    Interpreter& in = **interp;
    std::string text;
    if (!atom_text(in, *term, text) || text.empty()) return 0;
    for (char& c : text) c = static_cast<char>(convert(static_cast<unsigned char>(c)));
    become_atom(in, *term, text);
    return 0;
}

}  // namespace

int make_index_name(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    std::string text;
    if (!atom_text(in, *term, text)) return 0;
    Handle<node> index = argument_or_empty(*term, 1);
    if (!in.is_int(index)) {
        report(in, kMessage, "\n make_index_name with invalid arguments");
        return 0;
    }
    become_atom(in, *term, text + TermStore::int_to_mpz(index).get_str(10));
    return 0;
}

int get_name_withind(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    std::string text;
    if (!atom_text(in, *term, text) || text.empty() || !std::isdigit(static_cast<unsigned char>(text.back())))
        return 0;
    text.pop_back();
    if (!text.empty()) become_atom(in, *term, text);
    return 0;
}

int make_lowwer_name(Handle<Interpreter>* interp, Handle<node>* term) {
    return change_case(interp, term, [](int c) { return std::tolower(c); });
}

int make_upper_name(Handle<Interpreter>* interp, Handle<node>* term) {
    return change_case(interp, term, [](int c) { return std::toupper(c); });
}

}  // namespace ovr
