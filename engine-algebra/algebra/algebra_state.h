// What the algebra library remembers between calls. It lives in the Interpreter, one per engine
// instance, so that two engines in one process never see each other's conversions or polynomial work.
#pragma once

#include <vector>

#include "interpreter.h"

namespace ovr {

struct AlgebraState : RefCounted {
    // Set by factorext2int while the term it converts holds DEGREE powers: factor_ext2int then turns
    // those powers, not bare atoms, into monomials.
    bool factor_degree_flag = false;
    // Atoms the polynomial code must not choose as a main variable: the main variables of outer levels
    // while an inner division or gcd runs.
    std::vector<Handle<atom>> busy_variables;
    // The main variable that the first gcd after a request (main_variable_requested) chose.
    Handle<node> main_variable;
    bool main_variable_requested = false;

    bool is_busy(const Handle<atom>& a) const;
};

// The instance's state, made on first use.
AlgebraState& algebra_state(Interpreter& in);

}  // namespace ovr
