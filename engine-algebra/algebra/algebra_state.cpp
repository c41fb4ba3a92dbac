/*
 * Makes the per-interpreter state on demand and searches its busy list for an atom.
 */
#include "algebra_state.h"

#include <algorithm>

namespace ovr {

bool AlgebraState::is_busy(const Handle<atom>& a) const {
    return std::find(busy_variables.begin(), busy_variables.end(), a) != busy_variables.end();
}

AlgebraState& algebra_state(Interpreter& in) {
    if (!in.algebra_library_state) in.algebra_library_state = Handle<RefCounted>(new AlgebraState());
    // The cast is unchecked, so this slot must hold nothing but an AlgebraState.
    return *static_cast<AlgebraState*>(in.algebra_library_state.get());
}

}  // namespace ovr
