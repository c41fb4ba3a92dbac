// A throw-away install folder for tests and benchmarks: "kernel/bin" with copies of server libraries,
// registered into its classes hive by hivetool.
#pragma once

#include <filesystem>
#include <string>

class ScratchInstall {
  public:
    // Creates "<parent>/<name>-<pid>" afresh.
    ScratchInstall(const std::filesystem::path& parent, const std::string& name);
    ScratchInstall(const ScratchInstall&) = delete;
    ScratchInstall& operator=(const ScratchInstall&) = delete;
    ~ScratchInstall();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path bin() const { return folder_ / "kernel" / "bin"; }
    std::filesystem::path classes_hive() const;

    // Copies a library into kernel/bin under `file_name` and returns the copy's path.
    std::filesystem::path add_library(const std::filesystem::path& library, const std::string& file_name);
    // Runs `hivetool --install <folder> <command> <library>`; true when it succeeds.
    bool hivetool(const std::filesystem::path& tool, const std::string& command,
                  const std::filesystem::path& library) const;

  private:
    std::filesystem::path folder_;
};
