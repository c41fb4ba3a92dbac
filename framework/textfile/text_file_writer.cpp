/*
 * Writes text in a chosen encoding so that the target gets its new content in one step. The
 * constructor opens a working file beside the target and buffers the encoding's mark; Write
 * converts or checks its text and passes the bytes through the same buffer. Close flushes, syncs
 * and renames the working file over the target. Refused text or a failed write, sync or rename
 * deletes the working file and throws, leaving the target alone.
 */
#include "text_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

#include "text_encoding.h"

namespace framework {

CTextFileBase::~CTextFileBase() { CloseHandle(); }

void CTextFileBase::CloseHandle() {
    if (handle_ >= 0) ::close(handle_);
    // Makes a second call harmless: the number may by then belong to another open file.
    handle_ = -1;
}

namespace {

// A new file beside the target with a name of its own, created as an ordinary file would be (the umask
// applies); -1 with errno set when it cannot be.
int create_working_file(const std::filesystem::path& target, std::filesystem::path& working_file) {
    // The process id separates processes and the atomic counter separates threads, as in
    // "lesson.xml.tmp1234-0".
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        working_file =
            target.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int handle = ::open(working_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; other errors return at once with errno
        // intact.
        if (handle >= 0 || errno != EEXIST) return handle;
    }
    return -1;
}

}  // namespace

CTextFileWriter::CTextFileWriter(const std::filesystem::path& file, TextFileEncoding encoding)
    : CTextFileBase(encoding), target_(file) {
    // Must come before the marks are indexed by the encoding, and before a file is created.
    if (encoding < kTextFileBytes || encoding > kTextFileUtf8)
        throw CTextFileException(EINVAL, "unknown text file encoding " + std::to_string(encoding));
    handle_ = create_working_file(file, working_file_);
    if (handle_ < 0)
        throw CTextFileException(errno, "cannot create " + file.string() + ": " + std::strerror(errno));
    static constexpr std::string_view kMarks[] = {"", "\xFE\xFF", "\xFF\xFE", "\xEF\xBB\xBF"};
    // Buffered before the first Write, so a file with no text still gets its mark.
    put(kMarks[encoding]);
}

CTextFileWriter::~CTextFileWriter() {
    try {
        Close();
    } catch (const CTextFileException&) {
        // The working file is gone and the target stays as it was; a destructor has nobody to tell.
    }
}

void CTextFileWriter::Write(std::string_view text) {
    std::string error;
    switch (encoding_) {
        case kTextFileBytes:
            put(text);
            return;
        case kTextFileUtf8:
            // The converted text is thrown away; the conversion serves only to check the UTF-8,
            // which is then written unchanged.
            if (!platform::utf8_to_utf16(text, platform::ByteOrder::big_endian, &error)) refuse(error);
            put(text);
            return;
        default: {
            auto order = encoding_ == kTextFileUtf16BigEndian ? platform::ByteOrder::big_endian
                                                              : platform::ByteOrder::little_endian;
            std::optional<std::string> units = platform::utf8_to_utf16(text, order, &error);
            // refuse throws in every case, so the value below exists.
            if (!units) refuse(error);
            put(*units);
        }
    }
}

void CTextFileWriter::refuse(const std::string& error) {
    // Without the refused text the file would be wrong: nothing of it may take the target's name.
    abandon();
    throw CTextFileException(EILSEQ, "the text for " + target_.string() + " is no UTF-8: " + error);
}

void CTextFileWriter::Close() {
    if (!IsOpen()) return;
    flush();
    // Syncing before the rename keeps the target's name from reaching content that is not yet on
    // disk.
    if (::fsync(handle_) != 0) fail(errno, "cannot write " + working_file_.string());
    if (::rename(working_file_.c_str(), target_.c_str()) != 0)
        fail(errno, "cannot name the file " + target_.string());
    CloseHandle();
}

void CTextFileWriter::put(std::string_view bytes) {
    while (!bytes.empty()) {
        // A full buffer waits for the next byte or Close: after 1023 bytes, "bc" fills it with b,
        // writes 1024 and leaves c.
        if (last_ + 1 == static_cast<int>(kBufferSize)) flush();
        std::size_t room = kBufferSize - static_cast<std::size_t>(last_ + 1);
        std::size_t taken = std::min(room, bytes.size());
        std::memcpy(buffer_ + last_ + 1, bytes.data(), taken);
        last_ += static_cast<int>(taken);
        bytes.remove_prefix(taken);
    }
}

void CTextFileWriter::flush() {
    if (!IsOpen()) throw CTextFileException(EBADF, "the file " + target_.string() + " is closed");
    std::size_t size = static_cast<std::size_t>(last_ + 1);
    for (std::size_t written = 0; written < size;) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t count = ::write(handle_, buffer_ + written, size - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) fail(errno, "cannot write " + working_file_.string());
        written += static_cast<std::size_t>(count);
    }
    last_ = -1;
}

void CTextFileWriter::abandon() {
    // After a successful Close the working name is gone, so there is nothing to delete.
    if (IsOpen()) ::unlink(working_file_.c_str());
    CloseHandle();
    last_ = -1;
}

// Takes the code as an argument because the calls in abandon may change errno.
void CTextFileWriter::fail(int error_code, const std::string& message) {
    abandon();
    throw CTextFileException(error_code, message + ": " + std::strerror(error_code));
}

}  // namespace framework
