#include "machine.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>

#include "include_path.h"
#include "module_loader.h"
#include "module_writer.h"
#include "reader.h"
#include "text_out.h"

namespace ovr {
namespace {

namespace fs = std::filesystem;

// Ends a start that cannot go on; the message says why.
class start_refused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Ends the count of the watchdog however the run it limits ends.
struct WatchdogScope {
    explicit WatchdogScope(Interpreter& in) : in(in) { in.arm_watchdog(); }
    ~WatchdogScope() { in.stop_watchdog(); }
    Interpreter& in;
};

// Writes the text as `log << text` would. A good stream with no field width, no exceptions, no tied stream
// and no flush after each insertion gets it straight from its buffer, without an insertion's set-up.
void put_log(std::ostream& log, std::string_view text) {
    if (!log.good() || log.width() != 0 || log.exceptions() != std::ios::goodbit || log.tie() != nullptr ||
        (log.flags() & std::ios::unitbuf) != 0) {
        log << text;
        return;
    }
    const auto size = static_cast<std::streamsize>(text.size());
    try {
        if (log.rdbuf()->sputn(text.data(), size) != size) log.setstate(std::ios::badbit);
    } catch (abi::__forced_unwind&) {
        log.setstate(std::ios::badbit);
        throw;
    } catch (...) {
        log.setstate(std::ios::badbit);
    }
}

}  // namespace

char* handed_out_copy(std::string_view text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

void Machine::log_failure(std::string_view where) noexcept {
    try {
        std::lock_guard guard(lock_);
        errors() << "\n" << where << " Unknown failure" << std::flush;
    } catch (...) {
        // Nothing is left to tell it with.
    }
}

std::ostream& Machine::errors() {
    if (interpreter_) return interpreter_->err_stream();
    return log_ != nullptr ? *log_ : std::cerr;
}

fs::path Machine::input_path(std::string_view name) const {
    fs::path path = reader::native_path(name);
    return path.is_absolute() ? path : folders_.input / path;
}

bool Machine::parse(std::string_view option_text, OvrOptions& options) {
    // The switch, then the module part from the fourth character on: hosts write "-l <module>".
    if (option_text.size() < 3)
        throw start_refused("Machine::init() Option text too short: '" + std::string(option_text) + "'");
    option_text_ = option_text.substr(3);
    std::string program = (folders_.engine / "ovrm").string(), option(option_text.substr(0, 2));
    const char* arguments[] = {program.c_str(), option.c_str(), option_text_.c_str()};
    Interpreter& in = *interpreter_;
    OptionContext context{&in.out_stream(), &in.err_stream(), folders_.engine};
    return parseopt(options, 3, arguments, context) != ParseResult::help_requested;
}

bool Machine::init(std::string_view option_text, std::ostream* log) {
    log_ = log;
    return guarded([&] {
        begin(log, nullptr);
        OvrOptions options;
        // Help loads nothing: a machine that answered true to it would fail every request.
        if (!parse(option_text, options))
            throw start_refused("Machine::init() Nothing to start: help was asked for");
        load(options, Start::run);
    });
}

bool Machine::start(const OvrOptions& options, std::ostream* log, Start mode) {
    log_ = log;
    option_text_ = options.module ? options.first_input() : options.last_input();
    return guarded([&] {
        begin(log, nullptr);
        load(options, mode);
    });
}

bool Machine::guarded(const std::function<void()>& steps) {
    try {
        steps();
        return true;
    } catch (const std::bad_alloc&) {
        out_of_memory();
    } catch (const fatal_error& e) {
        errors() << "\n" << e.what();
        if (console_) throw;
    } catch (const std::exception& e) {
        errors() << "\n" << e.what();
    } catch (...) {
        errors() << "\n Machine::init() Unknown failure" << std::flush;
    }
    // Nothing of a failed start stays: a machine either answers requests or holds nothing.
    interpreter_.release();
    return false;
}

void Machine::begin(std::ostream* log, std::ostream* capture) {
    interpreter_ = Interpreter::create();
    Interpreter& in = *interpreter_;
    in.init();
    in.console_mode = console_;
    in.extensions.library_folder = folders_.engine;
    in.set_log_stream(capture != nullptr ? capture : log);
}

void Machine::settle_folders(const OvrOptions& options) {
    Interpreter& in = *interpreter_;
    // The variables are read, never written: they are the host's, and every machine of the process sees
    // the same ones.
    const char* listed = std::getenv("INCLUDE");
    std::string include = listed != nullptr ? listed : "";
    fs::path task;
    for (const std::string& folder : options.include_folders) {
        if (folder.empty()) continue;
        task = input_path(folder);
        include.append(";").append(task.string());
    }
    in.include_folders = reader::resolved_folders(include);
    if (const char* main = std::getenv("OVR_MAIN"); task.empty() && main != nullptr && *main != '\0')
        task = input_path(main);
    std::error_code ec;
    in.task_folder = task.empty() ? std::string() : fs::absolute(task, ec).string();
}

void Machine::load(const OvrOptions& options, Start mode) {
    // Without a name the reader would wait for the console.
    if (!options.module && options.input_files.empty())
        throw start_refused("Machine::init() No rule module or rule source named");
    settle_folders(options);
    read_input(options, mode);
    if (mode == Start::compile) return;
    if (Handle<node> task = find_task(options)) run_task(task);
}

void Machine::read_input(const OvrOptions& options, Start mode) {
    Interpreter& in = *interpreter_;
    if (options.module) {
        fs::path module = input_path(options.first_input());
        in.module_folder = fs::absolute(module).parent_path().string();
        if (!ModuleLoader(module, in).load()) throw start_refused("Can't load skein : " + option_text_);
        return;
    }
    fs::path source = input_path(options.last_input());
    in.module_folder = fs::absolute(source).parent_path().string();
    ReadOutcome read;
    if (!read_source(in, kFileSource, TermStore::make_text(source.string()), &read))
        throw start_refused("Can't read rule source : " + source.string());
    // A module written from a source with errors would answer nothing.
    if (mode == Start::compile && read.errors > 0)
        throw start_refused("Rule source with errors, nothing compiled : " + source.string());
    in.check_node_list();
    // Without a module the tables come from their files, whether or not the source has a task.
    auto table = [this](const std::string& name) {
        fs::path path = reader::native_path(name);
        return path.is_absolute() ? path : folders_.engine / path;
    };
    in.extensions.load_procedure_file(table(options.proc_table));
    in.extensions.load_canonical_file(table(options.can_table));
}

Handle<node> Machine::find_task(const OvrOptions& options) {
    Interpreter& in = *interpreter_;
    Handle<name> task = in.find_name(options.task);
    Handle<node> value = task ? task->value() : Handle<node>();
    if (value && !in.is_nil(value)) return value;
    // A module may have no start-up work of its own.
    errors() << "\n Can't load task" << std::flush;
    return {};
}

void Machine::run_task(const Handle<node>& task) {
    WatchdogScope limit(*interpreter_);
    interpreter_->run(task);
}

bool Machine::get_result(const char* task, int solve_type, char** answer) {
    if (answer != nullptr) *answer = nullptr;
    if (!interpreter_) return false;
    std::lock_guard guard(lock_);
    Interpreter& in = *interpreter_;
    std::ostream& log = in.out_stream();
    // Each part of the log is put together first, in a buffer kept from request to request, and written
    // whole: one write instead of one per piece.
    std::string& line = log_line_;
    line.assign("\n\nnew iteration");
    if (task != nullptr && *task != '\0') {
        line.append("\n    SolveType : ");
        put_number(line, solve_type);
        line.append("\n    Task      : ").append(task);
    }
    put_log(log, line);
    bool succeeded = false, ended = false;
    std::exception_ptr fatal;
    try {
        in.arm_watchdog();
        auto started = std::chrono::steady_clock::now();
        in.get_result(solve_type, task != nullptr ? TermStore::make_text(task) : Handle<StringCell>(),
                      printed_);
        long ms = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                .count());
        line.assign("\n    Total time: ");
        put_duration(line, ms);
        // The iteration's last lines go out with the result.
        line.append("\n    Result    : ").append(printed_).append(kIterationEnd);
        put_log(log, line);
        ended = true;
        // The copy is made under the lock, before another request can reuse the buffer.
        if (answer != nullptr) *answer = handed_out_copy(printed_);
        succeeded = true;
    } catch (long code) {
        answer_word(code, answer);
    } catch (const std::bad_alloc&) {
        out_of_memory();
        log << kOutOfMemory;
    } catch (const std::exception& e) {
        // The console has one stream for both.
        if (&in.err_stream() != &log) in.err_stream() << e.what();
        log << e.what();
        if (console_ && dynamic_cast<const fatal_error*>(&e) != nullptr) fatal = std::current_exception();
    } catch (...) {
        in.err_stream() << "\nMachine::get_result() Unknown failure" << std::flush;
    }
    end_iteration(!succeeded, ended);
    if (fatal) std::rethrow_exception(fatal);
    return succeeded;
}

bool Machine::interpret(const char* source, std::string_view option_text, std::string& output) {
    std::lock_guard guard(lock_);
    std::ostringstream capture;
    try {
        begin(nullptr, &capture);
        Interpreter& in = *interpreter_;
        OvrOptions options;
        if (!parse(option_text, options))
            throw start_refused("Machine::interpret() Nothing to run: help was asked for");
        settle_folders(options);
        if (options.module || !options.input_files.empty()) read_input(options, Start::run);
        if (!read_source(in, kTextSource,
                         source != nullptr ? TermStore::make_text(source) : Handle<StringCell>()))
            throw start_refused("Machine::interpret() No rule source text");
        Handle<name> task = in.find_name(options.task);
        if (Handle<node> value = task ? task->value() : Handle<node>(); value && !in.is_nil(value)) {
            in.arm_watchdog();
            in.run(value);
        }
        output = capture.str();
        end_iteration(false);
        return true;
    } catch (long code) {
        answer_word(code, nullptr);
    } catch (const std::bad_alloc&) {
        out_of_memory();
    } catch (const std::exception& e) {
        errors() << "\n" << e.what();
    } catch (...) {
        errors() << "\n Machine::interpret() Unknown failure" << std::flush;
    }
    end_iteration(true);
    output = capture.str();
    return false;
}

void Machine::answer_word(long code, char** answer) {
    if (code < 1 || code > static_cast<long>(std::size(kAnswerWords))) return;
    std::string_view word = kAnswerWords[code - 1];
    if (answer != nullptr) *answer = handed_out_copy(word);
    interpreter_->out_stream() << "\n" << word;
}

void Machine::out_of_memory() { errors() << "\n OUT OF MEMORY \n" << kOutOfMemory << std::flush; }

void Machine::end_iteration(bool error, bool ended) {
    if (!interpreter_) return;
    Interpreter& in = *interpreter_;
    in.stop_watchdog();
    std::ostream& log = in.out_stream();
    if (!ended) log << kIterationEnd;
    if (!error) return;
    // The module's own clean-up after a failed request; it too is bounded, and nothing it throws leaves here.
    try {
        WatchdogScope limit(in);
        in.get_named_result(in.names.SETNOCANFUNC->text, TermStore::make_text("1"));
    } catch (const std::exception& e) {
        log << e.what() << "\n";
    } catch (...) {
        log << "Machine::end_iteration() Unknown failure\n" << std::flush;
    }
}

void Machine::write_module(const fs::path& file) {
    if (!interpreter_) throw std::runtime_error("Machine::write_module() Nothing was started");
    ovr::write_module(*interpreter_, file);
}

std::ostream* Machine::out_stream() {
    std::lock_guard guard(lock_);
    return interpreter_ ? &interpreter_->out_stream() : nullptr;
}

void Machine::set_out_stream(std::ostream* stream) {
    std::lock_guard guard(lock_);
    log_ = stream;
    if (interpreter_) interpreter_->set_log_stream(stream);
}

}  // namespace ovr
