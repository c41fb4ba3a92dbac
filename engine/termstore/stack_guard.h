// Every recursive walk of the engine (rule systems applying each other, the reader, the printer, copies
// and comparisons of terms) checks the stack before it goes one level deeper: a runaway recursion or a
// pathologically deep term must end the request, not overflow the stack of the host's thread.
#pragma once

namespace ovr {

// Throws request_error "<what> nested too deeply: the stack is exhausted" when less than a safe reserve
// of the calling thread's stack is left.
void ensure_stack_room(const char* what);

}  // namespace ovr
