// Atoms joined into one, and taken apart into chains of one-character atoms.
#include <string>

#include "ovrext.h"

namespace ovr {
namespace {

// Every atom function answers a wrong operand with this one text, which rule modules know.
int not_atoms(Interpreter& in) {
    report(in, kMessage, "Argumtnts in get_rev_split_atom must be atom");
    return -1;
}

// The text of the atom in argument i of the term; null when the term has no such argument or it is no atom.
const char* atom_text(Interpreter& in, const Handle<node>& t, int i) {
    // A leaf's first slot is its payload, not a term.
    if (in.aryty_of(t) <= i || !in.is_atom(t->arg(i))) return nullptr;
    const Handle<StringCell>& text = in.text_of(in.atom_of(t->arg(i)));
    return text.valid() ? text->c_str() : "";
}

Handle<node> char_atom(Interpreter& in, char c) { return in.make_atom_node(in.get_atom(std::string(1, c))); }

// The term becomes the chain of the text's characters under the mark, built from the end: the last
// character of the chain stands alone.
int split(Interpreter& in, Handle<node>& t, const Handle<mark>& link, bool reversed) {
    const char* text = atom_text(in, t, 0);
    if (text == nullptr) return not_atoms(in);
    std::string chars(text);
    if (!reversed) chars.assign(chars.rbegin(), chars.rend());
    if (chars.empty()) return in.assign(t, in.make_atom_node(in.get_atom("")));
    Handle<node> chain = char_atom(in, chars[0]);
    for (std::size_t i = 1; i < chars.size(); ++i)
        chain = in.make_node(link, {char_atom(in, chars[i]), chain});
    return in.assign(t, chain);
}

}  // namespace

extern "C" int get_join_atom_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const char* a = atom_text(in, *term, 0);
    const char* b = atom_text(in, *term, 1);
    if (a == nullptr || b == nullptr) return not_atoms(in);
    return in.assign(*term, in.make_atom_node(in.get_atom(std::string(a) + b)));
}

extern "C" int get_split_atom_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return split(**interp, *term, (*interp)->mk.APPLMRK, false);
}

extern "C" int get_rev_split_atom_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return split(**interp, *term, (*interp)->marks.colon, true);
}

}  // namespace ovr
