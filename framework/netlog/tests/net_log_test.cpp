// The net log: its header and summary, texts from many threads kept whole, and a log that cannot open.
#include "net_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "file_text.h"
#include "temp_folder.h"

namespace framework {
namespace {

using namespace std::chrono_literals;

// 14 December 2026, 22:05:09 UTC.
const std::chrono::system_clock::time_point kStart =
    std::chrono::sys_days(std::chrono::year(2026) / 12 / 14) + 22h + 5min + 9s;

TEST(NetLog, HeaderTextsAndExecutionTime) {
    platform::testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "netlog.log";
    // The file gets earlier content so that the final comparison also proves that opening replaces
    // it.
    std::ofstream(file) << "an earlier run";
    auto now = kStart;
    {
        // The clock reads now by reference, so changing now later moves the time the destructor
        // sees.
        CNetLog log(file, [&] { return now; });
        log.Append("one");
        log.Append("two\r\n");
        // 125 seconds are 2 minutes 5 seconds, which takes the closing header from 22:05:09 to
        // 22:07:14.
        now += 125s;
    }
    std::string name = file.string();
    // Mirrors the %30s of the header: a shorter name is padded on the left to 30 characters, a
    // longer one is kept whole.
    std::string padded = name.size() < 30 ? std::string(30 - name.size(), ' ') + name : name;
    std::string header = "DATE: 12/14/26 - 22:05:09" + padded + "\r\n\r\n";
    std::string summary =
        "\r\nDATE: 12/14/26 - 22:07:14" + padded + "\r\n\r\nExecution time: 2 minutes 5 seconds\r\n";
    EXPECT_EQ(platform::testing::read_file_text(file), header + "onetwo\r\n" + summary);
}

// The date and time part takes 25 characters and the name field 30, which makes 55. "netlog.log"
// has 10 characters, so 20 spaces stand before it.
TEST(NetLog, TheHeaderLineIs55CharactersForAShortName) {
    platform::testing::TempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    // A relative name keeps the temp folder's long path out of the header. The current folder
    // belongs to the whole process, so it is put back once the log has closed.
    std::filesystem::current_path(folder.path());
    {
        CNetLog log("netlog.log", [] { return kStart; });
    }
    std::filesystem::current_path(previous);
    std::string text = platform::testing::read_file_text(folder.path() / "netlog.log");
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "DATE: 12/14/26 - 22:05:09" + std::string(20, ' ') + "netlog.log");
}

TEST(NetLog, TextsFromManyThreadsLandWhole) {
    platform::testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "netlog.log";
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    {
        CNetLog log(file);
        // Declared after the log, the threads are destroyed first, and a jthread joins on
        // destruction. Every Append has therefore returned before the log writes its summary and
        // closes.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&log, t] {
                std::string line =
                    "thread " + std::to_string(t) + " " + std::string(300, char('a' + t)) + "\r\n";
                for (int i = 0; i < kLines; ++i) log.Append(line);
            });
    }
    std::istringstream lines(platform::testing::read_file_text(file));
    std::string line;
    int counted = 0;
    while (std::getline(lines, line)) {
        // Passes over the header, the blank lines and the summary.
        if (line.rfind("thread ", 0) != 0) continue;
        // One digit is enough because kThreads is below 10.
        int t = line[7] - '0';
        // The digit fixes the expected letter, so a line mixed from two threads fails. getline
        // removes the "\n" but leaves the "\r".
        EXPECT_EQ(line, "thread " + std::to_string(t) + " " + std::string(300, char('a' + t)) + "\r");
        ++counted;
    }
    EXPECT_EQ(counted, kThreads * kLines);
}

TEST(NetLog, ALogThatCannotOpenIsQuiet) {
    platform::testing::TempFolder folder;
    testing::internal::CaptureStdout();
    {
        // The folder "missing" is never created, and fopen does not create folders, so opening
        // fails.
        CNetLog log(folder.path() / "missing" / "netlog.log");
        EXPECT_FALSE(log.IsOpen());
        EXPECT_EQ(log.Level(), CNetLog::QUIET_MODE);
        log.Append("dropped");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: Log file " + (folder.path() / "missing" / "netlog.log").string() +
                  " could not be opened for write access.\n");
}

}  // namespace
}  // namespace framework
