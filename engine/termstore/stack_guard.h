// Rule systems apply each other recursively through their right-hand sides and the can driver; a
// runaway recursion must end the request, not overflow the stack of the host's thread.
#pragma once

namespace ovr::rules {

// Throws request_error when less than a safe reserve of the calling thread's stack is left.
void ensure_stack_room();

}  // namespace ovr::rules
