/*
 * Fills a temporary file completely before a rename puts it in the target's place, so a failure on
 * the way leaves the target as it was. Each step runs only if those before it succeeded, and a
 * failed write or rename ends in one exit that removes the temporary file and reports the reason.
 */
#include "atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::xml {

bool write_file_atomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    std::string temporary = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        if (error != nullptr)
            *error = "cannot create a temporary file beside \"" + file.string() + "\": " + ::strerror(errno);
        return false;
    }
    struct stat existing;
    // mkstemp creates files that only their owner can use, so the mode is set explicitly: the
    // target's own, or 0644 for a new file.
    const mode_t mode = ::stat(file.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
    bool written = ::fchmod(fd, mode) == 0;
    for (std::size_t done = 0; written && done < bytes.size();) {
        // write may take only part of the bytes, so the loop goes on from where it stopped; an
        // interrupted call is repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    written = written && ::fsync(fd) == 0;
    // Kept now because close may change errno.
    const int saved = errno;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string reason = ::strerror(written ? errno : saved);
        ::unlink(temporary.c_str());
        if (error != nullptr) *error = "cannot write \"" + file.string() + "\": " + reason;
        return false;
    }
    return true;
}

}  // namespace platform::xml
