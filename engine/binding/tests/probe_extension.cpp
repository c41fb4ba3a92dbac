// A library procedure and canonical function for the binding tests.
#include "interpreter.h"

#define PROBE_EXPORT extern "C" [[gnu::visibility("default")]]

using ovr::Handle;

// out := the number of arguments plus 40.
PROBE_EXPORT int probe_procedure(Handle<ovr::Interpreter>* interp, Handle<ovr::node>*, int count) {
    ovr::Interpreter& in = **interp;
    in.set_out(in.make_int(40 + count));
    return 1;
}

// Rewrites f(x) to x.
PROBE_EXPORT int probe_can(Handle<ovr::Interpreter>* interp, Handle<ovr::node>* term) {
    (*interp)->assign(*term, (*term)->arg(0));
    return 1;
}
