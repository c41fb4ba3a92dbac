// Where INCLUDE sentences may reach, and the lookup of a file along a machine's include folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ovr::reader {

// Rule sources written on Windows name files with backslashes.
std::filesystem::path native_path(std::string_view text);

// The folders of a ";"-separated list, as the variable INCLUDE holds them: each made absolute, with ".",
// ".." and the links of its existing part resolved. Empty entries (which would name the root) are skipped.
std::vector<std::filesystem::path> resolved_folders(std::string_view list);

// The first existing file among the folders joined with the name, or "" when none holds it; backslashes
// count as "/".
std::string search_folders(std::string_view file, const std::vector<std::filesystem::path>& folders);

// The folders an INCLUDE may reach while one source is read: the machine's include folders and the folder
// of the source the read began with. A file reached through "..", an absolute path or a link must still
// lie inside one of them.
class IncludePath {
  public:
    // `listed` are resolved already (resolved_folders) and outlive this object.
    IncludePath(const std::filesystem::path& first_folder, const std::vector<std::filesystem::path>& listed);

    // The file an INCLUDE names: a name in angle brackets is looked up along the listed folders first;
    // otherwise a relative name is taken from the folder of the including source.
    std::filesystem::path locate(std::string_view name, bool searched,
                                 const std::filesystem::path& from) const;
    bool contains(const std::filesystem::path& file) const;

  private:
    std::filesystem::path first_root_;  // the first folder resolved; empty when that failed
    const std::vector<std::filesystem::path>& listed_;
};

}  // namespace ovr::reader
