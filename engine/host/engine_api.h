// The entry points of the engine library ovrm.so for its hosts, looked up by name after loading it.
//
// The log stream crosses the library boundary as a C++ std::ostream: hosts and engine are built by one
// toolchain with one standard library, so the stream's layout is the same on both sides. It stays the
// host's: it must outlive its use by the machine, which never closes or frees it.
//
// Texts are 8-bit texts in code page 1251. Every text the engine hands out is a fresh copy that the host
// frees with exec_remove (text, 0); texts passed in stay the caller's. A machine is destroyed with
// exec_remove (machine, 1). Calls on one machine are serialised by its own lock; nothing here ends or
// blocks the host's process: failures are false results, answer words and lines in the log.
#pragma once

#include <ostream>

#include "../termstore/engine_export.h"

namespace ovr {
class Machine;
}

// Starts a machine: `engine_path` is the path of ovrm.so (its folder is the engine folder, which relative
// module names and the table files are taken from, and the only place libraries load from); the option
// text is "-l <compiled module>" or "-s <rule source>". The machine is stored in `*machine` before it is
// set up, so the host destroys it even after a false answer; with no place at all the answer is false.
OVR_EXPORT bool exec_init(const char* engine_path, const char* option_text, ovr::Machine** machine,
                                 std::ostream* log);
// One request: the entry procedure of the solve type applied to the task. On success `*answer` is the
// printed result; after a division by zero, a time-out, an interval error or no result it is the answer
// word "DIVISION_BY_ZERRO", "TIME_OUT", "INTERVAL_ERROR" or "NORES" and the result is false; after any
// other failure it is null. `answer` may be null.
OVR_EXPORT bool exec_getres(const char* task, int solve_type, char** answer, ovr::Machine* machine);
// The stream the machine logs to; null gives the engine its console back.
OVR_EXPORT void exec_setostream(std::ostream* stream, ovr::Machine* machine);
// Null for a null machine or one that did not start.
OVR_EXPORT std::ostream* exec_getostream(ovr::Machine* machine);
// A one-shot run of a rule-source text on a machine of its own: everything the engine wrote, in `*output`.
OVR_EXPORT bool exec_interpret(const char* source, const char* option_text, char** output);
// Frees a machine (flag set; only its low byte counts) or a text handed out (flag clear); null is ignored.
OVR_EXPORT void exec_remove(void* pointer, int flag);

// The shapes a host looks the entry points up as.
using exec_init_fn = decltype(&exec_init);
using exec_getres_fn = decltype(&exec_getres);
using exec_setostream_fn = decltype(&exec_setostream);
using exec_getostream_fn = decltype(&exec_getostream);
using exec_interpret_fn = decltype(&exec_interpret);
using exec_remove_fn = decltype(&exec_remove);
