// Working files with unique names in place of fixed names, so that two programs or two calls never write
// over each other's file and nobody else can read it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A file "<prefix><six unique characters><suffix>" in a folder, readable and writable by its owner only
// (mode 0600), removed when the object ends: keep the object as long as the file is in use (a shown page).
class TempFile {
  public:
    TempFile() = default;
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    // Creates the file in the folder (when empty, the user's temporary folder: $TMPDIR, else /tmp), making
    // the folder when it is missing. On failure the result is not ok() and error() says why.
    static TempFile create(std::string_view prefix, std::string_view suffix,
                           const std::filesystem::path& folder = {});

    bool ok() const { return !path_.empty(); }
    const std::string& error() const { return error_; }
    const std::filesystem::path& path() const { return path_; }

    // Replaces the file's content by the text; false, with error() saying why, when it cannot.
    bool write(std::string_view text);

  private:
    void remove();

    std::filesystem::path path_;
    int fd_ = -1;
    std::string error_;
};

}  // namespace platform
