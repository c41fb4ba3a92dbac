#include "task_folder.h"

#include "include_path.h"
#include "paths.h"

namespace ovr {

namespace fs = std::filesystem;

std::optional<fs::path> task_folder(Interpreter& in, int level, const char* who) {
    std::error_code ec;
    fs::path absolute = in.task_folder.empty() ? fs::path() : fs::absolute(in.task_folder, ec);
    if (absolute.empty() || ec) {
        report(in, level, "%s:: the task folder (OVR_MAIN) is not set", who);
        return std::nullopt;
    }
    return absolute;
}

std::optional<fs::path> task_file(Interpreter& in, int level, const char* who, std::string_view file) {
    std::optional<fs::path> folder = task_folder(in, level, who);
    if (!folder) return std::nullopt;
    fs::path relative = reader::native_path(file).lexically_normal();
    // Only names below the folder: no absolute path, and not the folder itself. Every link is followed, one
    // whose target does not exist yet included, so none leads out of the folder either.
    bool plain = relative.is_relative() && !relative.empty() && relative != ".";
    platform::ConfinedPath confined =
        plain ? platform::confine(*folder, relative.string()) : platform::ConfinedPath{{}, "not a name"};
    std::error_code ec;
    if (!confined.ok() || confined.path == fs::weakly_canonical(*folder, ec)) {
        report(in, level, "%s:: %.*s is not a file of the task folder", who, static_cast<int>(file.size()),
               file.data());
        return std::nullopt;
    }
    return confined.path;
}

}  // namespace ovr
