#include <dlfcn.h>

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
    if (config != nullptr && std::filesystem::path(config).is_absolute())
        return std::filesystem::path(config) / "tarvelon" / "user.hive";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".config" / "tarvelon" / "user.hive";
    return {};
}

std::filesystem::path install_folder_of(const std::filesystem::path& file) {
    std::error_code failure;
    std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(file, failure), failure);
    if (failure) return {};
    while (folder.has_relative_path()) {
        folder = folder.parent_path();
        if (std::filesystem::is_directory(folder / "kernel" / "bin", failure)) return folder;
    }
    return {};
}

std::filesystem::path install_folder_of_module(const void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
    // The main program's name may be as it was started rather than a path; its link in /proc is exact.
    std::error_code failure;
    std::filesystem::path module = info.dli_fname;
    if (!module.has_parent_path()) module = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::filesystem::path() : install_folder_of(module);
}

}  // namespace platform
