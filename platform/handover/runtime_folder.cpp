#include "runtime_folder.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace platform {

RuntimeFolder handover_runtime_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && std::filesystem::path(runtime).is_absolute())
        return private_folder(std::filesystem::path(runtime) / "tarvelon");
    // Not the temporary folder of $TMPDIR: every program of the user must find the same folder.
    return private_folder("/tmp/tarvelon-" + std::to_string(::geteuid()));
}

RuntimeFolder private_folder(const std::filesystem::path& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return {{}, "cannot make " + path.string() + ": " + std::strerror(errno)};
    // lstat: a link planted under the name by someone else must not lead us into their folder.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return {{}, "cannot read " + path.string() + ": " + std::strerror(errno)};
    if (!S_ISDIR(status.st_mode)) return {{}, path.string() + " is not a folder"};
    if (status.st_uid != ::geteuid()) return {{}, path.string() + " belongs to another user"};
    if ((status.st_mode & 0077) != 0) return {{}, path.string() + " may be entered by other users"};
    return {path, {}};
}

std::filesystem::path handover_socket_file(const std::filesystem::path& runtime_folder,
                                           std::string_view endpoint) {
    return runtime_folder / (std::string(endpoint) + ".socket");
}

}  // namespace platform
