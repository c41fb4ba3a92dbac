#include "task_folder.h"

#include <cstdlib>

#include "include_path.h"

namespace ovr {

namespace fs = std::filesystem;

std::optional<fs::path> task_folder(TermStore& ts, int level, const char* who) {
    const char* folder = std::getenv("OVR_MAIN");
    std::error_code ec;
    fs::path absolute = folder != nullptr && *folder != '\0' ? fs::absolute(folder, ec) : fs::path();
    if (absolute.empty() || ec) {
        report(ts, level, "%s:: the task folder (OVR_MAIN) is not set", who);
        return std::nullopt;
    }
    return absolute;
}

std::optional<fs::path> task_file(TermStore& ts, int level, const char* who, std::string_view file) {
    std::optional<fs::path> folder = task_folder(ts, level, who);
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
        report(ts, level, "%s:: %.*s is not a file of the task folder", who, static_cast<int>(file.size()),
               file.data());
        return std::nullopt;
    }
    return target;
}

}  // namespace ovr
