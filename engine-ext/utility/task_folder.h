// Files that rule modules name lie in the folder of the current task, which the engine keeps in the
// environment variable OVR_MAIN. Names are joined to that folder explicitly; the process's working folder
// is never changed, so requests of other engines in the process are not disturbed.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "term_store.h"

namespace ovr {

// The task folder as an absolute path; nothing (after a report at `level` naming `who`) when OVR_MAIN is
// unset or empty.
std::optional<std::filesystem::path> task_folder(TermStore& ts, int level, const char* who);

// The file a relative name designates inside the task folder; nothing (after a report) when the name is
// empty, absolute, climbs with "..", or leads out of the folder through a link.
std::optional<std::filesystem::path> task_file(TermStore& ts, int level, const char* who,
                                               std::string_view file);

}  // namespace ovr
