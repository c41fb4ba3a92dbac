/*
 * Turns a command line into one engine session. Arguments are first split three ways: the engine
 * folder, the requests after "--", and the rest, which parseopt reads as engine options. One
 * Machine is then started, either to compile a source and write its module or to run and answer
 * requests, from the command line if "--" was given and from standard input otherwise. Request
 * texts are converted from UTF-8 to code page 1251 before they reach the machine, and failures are
 * counted into the exit code.
 */
#include "console.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "codepage.h"
#include "machine.h"

namespace ovr::console {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: ovr [options] -s <rule source> [-- <solve type> <task> ...]\n"
    "       ovr [options] -l <compiled module> [-- <solve type> <task> ...]\n"
    "       ovr [options] -s <rule source> -o <module to write>\n"
    "  -t <name>          the procedure run after loading (default: task)\n"
    "  --proc=<file>      the procedure table (default: proc_tbl.tbl in the engine folder)\n"
    "  --can=<file>       the canonical-function table (default: can_tbl.tbl in the engine folder)\n"
    "  --engine=<folder>  the engine folder, where libraries and tables are (default: ../solvekernel)\n"
    "A switch with an argument takes the rest of the line: write -s or -l after the long options,\n"
    "and -o last. Without requests after \"--\" the requests are read from the standard input, one\n"
    "per line: a solve type and a task, such as \"1 x+1\".\n";

struct Request {
    int solve_type;
    std::string task;  // code page 1251, as the engine reads it
};

// The whole word must be a decimal number that fits an int: "-1" passes, while "1x", "+1" and an
// overflowing number give nothing.
std::optional<int> solve_type_of(std::string_view word) {
    int type = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), type);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return type;
}

// "<solve type> <task>", typed or given as two arguments.
std::optional<Request> typed_request(std::string_view line) {
    // For "  1  x+1" the leading blanks go first, blank becomes 1, the type is read from "1", and
    // the task is "x+1" once its own leading blanks are dropped.
    std::size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return std::nullopt;
    line.remove_prefix(begin);
    // Without a blank the search gives npos; the minimum turns that into the line's length, so "1"
    // alone is a request with an empty task.
    std::size_t blank = std::min(line.find_first_of(" \t"), line.size());
    std::optional<int> type = solve_type_of(line.substr(0, blank));
    if (!type) return std::nullopt;
    std::string_view task = line.substr(blank);
    task.remove_prefix(std::min(task.find_first_not_of(" \t"), task.size()));
    return Request{*type, utf8_to_cp1251(task)};
}

// The engine folder of an installed console: kernel/bin/ovr beside kernel/solvekernel.
fs::path default_engine_folder() {
    // The error-code overloads keep a failed lookup from throwing, which matters because this runs
    // outside the try block of run_console.
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return fs::weakly_canonical(program.parent_path() / ".." / "solvekernel", ec);
}

// Gives 0 for an answered request and 1 for a failed one, so that callers can add the results up
// as a failure count.
int answer(Machine& machine, const Request& request) {
    return machine.get_result(request.task.c_str(), request.solve_type, nullptr) ? 0 : 1;
}

// The program, but for the line end it leaves.
int run_console(int argc, char** argv) {
    // The program name stays in front, as in argv, and the pointers refer to argv's own strings.
    std::vector<const char*> engine_arguments{argv[0]};
    std::optional<fs::path> engine_folder;
    std::vector<Request> requests;
    bool given_requests = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // Tested before the switches, since after "--" every argument belongs to a request: a task
        // may look like an option.
        if (given_requests) {
            std::optional<int> type = solve_type_of(argument);
            // Requests come in pairs: in "-- 1 x+1 2 y" the loop stops at "1" and "2", and the
            // increment below consumes the task. A type as the last argument has no task and is
            // refused.
            if (!type || i + 1 == argc) {
                std::cerr << "ovr: a request is a solve type and a task: " << argument << "\n" << kUsage;
                return 1;
            }
            requests.push_back({*type, utf8_to_cp1251(argv[++i])});
        } else if (argument == "--") {
            given_requests = true;
        } else if (argument.starts_with("--engine=")) {
            // The prefix "--engine=" is 9 characters long. The path is made absolute against the
            // current directory because ExtensionTables loads nothing from a relative folder.
            engine_folder = fs::absolute(argument.substr(9));
        } else {
            engine_arguments.push_back(argv[i]);
        }
    }

    OvrOptions options;
    if (parseopt(options, static_cast<int>(engine_arguments.size()), engine_arguments.data()) ==
        ParseResult::help_requested) {
        std::cout << kUsage;
        return 0;
    }
    if (!options.module && options.input_files.empty()) {
        std::cerr << "ovr: name a rule source (-s) or a compiled module (-l)\n" << kUsage;
        return 1;
    }
    Machine machine({engine_folder.value_or(default_engine_folder()), {}}, true);
    try {
        if (!options.output_file.empty()) {
            // Refused before the machine starts, so nothing is loaded or written.
            if (options.module) {
                std::cerr << "ovr: -o writes the module of a rule source (-s)\n";
                return 1;
            }
            // Compiling ends the session here; requests given along with -o are not answered.
            if (!machine.start(options, nullptr, Machine::Start::compile)) return 1;
            machine.write_module(options.output_file);
            return 0;
        }
        if (!machine.start(options, nullptr, Machine::Start::run)) return 1;
        int failures = 0;
        if (given_requests) {
            for (const Request& request : requests) failures += answer(machine, request);
        } else {
            // Greeting and prompt appear only at a terminal, so piped input gets no prompts mixed
            // into its output.
            bool typing = isatty(STDIN_FILENO) != 0;
            if (typing) std::cout << "\novr: type a solve type and a task, such as \"1 x+1\"; Ctrl+D ends.\n";
            // The comma operator writes and flushes the prompt before each read, and the state of
            // std::cin after getline alone decides whether the loop goes on.
            for (std::string line;
                 (typing && std::cout << "\n> " << std::flush), std::getline(std::cin, line);) {
                // Carriage returns count as blank, so an empty line from a file with CR LF line
                // ends is skipped too.
                if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
                // The engine would read the task only up to the NUL: an answer to part of it.
                if (line.find('\0') != std::string::npos) {
                    std::cerr << "ovr: a request holding a NUL byte is refused\n";
                    ++failures;
                } else if (std::optional<Request> request = typed_request(line)) {
                    failures += answer(machine, *request);
                } else {
                    std::cerr << "ovr: a request is a solve type and a task, such as \"1 x+1\"\n";
                }
            }
        }
        // The count is reduced to 0 or 1, which keeps 2 free for fatal errors.
        return failures == 0 ? 0 : 1;
    } catch (const fatal_error& e) {
        // Fatal errors have their own handler ahead of the general one, so that exit code 2 tells
        // them from ordinary failures.
        std::cerr << "\novr: fatal error: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "\novr: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int run(int argc, char** argv) {
    // The code is held back so that help, usage errors and failed starts also end with the line
    // end below.
    int code = run_console(argc, argv);
    std::cout << std::endl;  // the engine's log ends without a line end
    return code;
}

}  // namespace ovr::console
