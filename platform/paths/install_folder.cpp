#include <dlfcn.h>

#include "paths.h"

namespace platform {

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
    std::filesystem::path module = info.dli_fname;
    return module.has_parent_path() ? install_folder_of(module) : install_folder_of_program();
}

std::filesystem::path install_folder_of_program() {
    std::error_code failure;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::filesystem::path() : install_folder_of(program);
}

}  // namespace platform
