// A stream buffer that copies engine output to the console and to a log file.
#pragma once

#include <fstream>
#include <streambuf>

#include "report.h"

namespace ovr {

// Every character goes to the console while `echo` is set, and always to the open file. Both are
// written a line at a time and at every flush, so the log survives a crash of the host up to its last
// line without a write per character.
class TeeStreamBuf : public std::streambuf {
public:
    // Opens the file for appending, creating it when missing.
    bool open(const char* path);
    bool is_open() const { return file_.is_open(); }
    void close() { file_.close(); }

    bool echo = true;

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    ConsoleStreamBuf console_;  // engine texts are code page 1251; the console is UTF-8
    std::ofstream file_;
};

}  // namespace ovr
