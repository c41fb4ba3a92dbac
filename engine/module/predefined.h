// The objects every Interpreter holds before a module is read, under the identifiers that modules use
// for them, and the sixteen marks that a module's Init section defines anew.
#pragma once

#include <array>

#include "interpreter.h"

namespace ovr {

struct PredefinedObjects {
    static constexpr int kFirstMark = 1, kFirstAtom = 30, kFirstNode = 39, kFirstName = 51;
    // Identifiers from here on are the module's own.
    static constexpr int kFirstFree = 61;

    explicit PredefinedObjects(Interpreter& in);

    std::array<Handle<mark>, 29> marks;  // INTEGER ... comma
    // Rs, return, _, loc, entry, _ again, and proc, rs and _s as the atom table has them (or empty).
    std::array<Handle<atom>, 9> atoms;
    // The values of $_mstack, $_hmstack, out and in, $_one, $_zero, the canonical rule set, the atom nodes
    // of proc and _ (the further Interpreter node) and rs, and the values of skip_key and step_key.
    std::array<Handle<node>, 12> nodes;
    // yes, $_atoms, $_mstack, $_hmstack, _n_loc, _n_par, _n_locstack, _n_parstack, out, in.
    std::array<Handle<name>, 10> names;
};

// The Interpreter's handles to the marks that the Init section replaces, in the section's order:
// $compiled_rs, colon, EQU, LL, ASS, do, IF, ELSE, while, `, arg, VL, vl, $_rmrk, intern,
// __procedure_stack.
std::array<Handle<mark>*, 16> init_section_marks(Interpreter& in);

}  // namespace ovr
