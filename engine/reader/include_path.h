// Where INCLUDE sentences may reach, and the lookup of a file along a folder list in the environment.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ovr {

// The first existing file among the ";"-separated folders of the environment variable, or "" when the
// variable is unset or no folder holds it. The current folder is not tried; backslashes count as "/".
std::string search_env(std::string_view file, const char* variable);

namespace reader {

// Rule sources written on Windows name files with backslashes.
std::filesystem::path native_path(std::string_view text);

// The folders an INCLUDE may reach while one source is read: those of the INCLUDE variable and the folder
// of the source the read began with. A file reached through "..", an absolute path or a link must still
// lie inside one of them.
class IncludePath {
  public:
    explicit IncludePath(const std::filesystem::path& first_folder);

    // The file an INCLUDE names: a name in angle brackets is looked up along INCLUDE first; otherwise a
    // relative name is taken from the folder of the including source.
    std::filesystem::path locate(std::string_view name, bool searched,
                                 const std::filesystem::path& from) const;
    bool contains(const std::filesystem::path& file) const;

  private:
    std::vector<std::filesystem::path> roots_;
};

}  // namespace reader
}  // namespace ovr
