// The engine's settings, taken from a command line, the variable OVR_OPTIONS and a configuration file.
// Hosts pass an option text such as "-l <module path>"; the scanning rules keep such a path whole, blanks
// included.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovr {

// The settings of one parse. The caller owns them, so two engines in one process never share them; a parse
// changes only what its options name and keeps everything else, input files included.
struct OvrOptions {
    static constexpr std::size_t kMaxInputs = 30;
    // The name the reader gives the console; it stands for the input while none was named.
    static constexpr std::string_view kConsole = "con";

    std::vector<std::string> input_files;  // -i, --input, -l, -s, in the order given
    bool module = false;                   // -l: the first input file is a compiled module
    std::string task = "task";             // the procedure run after loading
    std::string proc_table = "proc_tbl.tbl";
    std::string can_table = "can_tbl.tbl";
    bool help = false;
    bool version = false;
    int warning_level = 0;
    bool create = false;
    bool dump = false;
    bool translate = false;
    bool nosave = false;
    bool verbose = false;
    bool dialog = false;
    bool source = false;  // -s
    std::string output_file;
    // The folders of the -i and -s files in the order given, each up to its last separator ("" for a bare
    // name): the machine's include path after the folders of INCLUDE, and its last non-empty entry the task
    // folder. Kept here, never in the process environment, so machines of one process never share them.
    std::vector<std::string> include_folders;
    // The task folder that rule modules name their files in: the last non-empty folder of -i or -s.
    std::string task_folder;
    // Argument 0's folder with its final "/", or empty: the second place `find_file` looks.
    std::string program_folder;

    // What -l loads, and what the reader reads otherwise; the console while no input was named.
    std::string_view first_input() const { return input_files.empty() ? kConsole : input_files.front(); }
    std::string_view last_input() const { return input_files.empty() ? kConsole : input_files.back(); }
};

enum class ParseResult {
    nothing_applied,  // only argument 0 was given: not even OVR_OPTIONS was read
    applied,
    help_requested,  // nothing is to be loaded; a hosted start must fail instead of answering success
};

// Where an option text came from. Only the command line is the host's own word.
enum class OptionSource { command_line, environment, config_file };

struct OptionContext {
    std::ostream* out = &std::cout;  // the "VERSION" and "HELP!!!" lines
    std::ostream* err = &std::cerr;  // every message of the parser
    // Set in a hosted engine (an empty path is the current folder): OVR_OPTIONS and the configuration file
    // may then name input, table and output files only inside this folder, because a module or table from
    // elsewhere would make the engine load libraries that nobody installed with it.
    std::optional<std::filesystem::path> engine_folder;
};

// Longer configuration files are cut here, with a message.
inline constexpr std::size_t kConfigLimit = 4096;
// A longer command line or OVR_OPTIONS is refused whole, with a message: a cut could change a path. This is
// the longest command line Windows accepts, so no text the system's hosts build is refused.
inline constexpr std::size_t kOptionTextLimit = 32767;

// Joins arguments 1 to argc-1 into one option text and applies, in this order, OVR_OPTIONS (unless --noenv),
// the configuration file named by -C or --config, and the command line. With argc 0 only OVR_OPTIONS is
// applied. Messages go to the context's error stream.
ParseResult parseopt(OvrOptions& options, int argc, const char* const argv[],
                     const OptionContext& context = {});

// Applies every option found in the text, removing each from it; options the engine does not know stay.
// The options are looked for one after the other in a fixed order, because a one-letter switch with an
// argument takes the rest of the text. -i and -s also add their file's folder to `include_folders` and
// make it the `task_folder`; the process environment is only read.
void apply_options(std::string& text, OvrOptions& options, const OptionContext& context, OptionSource source);

// Removes the first one-letter switch "-<letter>" that begins a word. With an argument, the switch takes
// the rest of the text, inner blanks included and trailing blanks dropped. The argument (empty without one)
// when found.
std::optional<std::string> take_short_option(std::string& text, char letter, bool with_argument);

// Removes the first long option that `option_word_matches` the word, with its argument (after "=" or
// blanks, up to the next blank) when it takes one. Yields the argument (empty without one) when found.
std::optional<std::string> take_long_option(std::string& text, std::string_view word, int min_length,
                                            bool with_argument);

// A typed word abbreviates the option word when it is a prefix of it at least min_length characters long.
bool option_word_matches(std::string_view word, std::string_view typed, int min_length);

// The file a name stands for: a rooted name ("/", "\" or a drive with "\") as it is, otherwise the first
// existing one of the current folder, the program folder and each folder of PATH joined with the name.
std::optional<std::string> find_file(const std::string& path, const std::string& program_folder);

}  // namespace ovr
