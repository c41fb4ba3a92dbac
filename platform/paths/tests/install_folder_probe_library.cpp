// A library that tells the install folder it finds from its own file.
#include <cstring>

#include "paths.h"

// Copies the folder into the buffer; false when it does not fit.
extern "C" __attribute__((visibility("default"))) bool probe_install_folder(char* buffer, std::size_t size) {
    std::string folder =
        platform::install_folder_of_module(reinterpret_cast<const void*>(&probe_install_folder)).string();
    if (folder.size() >= size) return false;
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return true;
}
