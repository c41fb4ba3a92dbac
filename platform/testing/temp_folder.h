// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace platform::testing {

class TempFolder {
  public:
    // "<parent>/<prefix>-XXXXXX"; the parent defaults to the temporary folder ($TMPDIR or /tmp). Tests of
    // sockets give "/tmp": a socket's path must stay short.
    explicit TempFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path(),
                        const std::string& prefix = "platform-test") {
        std::string pattern = (parent / (prefix + "-XXXXXX")).string();
        path_ =
            ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace platform::testing
