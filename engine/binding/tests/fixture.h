// A scratch engine folder that receives copies of the probe libraries under the names tables use, and
// table files written by the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "extension_tables.h"

namespace ovr::testing {

class EngineFolderTest : public ::testing::Test {
  protected:
    EngineFolderTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("ovr_binding_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~EngineFolderTest() override { std::filesystem::remove_all(folder); }

    // Puts a probe build ("calls", "late" or "bare") into the folder as <base>.so. A new file replaces the
    // old one by renaming, so that a library still mapped keeps its own image.
    void install_probe(const char* variant, const std::string& base) {
        std::filesystem::path fresh = folder / (base + ".so.new");
        std::filesystem::copy_file(std::string(PROBE_FOLDER) + "/probe_" + variant + ".so", fresh,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(fresh, folder / (base + ".so"));
    }

    std::filesystem::path write_file(const std::string& name, const std::string& content) {
        std::ofstream(folder / name, std::ios::binary) << content;
        return folder / name;
    }

    std::filesystem::path folder;
};

}  // namespace ovr::testing
