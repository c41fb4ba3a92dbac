// The engine's one message channel, and the console's text conversion.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace ovr {

class TermStore;

enum ReportLevel { kMessage = 0, kWarning = 1, kError = 2, kFatal = 3 };

// Ends a request that cannot run; the host hands out no answer and writes the text to its log.
class request_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by a fatal report. A hosted engine turns it into a false result; only the console program ends.
class fatal_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the level's prefix to the store's output stream and the formatted message (at most 255
// characters, then "\n Message buffer overflow") to its error stream. Yields 1; a fatal report throws.
int report(TermStore& ts, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The console's stream buffer: converts each engine character for the console and writes whole lines,
// one write each, to its file descriptor (standard output unless a test gives another). A flush writes
// only the complete lines too, since hosts flush after every piece they log; the unfinished line waits
// for its end, for flush_all (a read of the console calls it, so prompts show), or for the buffer's end.
class ConsoleStreamBuf : public std::streambuf {
public:
    explicit ConsoleStreamBuf(int fd = 1) : fd_(fd) {}
    ~ConsoleStreamBuf() override { flush_all(); }

    // Writes everything held, the unfinished line too.
    void flush_all();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char_type* s, std::streamsize n) override;
    int sync() override;

private:
    // Writes the first n characters held and drops them.
    void write_out(std::size_t n);

    int fd_;
    std::string held_;  // converted text not yet written
};

}  // namespace ovr
