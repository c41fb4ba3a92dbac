// Replacing a file so that a crash leaves either the old or the new content, never a part.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::xml {

// Writes the bytes to a new file beside the target, syncs it and renames it over the target; a target that
// exists keeps its permissions. False with *error saying why, the target untouched.
bool write_file_atomically(const std::filesystem::path& file, std::string_view bytes, std::string* error);

}  // namespace platform::xml
