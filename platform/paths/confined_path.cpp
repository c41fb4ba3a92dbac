#include <algorithm>
#include <vector>

#include "paths.h"
#include "utf8_names.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// The absolute path with "." and ".." gone and every symbolic link followed, component by component as the
// system would when opening it; a link counts wherever it lies, even when its target does not exist yet
// (writing through a dangling link creates its target). Components that do not exist are kept as written;
// ".." after one of them takes it away again.
fs::path resolve(const fs::path& path, std::error_code& failure) {
    std::vector<fs::path> pending(path.begin(), path.end());  // in reverse: the next component last
    std::reverse(pending.begin(), pending.end());
    fs::path resolved = "/";
    for (int links = 0; !pending.empty();) {
        fs::path component = std::move(pending.back());
        pending.pop_back();
        if (component.empty() || component == "." || component == "/") continue;
        if (component == "..") {
            resolved = resolved.parent_path();
            continue;
        }
        fs::path next = resolved / component;
        fs::file_status status = fs::symlink_status(next, failure);
        if (failure && status.type() != fs::file_type::not_found) return {};
        failure.clear();
        if (!fs::is_symlink(status)) {
            resolved = std::move(next);
            continue;
        }
        if (++links > 40) {
            failure = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return {};
        }
        fs::path target = fs::read_symlink(next, failure);
        if (failure) return {};
        if (target.is_absolute()) resolved = "/";
        for (auto it = target.end(); it != target.begin();) pending.push_back(*--it);
    }
    return resolved;
}

bool inside(const fs::path& path, const fs::path& folder) {
    auto [in_folder, in_path] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    // A trailing separator of the folder leaves one empty last component.
    return in_folder == folder.end() || (std::next(in_folder) == folder.end() && in_folder->empty());
}

bool names_drive(std::string_view path) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return path.size() >= 2 && letter(path[0]) && path[1] == ':';
}

ConfinedPath refused(std::string_view path, const std::string& why) {
    return {{}, "refused path '" + std::string(path) + "': " + why};
}

// The entry of the folder whose name folds to the same text as the name; the smallest such name when
// several do, so that the choice does not depend on the order of the folder.
fs::path entry_ignoring_case(const fs::path& folder, const fs::path& name) {
    std::string wanted = fold_name(name.string());
    std::error_code failure;
    fs::path found;
    for (fs::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
        fs::path candidate = it->path().filename();
        if (fold_name(candidate.string()) == wanted && (found.empty() || candidate < found))
            found = candidate;
    }
    return found;
}

}  // namespace

ConfinedPath confine(const fs::path& folder, std::string_view path) {
    if (path.empty()) return refused(path, "empty");
    if (names_drive(path)) return refused(path, "names a drive");
    std::string native(path);
    std::replace(native.begin(), native.end(), '\\', '/');

    std::error_code failure;
    fs::path base = resolve(fs::absolute(folder, failure), failure);
    if (failure) return refused(path, "the folder " + folder.string() + " cannot be resolved");
    fs::path candidate = fs::path(native).is_absolute() ? fs::path(native) : base / native;
    fs::path resolved = resolve(candidate, failure);
    if (failure) return refused(path, failure.message());
    if (!inside(resolved, base)) return refused(path, "outside " + base.string());
    return {resolved, {}};
}

ConfinedPath find_data_file(const fs::path& folder, std::string_view path) {
    ConfinedPath confined = confine(folder, path);
    std::error_code failure;
    if (!confined.ok() || fs::exists(confined.path, failure)) return confined;

    fs::path base = resolve(fs::absolute(folder, failure), failure);
    fs::path found = base;
    for (const fs::path& component : confined.path.lexically_relative(base)) {
        if (fs::exists(found / component, failure)) {
            found /= component;
            continue;
        }
        fs::path match = entry_ignoring_case(found, component);
        if (match.empty()) return confined;
        found /= match;
    }
    // A matched component may be a link that leads out.
    return confine(folder, found.string());
}

}  // namespace platform
