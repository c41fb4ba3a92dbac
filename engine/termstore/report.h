// The engine's one message channel, and the console's text conversion.
#pragma once

#include <stdexcept>
#include <streambuf>

namespace ovr {

class TermStore;

enum ReportLevel { kMessage = 0, kWarning = 1, kError = 2, kFatal = 3 };

// Raised by a fatal report. A hosted engine turns it into a false result; only the console program ends.
class fatal_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the level's prefix to the store's output stream and the formatted message (at most 255
// characters, then "\n Message buffer overflow") to its error stream. Yields 1; a fatal report throws.
int report(TermStore& ts, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Unbuffered stream buffer that converts each engine character for the console and writes it at once.
class ConsoleStreamBuf : public std::streambuf {
protected:
    int_type overflow(int_type c) override;
};

}  // namespace ovr
