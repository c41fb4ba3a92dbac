// One engine instance: an Interpreter started on a compiled module or a rule source, answering requests
// by solve type under its own lock. The hosts reach it through the exports of engine_api.h, the console
// program directly.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include "interpreter.h"
#include "options.h"

namespace ovr {

// A copy of the text, ended by a zero byte, in memory from malloc: the host frees it with
// exec_remove (text, 0). Null when there is no memory for it.
char* handed_out_copy(std::string_view text);

class Machine {
  public:
    // Where a machine finds its files: the engine libraries and the default table files in `engine`,
    // relative module and source names in `input`. Both are used as they are: the process's current
    // folder is never changed.
    struct Folders {
        std::filesystem::path engine, input;
    };
    // run: the module's task runs once the module is in; compile: the rule source and the table files
    // are read and nothing runs, for write_module.
    enum class Start { run, compile };

    static constexpr std::string_view kAnswerWords[] = {"DIVISION_BY_ZERRO", "TIME_OUT", "INTERVAL_ERROR",
                                                        "NORES"};

    // A hosted machine turns every failure into a false result and a message; a console machine lets a
    // fatal report through to the program, which ends.
    Machine(Folders folders, bool console) : folders_(std::move(folders)), console_(console) {}

    // The hosts' start: an option text such as "-l <module>": the switch, one character, then the module.
    // A start that fails, or that only asked for help, answers false and keeps nothing.
    bool init(std::string_view option_text, std::ostream* log);
    bool start(const OvrOptions& options, std::ostream* log, Start mode);

    // One request: the printed result term handed out in `*answer`, or after a thrown code 1 to 4 its answer
    // word (copies made by handed_out_copy); `*answer` is null when nothing is handed out. `answer` may be
    // null. A null task fails.
    bool get_result(const char* task, int solve_type, char** answer);
    // A one-shot run of a rule-source text on this machine, which must not have been started: the module
    // or source the options name, then the text, then the task. `output` receives everything the engine
    // wrote.
    bool interpret(const char* source, std::string_view option_text, std::string& output);
    // The state after a start in compile mode, as a compiled module; throws std::runtime_error.
    void write_module(const std::filesystem::path& file);

    // A failure that escaped the calls above, caught at the library boundary, written to the log.
    void log_failure(std::string_view where) noexcept;

    // Null before a successful start.
    std::ostream* out_stream();
    // A null stream gives the engine its console back.
    void set_out_stream(std::ostream* stream);

  private:
    static constexpr const char* kOutOfMemory = "\nterminate program:out of memory\n";
    static constexpr std::string_view kIterationEnd = "\n    TERMINATE_THREAD\nClose iteration";

    // Runs the steps of a start; false after a failure, which leaves no Interpreter behind.
    bool guarded(const std::function<void()>& steps);
    // A new Interpreter, set up, writing to the log (or both its streams to the capture).
    void begin(std::ostream* log, std::ostream* capture);
    // False when the options asked for help.
    bool parse(std::string_view option_text, OvrOptions& options);
    void load(const OvrOptions& options, Start mode);
    // The machine's include path and task folder, from the options and the host's INCLUDE and OVR_MAIN.
    void settle_folders(const OvrOptions& options);
    // The module, or the rule source and the table files; in compile mode a source with errors is refused.
    void read_input(const OvrOptions& options, Start mode);
    // The value of the task name; empty, after a message, when there is none.
    Handle<node> find_task(const OvrOptions& options);
    void run_task(const Handle<node>& task);
    void answer_word(long code, char** answer);
    void out_of_memory();
    // Stops the watchdog and writes the iteration's last lines unless they are `ended` (written already);
    // after an error runs the module's clean-up.
    void end_iteration(bool error, bool ended = false);
    std::filesystem::path input_path(std::string_view name) const;
    // The Interpreter's error stream; before a start and after a failed one, the host's log or else the
    // console.
    std::ostream& errors();

    Folders folders_;
    bool console_;
    Handle<Interpreter> interpreter_;
    std::ostream* log_ = nullptr;  // the host's log stream, null for the console
    std::string option_text_;  // the module part of the option text, as messages show it
    std::mutex lock_;          // held for the whole of one request
    // A request's log lines and its printed answer: kept from request to request, with their room.
    std::string log_line_;
    std::string printed_;
};

}  // namespace ovr
