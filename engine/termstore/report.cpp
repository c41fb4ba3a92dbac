#include "report.h"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "codepage.h"
#include "term_store.h"

namespace ovr {

int report(TermStore& ts, int level, const char* format, ...) {
    static const char* const prefixes[] = {"\n Skein message: ", "\n Skein warning: ", "\n Skein error: ",
                                           "\n Skein fatal error: "};
    if (level >= kMessage && level <= kFatal) ts.out_stream() << prefixes[level] << std::flush;

    va_list args;
    va_start(args, format);
    int needed = std::vsnprintf(ts.message_buffer, sizeof ts.message_buffer, format, args);
    va_end(args);

    std::ostream& err = ts.err_stream();
    err << ts.message_buffer;
    if (needed >= static_cast<int>(sizeof ts.message_buffer)) err << "\n Message buffer overflow";
    err.flush();
    if (level == kFatal) throw fatal_error(ts.message_buffer);
    return 1;
}

ConsoleStreamBuf::int_type ConsoleStreamBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
}

namespace {

// The end of the ASCII run that starts at `from`: eight bytes at a time while none has its high bit set.
std::size_t ascii_run_end(const char* s, std::size_t from, std::size_t n) {
    std::size_t i = from;
    for (std::uint64_t word; i + 8 <= n; i += 8) {
        std::memcpy(&word, s + i, 8);
        if ((word & 0x8080808080808080u) != 0) break;
    }
    while (i < n && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

}  // namespace

std::streamsize ConsoleStreamBuf::xsputn(const char_type* s, std::streamsize n) {
    // ASCII runs are the same in both encodings and go in whole; other bytes are converted one by one.
    const auto size = static_cast<std::size_t>(n);
    for (std::size_t i = 0; i < size;) {
        std::size_t run = ascii_run_end(s, i, size);
        held_.append(s + i, run - i);
        if (run == size) break;
        held_ += cp1251_char_to_utf8(static_cast<unsigned char>(s[run]));
        i = run + 1;
    }
    if (std::memchr(s, '\n', static_cast<std::size_t>(n)) != nullptr) sync();
    return n;
}

int ConsoleStreamBuf::sync() {
    // The last line end, found by the C library's scan rather than a loop over characters.
    const void* end = memrchr(held_.data(), '\n', held_.size());
    if (end != nullptr) write_out(static_cast<std::size_t>(static_cast<const char*>(end) - held_.data()) + 1);
    return 0;
}

void ConsoleStreamBuf::flush_all() { write_out(held_.size()); }

void ConsoleStreamBuf::write_out(std::size_t n) {
    if (n == 0) return;
    // Whatever the process wrote to standard output through the C library goes first.
    if (fd_ == STDOUT_FILENO) std::fflush(stdout);
    std::size_t done = 0;
    while (done < n) {
        ssize_t written = ::write(fd_, held_.data() + done, n - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;  // a closed console loses the text; the engine goes on
        done += static_cast<std::size_t>(written);
    }
    held_.erase(0, n);
}

}  // namespace ovr
