// The editor's debug log: lines appended to a text file, each written to the disk at once. Lines are
// written only while the log is enabled and open; a file that cannot be opened makes writing do nothing.
#pragma once

#include <filesystem>
#include <string>

namespace formulapad {

class CLogFile {
public:
    CLogFile() = default;
    // Opens the file enabled and emptied, with the label's banner.
    CLogFile(const std::filesystem::path& file, const std::string& label);

    // False when already open or the name is empty. Truncating empties the file; a label writes a banner of
    // three lines (78 asterisks, "Log started: " with the local time and the label, 78 asterisks) whatever
    // the enabled flag says.
    bool Open(const std::filesystem::path& file, const std::string& label, bool enabled, bool truncate);
    // The formatted text as one line; false unless enabled and open.
    bool Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Close();
    bool IsOpen() const { return open_; }
    bool IsEnabled() const { return enabled_; }

    // "TestLog.txt" in the user's cache folder ($XDG_CACHE_HOME/tarvelon, or ~/.cache/tarvelon), the folder
    // created; empty when neither variable names an absolute folder or it cannot be created.
    static std::filesystem::path DebugLogPath();

private:
    bool WriteLine(const std::string& text);

    bool enabled_ = false;
    bool open_ = false;
    std::filesystem::path file_;
};

}  // namespace formulapad
