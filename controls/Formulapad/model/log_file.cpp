/*
 * Appends lines to a text file by remembering its path and reopening it for each line, so no
 * handle stays open between calls. Open has to succeed first; it stores the path and may empty the
 * file and write a banner. Write formats its arguments and passes the text to WriteLine, which
 * opens, writes, flushes and closes.
 */
#include "log_file.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <system_error>

namespace formulapad {
namespace {

const std::string kRule(78, '*');

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// "Thu Dec 17 12:07:16 2026\n", the C library's fixed form, in local time.
std::string LocalTimeLine() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &local);
    return text;
}

}  // namespace

CLogFile::CLogFile(const std::filesystem::path& file, const std::string& label) {
    Open(file, label, true, true);
}

bool CLogFile::Open(const std::filesystem::path& file, const std::string& label, bool enabled,
                    bool truncate) {
    if (open_ || file.empty()) return false;
    enabled_ = enabled;
    open_ = true;
    file_ = file;
    // The temporary closes the file at once, since mode "w" has already emptied it; after a failed
    // open there is nothing to close, and the function still answers true.
    if (truncate) File(std::fopen(file_.c_str(), "w"));
    if (!label.empty()) {
        // WriteLine tests the flag, so it is raised for the banner and then put back.
        bool was_enabled = enabled_;
        enabled_ = true;
        WriteLine(kRule);
        WriteLine("Log started: " + LocalTimeLine() + label);
        WriteLine(kRule);
        enabled_ = was_enabled;
    }
    return true;
}

bool CLogFile::Write(const char* format, ...) {
    if (!enabled_ || !open_) return false;
    va_list arguments;
    va_start(arguments, format);
    va_list measure;
    va_copy(measure, arguments);
    // Formatting uses up an argument list, so the length is measured on a copy; a negative length,
    // a formatting error, logs an empty line.
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return WriteLine(text);
}

bool CLogFile::WriteLine(const std::string& text) {
    if (!enabled_ || !open_) return false;
    File file(std::fopen(file_.c_str(), "a"));
    if (file) {
        std::string line = text + "\n";
        std::fwrite(line.data(), 1, line.size(), file.get());
        std::fflush(file.get());
    }
    return true;
}

void CLogFile::Close() {
    if (!open_) return;
    file_.clear();
    open_ = false;
}

std::filesystem::path CLogFile::DebugLogPath() {
    std::filesystem::path folder;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (cache != nullptr && std::filesystem::path(cache).is_absolute()) {
        folder = std::filesystem::path(cache) / "tarvelon";
    } else if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        folder = std::filesystem::path(home) / ".cache" / "tarvelon";
    } else {
        return {};
    }
    // With an error_code the call reports failure instead of throwing, and an existing folder is
    // no error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return {};
    return folder / "TestLog.txt";
}

}  // namespace formulapad
