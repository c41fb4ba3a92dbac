// The exports of the utility library ovrext, bound by name through a rule module's procedure and
// canonical-function tables. Procedures hand a value back as the interpreter's result (`set_out`) and
// answer 1 on success, 0 or -1 after a report otherwise.
#pragma once

#include "engine_export.h"
#include "interpreter.h"

namespace ovr {

// Output and the output stream: printing, the double buffer (console and a file of the task folder)
// and collection of the output in a string.
OVR_EXPORT int prn(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int nl(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int flush(Handle<Interpreter>* interp, Handle<node>* args, int count);
// Ends the request with the printed term as its failure text.
OVR_EXPORT int prn_throw(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int set_dstream(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int unset_dstream(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int set_strstream(Handle<Interpreter>* interp, Handle<node>* args, int count);

// One term appended to a file of the task folder: printed, or written by the module's "put" procedure.
OVR_EXPORT int prn_file(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int put_file(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Programs that the engine folder's allow-list names, run without a shell; the end of a request.
OVR_EXPORT int ov_system(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int ov_spawn(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int ov_exit(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Time stamps and elapsed seconds.
OVR_EXPORT int prn_time(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int time_start(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int time_stop(Handle<Interpreter>* interp, Handle<node>* args, int count);

// A term computed by the outside library ovrbasis of the engine folder.
OVR_EXPORT int get_greb_proc(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Nodes, marks and names.
OVR_EXPORT int prn_node_num(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int prn_real_node_num(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int set(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int create_node(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int examine_mark(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int garb(Handle<Interpreter>* interp, Handle<node>* args, int count);
// Named apart from the C library's stat, which the library's own code must still reach.
OVR_EXPORT int stat_fun(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int vl_can(Handle<Interpreter>* interp, Handle<node>* term);
// Canonical functions that leave the term as it is.
OVR_EXPORT int delete_node(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int delete_tree(Handle<Interpreter>* interp, Handle<node>* term);

// Atoms joined and taken apart into one-character atoms.
OVR_EXPORT int get_join_atom_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int get_split_atom_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int get_rev_split_atom_can(Handle<Interpreter>* interp, Handle<node>* term);

}  // namespace ovr
