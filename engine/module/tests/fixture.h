// Interpreters set up as an engine start makes them, and module files in a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "interpreter.h"
#include "module_loader.h"

namespace ovr::testing {

inline Handle<Interpreter> fresh_interpreter() {
    Handle<Interpreter> in(new Interpreter());
    in->init();
    return in;
}

class ModuleTest : public ::testing::Test {
  protected:
    ModuleTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("ovr_module_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~ModuleTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path write_file(const std::string& name, const std::string& content) {
        std::ofstream(folder / name, std::ios::binary) << content;
        return folder / name;
    }

    // The code a module text fails with; -1 when it loads.
    int failure_code(Interpreter& in, const std::string& text) {
        try {
            ModuleLoader(write_file("m.skein", text), in).load();
        } catch (const module_error& e) {
            return e.code();
        }
        return -1;
    }

    std::filesystem::path folder;
};

}  // namespace ovr::testing
