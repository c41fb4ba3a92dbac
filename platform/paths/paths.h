// Paths as the data files and settings write them, paths from outside input kept inside a folder, and paths
// as URLs for the browser.
//
// The data files hold relative paths with backslashes ("kernel\bin\Stepdesk.exe"); native_path turns them
// into native relative paths. A path that arrives from outside (a task's location, a received file's name,
// a guide's include) is only used through confine or find_data_file, which refuse anything that leads out
// of the folder it belongs to: "..", symbolic links, absolute paths elsewhere and drive letters.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// "kernel\bin\Stepdesk.exe" → "kernel/bin/Stepdesk", "kernel\solvekernel\ovrm.dll" →
// "kernel/solvekernel/ovrm.so": backslashes become slashes, leading separators go (such a path is always
// appended to a folder), and a last component ending in ".exe" loses it while ".dll" becomes ".so" (either in
// any letter case).
std::filesystem::path native_path(std::string_view data_path);

// The "file://" URL of a path, made absolute against the current folder without "." or "..": every byte of
// the path but the unreserved characters of URLs (ASCII letters, digits, "-", ".", "_", "~") and "/" is
// percent-encoded, so blanks, "#", "?", "%" and UTF-8 names survive the trip through a browser:
// "/opt/Т 1/a.html" gives "file:///opt/%D0%A2%201/a.html".
std::string file_url(const std::filesystem::path& path);

// The install folder holding a file: the nearest ancestor folder that has a "kernel/bin" folder; empty when
// there is none.
std::filesystem::path install_folder_of(const std::filesystem::path& file);
// The install folder of the executable or shared library that holds the given address (a function of it).
std::filesystem::path install_folder_of_module(const void* address);
// The install folder of the running program, from /proc/self/exe.
std::filesystem::path install_folder_of_program();

// A path from outside input, resolved inside a folder.
struct ConfinedPath {
    std::filesystem::path path;  // absolute, without "." or ".." and with every link followed
    std::string error;           // why the path was refused; empty when it was not

    bool ok() const { return error.empty(); }
};

// The path (backslashes or slashes; relative to the folder, or absolute) resolved with every "..", "." and
// symbolic link, a link whose target does not exist yet included; refused when the result does not lie
// inside the folder (itself included), when it names a drive ("C:\X\f.xml"), when its links loop or when
// it is empty. A link planted after the call is not seen: a caller that writes the path opens it with
// O_NOFOLLOW, or writes a new file beside it and renames that over it (a rename never follows a link).
ConfinedPath confine(const std::filesystem::path& folder, std::string_view path);

// confine, and when the confined path does not exist, the file whose components differ from it only by
// letter case (ASCII, Latin-1 and Cyrillic), component by component; the exact name wins where it exists.
// When nothing matches, the confined path as written (so that a new file gets the name asked for).
ConfinedPath find_data_file(const std::filesystem::path& folder, std::string_view path);

}  // namespace platform
