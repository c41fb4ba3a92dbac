/*
 * Writes one text file through a single C stream: the constructor opens it and puts the header,
 * Append adds texts under the mutex, and the destructor puts the closing header and the run time.
 * A null file_ marks a log that could not be opened, and both Append and the destructor return
 * early on it. put and write_header take no lock themselves, so threads sharing a log must go
 * through Append.
 */
#include "net_log.h"

#include <ctime>
#include <iostream>

namespace framework {

// start_ is read from the member clock_, since the parameter has been moved from by then. This
// relies on the header declaring clock_ before start_.
CNetLog::CNetLog(std::filesystem::path file, Clock clock)
    : file_name_(std::move(file)), clock_(std::move(clock)), start_(clock_()) {
    file_ = std::fopen(file_name_.c_str(), "wb");
    if (file_ == nullptr) {
        std::cout << "ERROR: Log file " << file_name_.string() << " could not be opened for write access."
                  << std::endl;
        level_ = QUIET_MODE;
        return;
    }
    write_header(false);
}

CNetLog::~CNetLog() {
    if (file_ == nullptr) return;
    if (level_ < QUIET_MODE) {
        put("\r\n");
        write_header(true);
    }
    std::fclose(file_);
}

void CNetLog::write_header(bool with_execution_time) {
    if (level_ >= QUIET_MODE) return;
    std::time_t now = std::chrono::system_clock::to_time_t(clock_());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char line[512];
    std::snprintf(line, sizeof line, "DATE: %02d/%02d/%02d - %02d:%02d:%02d%30s\r\n\r\n", utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_year % 100, utc.tm_hour, utc.tm_min, utc.tm_sec, file_name_.c_str());
    put(line);
    if (with_execution_time) {
        auto seconds = std::chrono::duration_cast<std::chrono::seconds>(clock_() - start_).count();
        std::snprintf(line, sizeof line, "Execution time: %d minutes %d seconds\r\n",
                      static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
        put(line);
    }
}

void CNetLog::Append(std::string_view text) {
    if (file_ == nullptr) return;
    std::lock_guard lock(mutex_);
    put(text);
}

void CNetLog::put(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file_);
    // Flushed at once, so that what the log holds is there when the program ends abruptly.
    std::fflush(file_);
}

CNetLog& CNetLog::Process() {
    static CNetLog log("netlog.log");
    return log;
}

void CNetLog::Write(std::string_view text) { Process().Append(text); }

}  // namespace framework
