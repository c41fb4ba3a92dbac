/*
 * Starts programs named in an allow-list of the engine folder and waits for them within the
 * interpreter's time limit. command_words cuts a command line into words, allowed_program turns a
 * word into a listed absolute path, and run_program spawns a path with an argument vector.
 * run_program does not read the list itself, so the path has to be checked with allowed_program
 * beforehand.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace ovr {

namespace fs = std::filesystem;

namespace {

// The allow-list is a short hand-written file; a longer one is read only this far.
constexpr int kMaxAllowListLines = 256;

// Owns the file actions of one start.
class SpawnActions {
  public:
    SpawnActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnActions() {
        if (ok_) posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    // Input from /dev/null, so that no program waits on the host's terminal; then the working folder.
    int prepare(const fs::path& folder) {
        if (!ok_) return ENOMEM;
        if (int e = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0))
            return e;
        return folder.empty() ? 0 : posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
    }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

int exit_status(int wait_status) {
    // A program ended by signal 9 gives 128 + 9 = 137; a program's own exit code passes unchanged.
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

}  // namespace

fs::path allowed_program(const fs::path& engine_folder, std::string_view word) {
    // The empty word is refused because a listed line ending in "/" has an empty file name, which
    // it would match.
    if (!engine_folder.is_absolute() || word.empty()) return {};
    std::ifstream list(engine_folder / kAllowListFile);
    std::string line;
    for (int n = 0; n < kMaxAllowListLines && std::getline(list, line); ++n) {
        std::size_t begin = line.find_first_not_of(" \t\r"), end = line.find_last_not_of(" \t\r");
        if (begin == std::string::npos || line[begin] == '#') continue;
        fs::path program(line.substr(begin, end - begin + 1));
        // With "/usr/bin/sort" listed, the words "/usr/bin/sort" and "sort" both match, while
        // "bin/sort" does not; of two programs with the same file name the first listed wins.
        if (program.is_absolute() && (program == fs::path(word) || program.filename() == fs::path(word)))
            return program;
    }
    return {};
}

std::vector<std::string> command_words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // A quote opens a word even with nothing inside it: a "b c"d "" gives the words a, b
            // cd and an empty one.
            in_word = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word) words.push_back(std::exchange(word, std::string()));
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

ProgramRun run_program(Interpreter& in, const fs::path& program, const std::vector<std::string>& argv,
                       const fs::path& folder) {
    ProgramRun run;
    SpawnActions actions;
    if ((run.error = actions.prepare(folder)) != 0) return run;
    std::vector<char*> vector;
    for (const std::string& a : argv) vector.push_back(const_cast<char*>(a.c_str()));
    vector.push_back(nullptr);
    pid_t pid = 0;
    if ((run.error = posix_spawn(&pid, program.c_str(), actions.get(), nullptr, vector.data(), environ)) != 0)
        return run;
    run.started = true;
    int wait_status = 0;
    for (;;) {
        // Polling instead of a blocking wait lets the loop look at the time limit between checks.
        pid_t done = waitpid(pid, &wait_status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            run.error = errno;
            run.started = false;
            return run;
        }
        if (in.timed_out()) {
            kill(pid, SIGKILL);
            // The killed child must still be collected, or it would remain a zombie of this
            // process; a wait cut short by a signal is repeated.
            while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
            }
            throw kTimeOutCode;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.status = exit_status(wait_status);
    return run;
}

}  // namespace ovr
