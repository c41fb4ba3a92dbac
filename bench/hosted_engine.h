// The built ovrm.so loaded as a program loads it, with one machine started on a module of the build
// tree's engine folder, its log going to a stream in memory, or to the engine's console (which is then
// pointed at /dev/null while requests run, so the benchmark's own report stays readable).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>

#include "loaded_engine.h"

class HostedEngine {
  public:
    enum class Log { memory, console };

    explicit HostedEngine(const char* options, Log log = Log::memory) : engine_(OVRM_LIBRARY) {
        if (!engine_.loaded()) return;
        std::ostream* stream = log == Log::memory ? &log_ : nullptr;
        if (!engine_.init(engine_.path().c_str(), options, &machine_, stream)) {
            engine_.remove(machine_, 1);
            machine_ = nullptr;
        }
    }
    ~HostedEngine() {
        if (machine_ != nullptr) engine_.remove(machine_, 1);
    }
    HostedEngine(const HostedEngine&) = delete;
    HostedEngine& operator=(const HostedEngine&) = delete;

    bool started() const { return machine_ != nullptr; }

    // One request and the release of its answer, as a program makes them; the log is kept short.
    bool ask(int solve_type, const char* task) {
        char* answer = nullptr;
        bool ok = engine_.getres(task, solve_type, &answer, machine_);
        engine_.remove(answer, 0);
        if (log_.tellp() > (1 << 20)) log_.str("");
        return ok;
    }

  private:
    bridge::LoadedEngine engine_;
    ovr::Machine* machine_ = nullptr;
    std::ostringstream log_;
};

// Standard output goes to /dev/null while this lives; what was written before is shown first.
class SilencedStdout {
  public:
    SilencedStdout() : saved_(dup(STDOUT_FILENO)) {
        std::cout.flush();
        std::fflush(stdout);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~SilencedStdout() {
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    SilencedStdout(const SilencedStdout&) = delete;
    SilencedStdout& operator=(const SilencedStdout&) = delete;

  private:
    int saved_;
};
