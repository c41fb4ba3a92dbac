#include "task_folder.h"

#include "include_path.h"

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
    // Once normalised, a name that climbs out begins with "..".
    bool plain = relative.is_relative() && !relative.empty() && relative != "." && *relative.begin() != "..";
    // Links of the existing part are resolved, so that none leads out of the folder either.
    std::error_code ec;
    fs::path root = fs::weakly_canonical(*folder, ec);
    fs::path target = plain && !ec ? fs::weakly_canonical(root / relative, ec) : fs::path();
    fs::path inside = target.lexically_relative(root);
    if (!plain || ec || inside.empty() || inside == "." || *inside.begin() == "..") {
        report(in, level, "%s:: %.*s is not a file of the task folder", who, static_cast<int>(file.size()),
               file.data());
        return std::nullopt;
    }
    return target;
}

}  // namespace ovr
