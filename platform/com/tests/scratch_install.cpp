/*
 * Builds a folder for one test run, fills it with library copies, has the external tool register
 * them, and deletes the whole tree in the destructor.
 */
#include "scratch_install.h"

#include <unistd.h>

#include <cstdlib>

#include "registry.h"

ScratchInstall::ScratchInstall(const std::filesystem::path& parent, const std::string& name)
    : folder_(parent / (name + "-" + std::to_string(::getpid()))) {
    // Process ids are reused, so a folder left by an earlier run may bear the same name.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(bin());
}

ScratchInstall::~ScratchInstall() {
    // The overload with an error code reports failure without throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path ScratchInstall::classes_hive() const { return platform::classes_hive_file(folder_); }

std::filesystem::path ScratchInstall::add_library(const std::filesystem::path& library,
                                                  const std::string& file_name) {
    std::filesystem::path copy = bin() / file_name;
    std::filesystem::copy_file(library, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

bool ScratchInstall::hivetool(const std::filesystem::path& tool, const std::string& command,
                              const std::filesystem::path& library) const {
    std::string line = "'" + tool.string() + "' --install '" + folder_.string() + "' " + command + " '" +
                       library.string() + "'";
    // Zero means that the shell ran and the tool exited with 0; anything else counts as failure.
    return std::system(line.c_str()) == 0;
}
