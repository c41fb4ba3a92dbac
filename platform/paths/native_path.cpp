/*
 * Rewrites the separators of a data path first, so that the later steps only need to look for
 * slashes.
 */
#include <algorithm>

#include "paths.h"

namespace platform {

namespace {

// The suffix must be given in lower case, since only the text is folded. The strict size test
// keeps a name that is nothing but the suffix: "bin/.exe" stays as it is.
bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
    return text.size() > suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

}  // namespace

std::filesystem::path native_path(std::string_view data_path) {
    std::string path(data_path);
    std::replace(path.begin(), path.end(), '\\', '/');
    // A path of separators only gives npos here, so erase empties it.
    path.erase(0, path.find_first_not_of('/'));
    // Only the last component names a program or a library; folders keep their names.
    std::string_view last = std::string_view(path).substr(path.find_last_of('/') + 1);
    if (ends_with_ignoring_case(last, ".exe"))
        path.resize(path.size() - 4);
    else if (ends_with_ignoring_case(last, ".dll"))
        path.replace(path.size() - 4, 4, ".so");
    return path;
}

}  // namespace platform
