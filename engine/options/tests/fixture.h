// Settings with captured streams, a scratch folder, and the environment and current folder restored after
// each test, since the parser reads and writes both.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "options.h"

namespace ovr::testing {

// Common ground of the option tests. GoogleTest builds a new object for each test, so options,
// streams and scratch folder start fresh and the destructor undoes what the test did to the
// process.
class OptionsTest : public ::testing::Test {
protected:
    OptionsTest() {
        // Values are saved before the first unsetenv. An unset variable is kept as nullopt, apart
        // from an empty one, so that the destructor can remove it again instead of setting it to
        // "".
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            const char* value = std::getenv(kVariables[i]);
            saved_[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
        for (const char* variable : {"OVR_OPTIONS", "INCLUDE", "OVR_MAIN"}) unsetenv(variable);
        // Process id and test name in the folder's name keep test runs going on at the same time
        // out of each other's files.
        scratch = std::filesystem::temp_directory_path() /
                  ("ovr_options_" + std::to_string(getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(scratch);
    }

    ~OptionsTest() override {
        // Leaves the scratch folder before it is deleted below, as a test may have made it the
        // current one.
        std::filesystem::current_path(cwd_);
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            if (saved_[i])
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
        std::filesystem::remove_all(scratch);
    }

    void apply(std::string text, OptionSource source = OptionSource::command_line) {
        apply_options(text, options, context, source);
    }

    // Parses a command line whose argument 0 is a program in the scratch folder's "bin".
    ParseResult parse(std::vector<const char*> arguments) {
        // Must live until parseopt returns, because `arguments` holds a pointer into it.
        std::string program = (scratch / "bin" / "ovr").string();
        arguments.insert(arguments.begin(), program.c_str());
        return parseopt(options, static_cast<int>(arguments.size()), arguments.data(), context);
    }

    std::string write_file(const std::filesystem::path& name, const std::string& content = "") {
        std::filesystem::path file = scratch / name;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps "\r\n" in a configuration text byte for byte.
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

    // Empties the stream as it reads, so the next check sees new messages alone; `err` keeps its
    // address, which `context` holds.
    std::string take_err() { return std::exchange(err, std::ostringstream()).str(); }

    static std::string env(const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr ? value : "(unset)";
    }

    OvrOptions options;
    std::ostringstream out, err;
    OptionContext context{&out, &err, std::nullopt};
    std::filesystem::path scratch;

private:
    static constexpr std::array<const char*, 4> kVariables = {"OVR_OPTIONS", "INCLUDE", "OVR_MAIN", "PATH"};
    std::array<std::optional<std::string>, kVariables.size()> saved_;
    std::filesystem::path cwd_ = std::filesystem::current_path();
};

}  // namespace ovr::testing
