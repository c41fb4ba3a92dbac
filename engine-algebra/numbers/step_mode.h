// Order-only (step) mode: while USEONLYORDER is 1 the arithmetic of all canonical forms together performs
// at most one counted step each time the rule module sets step_key to 1, so a pupil sees every step.
#pragma once

#include "interpreter.h"

namespace ovr {

// Uses up the permitted step (step_key becomes 0); false when none is permitted.
bool take_step(Interpreter& in);
// False when an operation on a and b must wait: order-only mode, both numbers, and a counted step
// (anything but 0 and 1 combined, 1 with 1 included) that is not permitted. Takes the step otherwise.
bool step_allowed(Interpreter& in, const Handle<node>& a, const Handle<node>& b);

}  // namespace ovr
