/*
 * Finds the file an INCLUDE names and tells whether it lies in a permitted folder. locate() only
 * builds a path; contains() is the separate check, which a caller must make before opening the
 * file. Both sides of that check go through resolved(), so "..", links and relative names are
 * compared by where they really lead.
 */
#include "include_path.h"

#include <algorithm>
#include <system_error>

namespace ovr::reader {
namespace {

namespace fs = std::filesystem;

// The absolute path with ".", ".." and links of its existing part resolved; empty when that fails.
fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::path() : r;
}

bool lies_in(const fs::path& target, const fs::path& root) {
    // Two failed resolutions are both empty and would give "." below, which counts as inside.
    if (root.empty()) return false;
    fs::path inside = target.lexically_relative(root);
    // Compares whole path parts: from root /a/b the target /a/bc gives "../bc" and is outside,
    // while the root itself gives "." and is inside.
    return !inside.empty() && *inside.begin() != "..";
}

}  // namespace

fs::path native_path(std::string_view text) {
    std::string path(text);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::vector<fs::path> resolved_folders(std::string_view list) {
    std::vector<fs::path> folders;
    while (!list.empty()) {
        std::size_t cut = list.find(';');
        std::string_view folder = list.substr(0, cut);
        // For "a;;b" the passes see "a", then an empty entry, then "b", where no ";" is left and
        // the list becomes empty.
        list = cut == std::string_view::npos ? std::string_view() : list.substr(cut + 1);
        if (folder.empty()) continue;
        if (fs::path r = resolved(native_path(folder)); !r.empty()) folders.push_back(std::move(r));
    }
    return folders;
}

std::string search_folders(std::string_view file, const std::vector<fs::path>& folders) {
    fs::path name = native_path(file);
    for (const fs::path& folder : folders) {
        fs::path candidate = folder / name;
        std::error_code ec;
        if (fs::exists(candidate, ec)) return candidate.string();
    }
    return {};
}

IncludePath::IncludePath(const fs::path& first_folder, const std::vector<fs::path>& listed)
    : first_root_(resolved(first_folder)), listed_(listed) {}

fs::path IncludePath::locate(std::string_view name, bool searched, const fs::path& from) const {
    fs::path path = native_path(name);
    if (searched && path.is_relative()) {
        std::string found = search_folders(name, listed_);
        if (!found.empty()) return found;
    }
    // A bracketed name not found along the list also ends here, taken from the including source's
    // folder.
    return path.is_absolute() ? path : from / path;
}

bool IncludePath::contains(const fs::path& file) const {
    fs::path target = resolved(file);
    return lies_in(target, first_root_) ||
           std::any_of(listed_.begin(), listed_.end(), [&](const fs::path& root) { return lies_in(target, root); });
}

}  // namespace ovr::reader
