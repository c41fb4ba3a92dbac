/*
 * Tells where the hive files lie: the machine and classes hives under the install folder, the
 * user's hive under the configuration folder taken from the environment.
 */
#include <cstdlib>

#include "registry.h"

namespace platform {

namespace {

std::filesystem::path registry_folder(const std::filesystem::path& install_folder) {
    return install_folder / "kernel" / "registry";
}

}  // namespace

std::filesystem::path machine_hive_file(const std::filesystem::path& install_folder) {
    return registry_folder(install_folder) / "machine.hive";
}

std::filesystem::path classes_hive_file(const std::filesystem::path& install_folder) {
    return registry_folder(install_folder) / "classes.hive";
}

std::filesystem::path user_hive_file() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is passed over in favour of HOME.
    if (config != nullptr && std::filesystem::path(config).is_absolute())
        return std::filesystem::path(config) / "tarvelon" / "user.hive";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".config" / "tarvelon" / "user.hive";
    // With neither variable usable the path is empty, which callers must expect.
    return {};
}

}  // namespace platform
