// Files that rule modules name lie in the folder of the current task, which each machine keeps for itself
// (the Interpreter's `task_folder`). Names are joined to that folder explicitly; neither the process's
// working folder nor its environment is used, so machines of one process never disturb each other.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "interpreter.h"

namespace ovr {

// The machine's task folder as an absolute path; nothing (after a report at `level` naming `who`) when the
// machine has none.
std::optional<std::filesystem::path> task_folder(Interpreter& in, int level, const char* who);

// The file a relative name designates inside the task folder; nothing (after a report) when the name is
// empty, absolute, climbs with "..", or leads out of the folder through a link.
std::optional<std::filesystem::path> task_file(Interpreter& in, int level, const char* who,
                                               std::string_view file);

}  // namespace ovr
