// The engine console `ovr`: starts the engine on a rule source or a compiled module, writes compiled
// modules, and answers requests given after "--" on its command line or typed one per line.
#pragma once

namespace ovr::console {

// The program: its exit code is 0 when every request was answered, 1 when the start, a request or the
// module writing failed or the command line was wrong, and 2 after a fatal report.
int run(int argc, char** argv);

}  // namespace ovr::console
