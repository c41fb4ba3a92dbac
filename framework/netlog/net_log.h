// The diagnostics file of the lesson network: connection events and received texts from every receiving
// thread, and the lesson programs' own lines. It opens with a header of date, time and file name, and closes
// with the time the program ran.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace framework {

class CNetLog {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // A level of this or more writes no header and no summary.
    static constexpr int QUIET_MODE = 4;

    // Opens the file anew, replacing an earlier one, and writes the header. When it cannot be opened, says
    // so on standard output and stays quiet: every text is dropped and the program runs on.
    explicit CNetLog(std::filesystem::path file, Clock clock = std::chrono::system_clock::now);
    CNetLog(const CNetLog&) = delete;
    CNetLog& operator=(const CNetLog&) = delete;
    // Writes a line break, the header and the execution time, and closes the file.
    ~CNetLog();

    // Appends the text as given (line breaks are the caller's). Any thread: each text lands whole.
    void Append(std::string_view text);

    bool IsOpen() const { return file_ != nullptr; }
    int Level() const { return level_; }

    // The process's log, "netlog.log" in the current folder, opened on first use and closed at exit.
    static CNetLog& Process();
    // Appends to the process's log.
    static void Write(std::string_view text);

  private:
    void write_header(bool with_execution_time);
    void put(std::string_view text);

    std::filesystem::path file_name_;
    Clock clock_;
    std::chrono::system_clock::time_point start_;
    int level_ = 1;
    std::FILE* file_ = nullptr;
    std::mutex mutex_;
};

}  // namespace framework
