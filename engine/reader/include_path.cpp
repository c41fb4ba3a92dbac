#include "include_path.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace ovr {
namespace {

namespace fs = std::filesystem;

// Calls f with every non-empty entry of the ";"-separated list held by the environment variable.
template <class F>
void for_each_listed_folder(const char* variable, F f) {
    const char* list = std::getenv(variable);
    std::string_view rest = list != nullptr ? list : "";
    while (!rest.empty()) {
        std::size_t cut = rest.find(';');
        std::string_view folder = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        // An empty entry would otherwise name the root folder.
        if (!folder.empty() && !f(reader::native_path(folder))) return;
    }
}

// The absolute path with ".", ".." and links of its existing part resolved; empty when that fails.
fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::path() : r;
}

}  // namespace

std::string search_env(std::string_view file, const char* variable) {
    std::string found;
    for_each_listed_folder(variable, [&](const fs::path& folder) {
        fs::path candidate = folder / reader::native_path(file);
        std::error_code ec;
        if (fs::exists(candidate, ec)) found = candidate.string();
        return found.empty();
    });
    return found;
}

namespace reader {

fs::path native_path(std::string_view text) {
    std::string path(text);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

IncludePath::IncludePath(const fs::path& first_folder) {
    roots_.push_back(resolved(first_folder));
    for_each_listed_folder("INCLUDE", [this](const fs::path& folder) {
        roots_.push_back(resolved(folder));
        return true;
    });
}

fs::path IncludePath::locate(std::string_view name, bool searched, const fs::path& from) const {
    fs::path path = native_path(name);
    if (searched && path.is_relative()) {
        std::string found = search_env(name, "INCLUDE");
        if (!found.empty()) return found;
    }
    return path.is_absolute() ? path : from / path;
}

bool IncludePath::contains(const fs::path& file) const {
    fs::path target = resolved(file);
    return std::any_of(roots_.begin(), roots_.end(), [&](const fs::path& root) {
        fs::path inside = target.lexically_relative(root);
        return !inside.empty() && *inside.begin() != "..";
    });
}

}  // namespace reader
}  // namespace ovr
