// The built ovrm.so loaded as a program loads it, with its six entry points, and machines started on the
// fixture's engine folder.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine_api.h"

namespace ovr::testing {

struct EngineLibrary {
    EngineLibrary() : handle(dlopen(OVRM_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
        if (handle == nullptr) ADD_FAILURE() << dlerror();
    }
    ~EngineLibrary() {
        if (handle != nullptr) dlclose(handle);
    }
    template <class F>
    F entry(const char* symbol) const {
        return handle != nullptr ? reinterpret_cast<F>(dlsym(handle, symbol)) : nullptr;
    }

    void* handle;
    exec_init_fn init = entry<exec_init_fn>("exec_init");
    exec_getres_fn getres = entry<exec_getres_fn>("exec_getres");
    exec_setostream_fn setostream = entry<exec_setostream_fn>("exec_setostream");
    exec_getostream_fn getostream = entry<exec_getostream_fn>("exec_getostream");
    exec_interpret_fn interpret = entry<exec_interpret_fn>("exec_interpret");
    exec_remove_fn remove = entry<exec_remove_fn>("exec_remove");
};

// What one request handed out.
struct Reply {
    bool ok;
    std::string answer;  // "(none)" when no answer was handed out
};

// A machine started by exec_init on the fixture folder, destroyed with exec_remove.
class HostedMachine {
  public:
    HostedMachine(const EngineLibrary& engine, const std::string& options, std::ostream* log = nullptr,
                  const std::string& engine_path = std::string(ENGINE_FOLDER) + "/ovrm.so")
        : engine_(engine) {
        started = engine_.init(engine_path.c_str(), options.c_str(), &machine, log);
    }
    ~HostedMachine() { engine_.remove(machine, 1); }
    HostedMachine(const HostedMachine&) = delete;
    HostedMachine& operator=(const HostedMachine&) = delete;

    Reply ask(int solve_type, const char* task) {
        char* answer = nullptr;
        bool ok = engine_.getres(task, solve_type, &answer, machine);
        Reply reply{ok, answer != nullptr ? answer : "(none)"};
        engine_.remove(answer, 0);
        return reply;
    }

    ovr::Machine* machine = nullptr;
    bool started = false;

  private:
    const EngineLibrary& engine_;
};

}  // namespace ovr::testing
