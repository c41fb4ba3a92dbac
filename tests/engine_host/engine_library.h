// The built ovrm.so loaded as a program loads it, with its six entry points, and machines started on the
// fixture's engine folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "loaded_engine.h"

namespace ovr::testing {

struct EngineLibrary : bridge::LoadedEngine {
    EngineLibrary() : LoadedEngine(OVRM_LIBRARY) {
        if (!loaded()) ADD_FAILURE() << error();
    }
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
