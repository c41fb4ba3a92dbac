// Runs the clipboard_owner program for a test: started with its arguments, it owns the clipboard once the
// constructor returns (or failed to, see Owns), and is ended when the object goes.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace framework::testing {

class ClipboardOwnerProcess {
  public:
    // `arguments` follow the program's own: "hang", or a target name and its text.
    explicit ClipboardOwnerProcess(const std::vector<std::string>& arguments, int seconds = 30) {
        int out[2];
        if (pipe(out) != 0) return;
        std::vector<std::string> words{CLIPBOARD_OWNER, std::to_string(seconds)};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid_, CLIPBOARD_OWNER, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        char line[16] = {};
        FILE* from_owner = fdopen(out[0], "r");
        owns_ = from_owner != nullptr && std::fgets(line, sizeof line, from_owner) != nullptr &&
                std::string(line) == "ready\n";
        if (from_owner != nullptr) std::fclose(from_owner);
    }
    ~ClipboardOwnerProcess() { End(); }
    ClipboardOwnerProcess(const ClipboardOwnerProcess&) = delete;
    ClipboardOwnerProcess& operator=(const ClipboardOwnerProcess&) = delete;

    bool Owns() const { return owns_; }
    pid_t Pid() const { return pid_; }
    // Ends the program; the clipboard is left without an owner.
    void End() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    bool owns_ = false;
};

}  // namespace framework::testing
