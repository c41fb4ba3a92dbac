// The folder where the programs of one user on one computer meet: hand-over sockets and lock files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

struct RuntimeFolder {
    std::filesystem::path path;
    std::string error;  // why there is no folder; empty when there is one

    bool ok() const { return error.empty(); }
};

// "$XDG_RUNTIME_DIR/tarvelon", or "/tmp/tarvelon-<uid>" when XDG_RUNTIME_DIR is unset or not absolute;
// made when missing, and only used when it is a real folder (not a link) that belongs to this user and that
// nobody else may enter (mode 0700).
RuntimeFolder handover_runtime_folder();

// Makes the folder with mode 0700 when it is missing, then checks it as above.
RuntimeFolder private_folder(const std::filesystem::path& path);

// The socket file of an endpoint in the runtime folder.
std::filesystem::path handover_socket_file(const std::filesystem::path& runtime_folder,
                                           std::string_view endpoint);

}  // namespace platform
