// The engine library ovrm.so as a host loads it: from its full path, with the six entry points of
// engine_api.h bound. Every host (programs, tests, benchmarks) loads the engine through this class.
#pragma once

#include <filesystem>
#include <string>

#include "dynlib.h"
#include "engine_api.h"

namespace bridge {

class LoadedEngine {
  public:
    // Loads the library at the path, which must name ovrm.so; loaded() tells whether it and all six
    // entry points were found, error() why not.
    explicit LoadedEngine(const std::filesystem::path& library_path);
    LoadedEngine(const LoadedEngine&) = delete;
    LoadedEngine& operator=(const LoadedEngine&) = delete;

    bool loaded() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // The path it was loaded from: the engine_path that exec_init expects.
    const std::filesystem::path& path() const { return path_; }

    // All set when loaded() is true; not to be called otherwise.
    exec_init_fn init = nullptr;
    exec_getres_fn getres = nullptr;
    exec_setostream_fn setostream = nullptr;
    exec_getostream_fn getostream = nullptr;
    exec_interpret_fn interpret = nullptr;
    exec_remove_fn remove = nullptr;

  private:
    std::filesystem::path path_;
    platform::DynamicLibrary library_;
    std::string error_;
};

}  // namespace bridge
