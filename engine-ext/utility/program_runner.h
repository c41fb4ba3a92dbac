// Programs that rule modules may start. Running them is off unless the engine folder holds an allow-list
// file, and then only the programs it names by absolute path run. They start directly with an argument
// vector, never through a shell, and are waited for only while the request's time limit holds.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter.h"

namespace ovr {

// One absolute program path a line; blank lines and lines beginning with "#" are skipped.
constexpr const char* kAllowListFile = "programs.allow";

// The listed program that a word names, by its full path or by its file name; empty when the engine folder
// is not absolute, has no allow-list, or the list does not name it.
std::filesystem::path allowed_program(const std::filesystem::path& engine_folder, std::string_view word);

// The words of a command line: runs of characters between blanks, where a double-quoted part may hold
// blanks (the quotes themselves are dropped). No other character has a meaning.
std::vector<std::string> command_words(std::string_view line);

struct ProgramRun {
    bool started = false;
    int status = 0;  // the exit code, or 128 plus the number of the signal that ended the program
    int error = 0;   // why it did not start
};

// Runs the program with the argument vector (the first entry included) in the folder, or in the current
// folder when none is given, with no input, and waits for it. When the interpreter's time limit passes
// first, the program is killed and kTimeOutCode is thrown.
ProgramRun run_program(Interpreter& in, const std::filesystem::path& program,
                       const std::vector<std::string>& argv, const std::filesystem::path& folder);

}  // namespace ovr
