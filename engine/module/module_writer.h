// Writes the state of an Interpreter as a compiled rule module, the form ModuleLoader reads: what the
// console program makes of a rule source, so that hosts start from it without reading source text.
#pragma once

#include <filesystem>

#include "interpreter.h"

namespace ovr {

// Writes every mark, atom and name of the Interpreter's tables, the terms the names hold and the two
// extension tables, through a temporary file that is renamed over `file`. Not written: the canonical
// slots of marks, which binding fills on use and the module's task sets, and running state that the
// Interpreter keeps in fields (the statement stacks, the values of out and in), which a loading engine
// has of its own. Throws std::runtime_error, naming the file, when it cannot write or meets a term that a
// module cannot hold (nested deeper than ModuleLoader::kMaxNesting, a leaf without its value, a mark
// without a name).
void write_module(Interpreter& in, const std::filesystem::path& file);

}  // namespace ovr
