// Finite sets of numbers: their normal form (ascending, each value once), equality, membership and
// inclusion of set-like terms, and the difference.
#pragma once

#include <vector>

#include "ovralg.h"

namespace ovr {

// Equal sets of points, whatever the shapes of the two set-like terms: unions are normalised, finite
// sets compared by value. Terms whose pieces cannot be ordered are compared by structure.
int sets_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

// The elements of a set in ascending order, each value once (the first met stays); an element that the
// comparisons cannot order against the others goes after the last one it does not precede.
std::vector<Handle<node>> ordered_elements(Interpreter& in, const Handle<node>& set);

// Sets(a) whose only argument is an atom: EmptySet, InfSet, or an atom a rule treats as invalid here.
bool is_atom_set(const TermStore& ts, const Handle<node>& t);

}  // namespace ovr
