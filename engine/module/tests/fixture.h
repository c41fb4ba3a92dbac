// Interpreters set up as an engine start makes them, and module files in a scratch folder that is also
// their engine folder, holding the installed tables a test writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "interpreter.h"
#include "module_loader.h"

namespace ovr::testing {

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

    Handle<Interpreter> fresh_interpreter() {
        Handle<Interpreter> in = Interpreter::create();
        in->init();
        in->extensions.library_folder = folder;
        return in;
    }

    // The table files of the engine folder, in their text form.
    void install_tables(const std::string& procedures, const std::string& canonicals) {
        write_file(ExtensionTables::kProcedureFile, procedures);
        write_file(ExtensionTables::kCanonicalFile, canonicals);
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
