/*
 * Makes a uniquely named file, keeps its descriptor open for writing and deletes the name when the
 * owning object ends. Creation either sets both the path and the descriptor or leaves both unset
 * with an error text. Writing goes through the descriptor, not the path. Moves hand the two over
 * together, so that one object closes and deletes the file.
 */
#include "temp_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace platform {

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {
    // A moved-from path has no guaranteed value; left filled, it would make the destructor of
    // other delete the file now owned here.
    other.path_.clear();
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    // Swapping leaves this object's previous file with other, which removes it when it is
    // destroyed, not at the assignment.
    std::swap(path_, other.path_);
    std::swap(fd_, other.fd_);
    std::swap(error_, other.error_);
    return *this;
}

TempFile::~TempFile() { remove(); }

void TempFile::remove() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove(path_, ignored);
    path_.clear();
}

TempFile TempFile::create(std::string_view prefix, std::string_view suffix,
                          const std::filesystem::path& chosen_folder) {
    TempFile file;
    std::error_code failure;
    std::filesystem::path folder = chosen_folder;
    if (folder.empty()) folder = std::filesystem::temp_directory_path(failure);
    if (failure) folder = "/tmp";
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        file.error_ = "cannot make the folder " + folder.string() + ": " + failure.message();
        return file;
    }
    // mkostemps needs the six X directly before the suffix and overwrites them in pattern, which
    // then holds the real name for path_.
    std::string pattern = (folder / (std::string(prefix) + "XXXXXX" + std::string(suffix))).string();
    // mkstemps opens the file exclusively with mode 0600 and never follows a link planted under the name.
    int fd = ::mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) {
        file.error_ = "cannot make a file in " + folder.string() + ": " + std::strerror(errno);
        return file;
    }
    file.fd_ = fd;
    file.path_ = pattern;
    return file;
}

bool TempFile::write(std::string_view text) {
    if (fd_ < 0) {
        error_ = "no file to write";
        return false;
    }
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
        error_ = "cannot empty " + path_.string() + ": " + std::strerror(errno);
        return false;
    }
    // One call may take only part of the text, so the loop drops what was written and goes on; an
    // interrupted call is repeated. An empty text leaves the file empty and succeeds.
    while (!text.empty()) {
        ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error_ = "cannot write " + path_.string() + ": " + std::strerror(errno);
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace platform
