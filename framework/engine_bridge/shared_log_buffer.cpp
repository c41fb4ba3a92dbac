/*
 * Collects stream output in memory and appends it to a log file in blocks. Characters pass from
 * the small put area through drain() into pending_, and commit() writes pending_ out under a file
 * lock. Draining before anything is added directly to pending_ keeps the output in order.
 */
#include "shared_log_buffer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bridge {

SharedLogBuffer::SharedLogBuffer(const std::filesystem::path& file) {
    setp(area_, area_ + sizeof area_);
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) error_ = "cannot open " + file.string() + ": " + std::strerror(errno);
}

SharedLogBuffer::~SharedLogBuffer() {
    commit();
    if (fd_ >= 0) ::close(fd_);
}

void SharedLogBuffer::drain() {
    pending_.append(pbase(), pptr());
    setp(area_, area_ + sizeof area_);
}

std::string_view SharedLogBuffer::pending() {
    drain();
    return pending_;
}

void SharedLogBuffer::commit() {
    drain();
    // Without an open file the text is still cleared below, so pending_ does not grow.
    if (fd_ >= 0 && !pending_.empty()) {
        // O_APPEND puts every write at the end; the lock keeps the writes of one block together when the
        // system splits it.
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
        const char* at = pending_.data();
        std::size_t left = pending_.size();
        while (left > 0) {
            ssize_t written = ::write(fd_, at, left);
            if (written < 0 && errno == EINTR) continue;
            // Any other write failure gives up on the rest of the block, which is lost.
            if (written <= 0) break;
            at += written;
            left -= static_cast<std::size_t>(written);
        }
        ::flock(fd_, LOCK_UN);
    }
    pending_.clear();
}

SharedLogBuffer::int_type SharedLogBuffer::overflow(int_type ch) {
    drain();
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    pending_.push_back(traits_type::to_char_type(ch));
    return ch;
}

std::streamsize SharedLogBuffer::xsputn(const char* text, std::streamsize count) {
    drain();
    pending_.append(text, static_cast<std::size_t>(count));
    return count;
}

int SharedLogBuffer::sync() {
    drain();
    // A flush alone writes only once enough has gathered; smaller amounts wait for commit().
    if (pending_.size() >= kEarlyCommit) commit();
    return 0;
}

}  // namespace bridge
