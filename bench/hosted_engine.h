// The built ovrm.so loaded as a program loads it, with one machine started on a module of the build
// tree's engine folder, its log going to a stream in memory.
#pragma once

#include <dlfcn.h>

#include <sstream>

#include "engine_api.h"

class HostedEngine {
  public:
    explicit HostedEngine(const char* options) : library_(dlopen(OVRM_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
        if (library_ == nullptr) return;
        getres_ = reinterpret_cast<exec_getres_fn>(dlsym(library_, "exec_getres"));
        remove_ = reinterpret_cast<exec_remove_fn>(dlsym(library_, "exec_remove"));
        auto init = reinterpret_cast<exec_init_fn>(dlsym(library_, "exec_init"));
        if (!init(OVRM_LIBRARY, options, &machine_, &log_)) machine_ = nullptr;
    }
    ~HostedEngine() {
        if (library_ == nullptr) return;
        if (machine_ != nullptr) remove_(machine_, 1);
        dlclose(library_);
    }
    HostedEngine(const HostedEngine&) = delete;
    HostedEngine& operator=(const HostedEngine&) = delete;

    bool started() const { return machine_ != nullptr; }

    // One request and the release of its answer, as a program makes them; the log is kept short.
    bool ask(int solve_type, const char* task) {
        char* answer = nullptr;
        bool ok = getres_(task, solve_type, &answer, machine_);
        remove_(answer, 0);
        if (log_.tellp() > (1 << 20)) log_.str("");
        return ok;
    }

  private:
    void* library_;
    exec_getres_fn getres_ = nullptr;
    exec_remove_fn remove_ = nullptr;
    ovr::Machine* machine_ = nullptr;
    std::ostringstream log_;
};
