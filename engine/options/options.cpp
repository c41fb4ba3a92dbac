/*
 * Turns option texts into settings by searching each text for one table rule after another and
 * cutting out what matches. parseopt first takes the configuration file name and --noenv from the
 * joined command line, since these decide which other texts are read. It then applies OVR_OPTIONS,
 * the configuration file and the command line in that order, so a later text overrides single
 * values while input files accumulate. Each text passes through apply_options, whose applier
 * carries the settings, the context and the source of the text, and checks file names against the
 * engine folder when the source is not the command line.
 */
#include "options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>

namespace ovr {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t npos = std::string::npos;

// A switch counts only where a word begins: a hyphen inside a path ("step-desk.skein") is no switch.
bool word_start(const std::string& text, std::size_t i) { return i == 0 || text[i - 1] == ' '; }

bool has_drive(std::string_view path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// Searches from `from` on and leaves it where the match was, so that taking every occurrence rescans nothing.
std::optional<std::string> take_short_from(std::string& text, std::size_t& from, char letter,
                                           bool with_argument) {
    std::size_t at = from;
    // In "--create" neither hyphen matches the switch -c: the first is followed by another hyphen,
    // and the second does not begin a word.
    while ((at = text.find('-', at)) != npos &&
           !(word_start(text, at) && at + 1 < text.size() && text[at + 1] == letter))
        ++at;
    if (at == npos) return std::nullopt;
    from = at;
    if (!with_argument) {
        // Only the hyphen and the letter go; the blanks around them stay, so the next word still
        // begins after a blank.
        text.erase(at, 2);
        return std::string();
    }
    // With nothing but blanks after the switch, begin becomes the text's size. The hyphen itself
    // is no blank, so the search for the end below always succeeds, and end <= begin then means an
    // empty argument.
    std::size_t begin = std::min(text.find_first_not_of(' ', at + 2), text.size());
    // Windows dropped trailing blanks when it opened a file; Linux keeps them, so "-l a.skein -t solve"
    // would name "a.skein " once -t is cut off.
    std::size_t end = text.find_last_not_of(' ') + 1;
    std::string argument = end > begin ? text.substr(begin, end - begin) : std::string();
    text.resize(at);
    return argument;
}

// Compares each candidate word with the option word and cuts the first match out, together with
// its argument. In "--task=solve x" the word ends at 6, the argument runs from 7 to 12, and " x"
// remains.
std::optional<std::string> take_long_from(std::string& text, std::size_t& from, std::string_view word,
                                          int min_length, bool with_argument) {
    for (std::size_t i = from; i < text.size(); ++i) {
        // A hyphen opening the text is a candidate whatever follows; further on only a word-initial "--".
        bool candidate =
            i == 0 ? text[0] == '-'
                   : text[i] == '-' && i + 1 < text.size() && text[i + 1] == '-' && word_start(text, i);
        if (!candidate) continue;
        // A bare "--" ends the search, and so does a one-letter switch that opens the text and is
        // followed by a blank. In "-l a --dump" the dump rule therefore finds nothing, and -l
        // later takes "a --dump" whole.
        if (i + 2 >= text.size() || text[i + 2] == ' ') return std::nullopt;
        std::size_t word_end = std::min(text.find_first_of(" =", i + 2), text.size());
        if (!option_word_matches(word, std::string_view(text).substr(i + 2, word_end - i - 2), min_length)) {
            // The loop's increment then lands on word_end, so the rest of a rejected word is not
            // scanned.
            i = word_end - 1;
            continue;
        }
        std::size_t end = word_end;
        std::string argument;
        if (with_argument) {
            std::size_t begin = std::min(text.find_first_not_of(' ', word_end), text.size());
            // One "=" is skipped, even after blanks. A blank straight after it makes the argument
            // empty, because the argument ends at the next blank.
            if (begin < text.size() && text[begin] == '=') ++begin;
            end = std::min(text.find(' ', begin), text.size());
            argument = text.substr(begin, end - begin);
        }
        text.erase(i, end - i);
        from = i;
        return argument;
    }
    return std::nullopt;
}

// One option of the table: a one-letter switch when `letter` is set, a long option otherwise.
struct OptionApplier;
// A rule with a letter leaves word and min_length unused. apply gets an empty string both for an
// option without an argument and for one whose argument is absent.
struct OptionRule {
    char letter;
    std::string_view word;
    int min_length;
    bool with_argument;
    void (*apply)(OptionApplier&, const std::string&);
};

std::optional<std::string> take_from(std::string& text, std::size_t& from, const OptionRule& rule) {
    return rule.letter != 0 ? take_short_from(text, from, rule.letter, rule.with_argument)
                            : take_long_from(text, from, rule.word, rule.min_length, rule.with_argument);
}

// The folder of a path up to its last separator, the preferred kind looked for first, in native form.
std::string folder_of(std::string_view path, char preferred) {
    // With mixed separators the preferred one decides: "x/y\z" gives "x/" when "/" is preferred
    // and "x/y/" when "\" is. A name without a separator gives an empty folder.
    std::size_t cut = path.rfind(preferred);
    if (cut == npos) cut = path.rfind(preferred == '/' ? '\\' : '/');
    std::string folder(path.substr(0, cut == npos ? 0 : cut + 1));
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

// Whether the file lies inside the folder once "..", symbolic links and backslashes are resolved.
bool inside_folder(std::string file, const fs::path& folder) {
    // A drive prefix counts as outside, whatever folder it names.
    if (has_drive(file)) return false;
    std::replace(file.begin(), file.end(), '\\', '/');
    std::error_code ec;
    fs::path base = folder.empty() ? fs::current_path(ec) : fs::absolute(folder, ec);
    fs::path root = fs::weakly_canonical(base, ec);
    if (ec) return false;
    // An absolute file replaces base in the join and so is judged by its own place. The weak form
    // also accepts a file that does not exist yet, such as an output file. Root is resolved the
    // same way, so links in the folder's own path do not make its files look foreign.
    fs::path target = fs::weakly_canonical(base / file, ec);
    if (ec) return false;
    fs::path relative = target.lexically_relative(root);
    // For a folder /eng, "../eng/a" becomes "a" and passes, while "../x" stays "../x" and fails.
    // The folder itself gives "." and is no file inside it.
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// Applies the options of one text to the settings.
struct OptionApplier {
    OvrOptions& options;
    const OptionContext& context;
    OptionSource source;

    // Files that OVR_OPTIONS or a configuration file name must lie in the engine folder of a hosted engine.
    bool allowed(const std::string& file) const {
        if (source == OptionSource::command_line || !context.engine_folder ||
            inside_folder(file, *context.engine_folder))
            return true;
        *context.err << "\n parseopt:: "
                     << (source == OptionSource::environment ? "OVR_OPTIONS" : "The configuration file")
                     << " names " << file << " outside the engine folder; ignored";
        return false;
    }

    // `include_separator` is set for -i and -s, whose file's folder joins the include path and becomes the
    // task folder.
    void add_input(const std::string& file, char include_separator = 0) {
        // The check and the limit come before any change, so a refused or surplus file touches
        // neither the include path nor the task folder.
        if (!allowed(file)) return;
        if (options.input_files.size() >= OvrOptions::kMaxInputs) {
            *context.err << "\n parseopt:: Too many input files " << file << " scipped";
            return;
        }
        options.input_files.push_back(file);
        if (include_separator == 0) return;
        std::string folder = folder_of(file, include_separator);
        // A bare name keeps the earlier task folder but still adds an empty entry to the include
        // path. The assignment has to precede the move, which gives the string away.
        if (!folder.empty()) options.task_folder = folder;
        options.include_folders.push_back(std::move(folder));
    }

    void set_table(std::string& table, const std::string& file) const {
        if (file.empty()) return;
        // The check applies to the path that was found, not to the name given, since the search
        // may end in a folder of PATH. A table that is not found or not allowed leaves the current
        // one in place.
        std::optional<std::string> found = find_file(file, options.program_folder);
        if (found && allowed(*found)) table = *found;
    }
};

void set_task(OptionApplier& a, const std::string& name) {
    if (!name.empty()) a.options.task = name;
}

void set_output(OptionApplier& a, const std::string& file) {
    if (!file.empty() && a.allowed(file)) a.options.output_file = file;
}

void set_warning(OptionApplier& a, const std::string& level) {
    // No level means 1. from_chars leaves value alone when it reads no number or one out of range,
    // so "x" gives 0, while "2x" gives 2.
    int value = level.empty() ? 1 : 0;
    std::from_chars(level.data(), level.data() + level.size(), value);
    a.options.warning_level = value;
}

// Without a separator argument, the module's folder joins neither the include path nor becomes the
// task folder.
void add_module(OptionApplier& a, const std::string& file) {
    a.options.module = true;
    a.add_input(file);
}

void add_source(OptionApplier& a, const std::string& file) {
    a.options.source = true;
    a.add_input(file, '/');
}

using A = OptionApplier;
using S = const std::string;

// The order is part of the behaviour: a one-letter switch with an argument cuts off everything after it.
constexpr OptionRule kOptionRules[] = {
    {'i', {}, 0, true, [](A& a, S& file) { a.add_input(file, '\\'); }},
    {0, "input", 1, true, [](A& a, S& file) { a.add_input(file); }},
    {'w', {}, 0, true, set_warning},
    {0, "warning", 1, true, set_warning},
    {'c', {}, 0, false, [](A& a, S&) { a.options.create = true; }},
    {0, "create", 2, false, [](A& a, S&) { a.options.create = true; }},
    {'V', {}, 0, false, [](A& a, S&) { a.options.version = true; }},
    {0, "version", 4, false, [](A& a, S&) { a.options.version = true; }},
    {'h', {}, 0, false, [](A& a, S&) { a.options.help = true; }},
    {0, "help", 1, false, [](A& a, S&) { a.options.help = true; }},
    {'t', {}, 0, true, set_task},
    {0, "task", 1, true, set_task},
    {'d', {}, 0, false, [](A& a, S&) { a.options.dump = true; }},
    {0, "dump", 2, false, [](A& a, S&) { a.options.dump = true; }},
    {'o', {}, 0, true, set_output},
    {'l', {}, 0, true, add_module},
    {'s', {}, 0, true, add_source},
    {0, "output", 1, true, set_output},
    {'I', {}, 0, true, [](A&, S&) {}},
    {0, "directory", 3, true, [](A&, S&) {}},
    {0, "proc", 1, true, [](A& a, S& file) { a.set_table(a.options.proc_table, file); }},
    {0, "can", 2, true, [](A& a, S& file) { a.set_table(a.options.can_table, file); }},
    {0, "translate", 1, false, [](A& a, S&) { a.options.translate = true; }},
    {0, "nosave", 3, false, [](A& a, S&) { a.options.nosave = true; }},
    {0, "verbose", 4, false, [](A& a, S&) { a.options.verbose = true; }},
    {0, "dialog", 3, false, [](A& a, S&) { a.options.dialog = true; }},
};

// Removes every --noenv; true when there was one.
bool take_noenv(std::string& text) {
    bool found = false;
    for (std::size_t from = 0; take_long_from(text, from, "noenv", 3, false);) found = true;
    return found;
}

// The configuration file's first kConfigLimit bytes with line ends as blanks; nothing when it cannot be read.
std::optional<std::string> read_config(const std::string& path, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "\n parseopt:: Can't open configuration file " << path;
        return std::nullopt;
    }
    // One byte more than the limit is requested, so that a file of exactly kConfigLimit bytes can
    // be told from a longer one.
    std::string text(kConfigLimit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kConfigLimit) {
        err << "\n parseopt:: File too long; read first " << kConfigLimit << " bytes";
        text.resize(kConfigLimit);
    }
    // A NUL ends the text as it ends every other option text; past it, a path would mean one thing to the
    // folder check and another to the system.
    text.resize(std::min(text.find('\0'), text.size()));
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

bool within_limit(const std::string& text, const char* what, std::ostream& err) {
    if (text.size() <= kOptionTextLimit) return true;
    err << "\n parseopt:: " << what << " longer than " << kOptionTextLimit << " characters; ignored";
    return false;
}

}  // namespace

// The minimum keeps similar words apart: "ver" is too short for both version and verbose, "vers"
// fits only version. Where two rules accept the same word, the earlier one in the table takes it,
// so "--t" means task and translate needs "--tr". A typed word longer than the option word never
// matches.
bool option_word_matches(std::string_view word, std::string_view typed, int min_length) {
    return typed.size() >= static_cast<std::size_t>(std::max(min_length, 0)) && word.starts_with(typed);
}

std::optional<std::string> take_short_option(std::string& text, char letter, bool with_argument) {
    std::size_t from = 0;
    return take_short_from(text, from, letter, with_argument);
}

std::optional<std::string> take_long_option(std::string& text, std::string_view word, int min_length,
                                            bool with_argument) {
    std::size_t from = 0;
    return take_long_from(text, from, word, min_length, with_argument);
}

void apply_options(std::string& text, OvrOptions& options, const OptionContext& context,
                   OptionSource source) {
    OptionApplier applier{options, context, source};
    // Each rule sees what the earlier ones left. From "--dump -l my dir/a.skein -t solve", the t
    // rule takes "solve", the dump rule its own word, and the l rule then gets "my dir/a.skein".
    for (const OptionRule& rule : kOptionRules)
        for (std::size_t from = 0; std::optional<std::string> argument = take_from(text, from, rule);)
            rule.apply(applier, *argument);
}

std::optional<std::string> find_file(const std::string& path, const std::string& program_folder) {
    auto is_file = [](const fs::path& p) {
        std::error_code ec;
        return fs::is_regular_file(p, ec);
    };
    // "C:\x" is rooted, but "C:x" and "C:/x" are searched for like relative names.
    bool rooted = path.starts_with('/') || path.starts_with('\\') ||
                  (has_drive(path) && path.size() > 2 && path[2] == '\\');
    if (rooted) return is_file(path) ? std::optional(path) : std::nullopt;

    std::error_code ec;
    // program_folder is empty or ends in "/", so plain concatenation forms the path.
    std::vector<fs::path> places{fs::current_path(ec) / path, fs::path(program_folder + path)};
    if (const char* search = std::getenv("PATH"))
        for (std::string_view rest = search; !rest.empty();) {
            std::size_t colon = std::min(rest.find(':'), rest.size());
            places.push_back(fs::path(rest.substr(0, colon)) / path);
            // The last entry has no colon after it; there colon + 1 would exceed the view's
            // length, which remove_prefix does not permit.
            rest.remove_prefix(std::min(colon + 1, rest.size()));
        }
    for (const fs::path& place : places)
        if (is_file(place)) return place.string();
    return std::nullopt;
}

ParseResult parseopt(OvrOptions& options, int argc, const char* const argv[], const OptionContext& context) {
    auto argument = [argv](int i) { return argv[i] != nullptr ? argv[i] : ""; };
    std::ostream& err = *context.err;
    std::string command;
    std::optional<std::string> config;
    bool consult_environment = true;
    if (argc > 0) {
        options.program_folder = folder_of(argument(0), '/');
        if (argc == 1) return ParseResult::nothing_applied;
        for (int i = 1; i < argc; ++i) command.append(i > 1 ? " " : "").append(argument(i));
        // A refused command line becomes empty, yet OVR_OPTIONS is still applied.
        if (!within_limit(command, "The command line", err)) command.clear();

        // -C takes the rest of the command line, so other options must stand before it; --config
        // takes one word only.
        std::optional<std::string> config_name = take_short_option(command, 'C', true);
        if (!config_name) config_name = take_long_option(command, "config", 2, true);
        if (take_noenv(command)) consult_environment = false;
        if (config_name) {
            if (std::optional<std::string> found = find_file(*config_name, options.program_folder))
                config = read_config(*found, err);
            else
                err << "\n parseopt:: Can't open cofiguration file " << *config_name;
        }
        // The file can switch OVR_OPTIONS off too, which is why it is read before the environment
        // is consulted, though applied after it.
        if (config && take_noenv(*config)) consult_environment = false;
    }

    if (const char* environment = consult_environment ? std::getenv("OVR_OPTIONS") : nullptr) {
        // Applying options cuts them out of the text, so this works on a copy and leaves the
        // environment's own string alone.
        std::string text = environment;
        if (within_limit(text, "OVR_OPTIONS", err))
            apply_options(text, options, context, OptionSource::environment);
    }
    if (config) apply_options(*config, options, context, OptionSource::config_file);
    apply_options(command, options, context, OptionSource::command_line);

    std::ostream& out = *context.out;
    if (options.version) out << "\n VERSION \n";
    if (options.help) out << "\n HELP!!! \n";
    // Help decides the result only after all options have been applied; a version request alone
    // still counts as applied.
    return options.help ? ParseResult::help_requested : ParseResult::applied;
}

}  // namespace ovr
