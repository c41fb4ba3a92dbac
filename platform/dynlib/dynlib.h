// Shared libraries loaded only by a known base name from a known folder, never by a path that a data
// file or a user supplies.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The base name of a library word as tables and modules write it: "ovralg", "ovralg.so" and
// "ovralg.dll" all give "ovralg". Empty when the word holds a path separator or is not a plain name.
std::string library_base_name(std::string_view word);

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    // Unloads the library unless it was kept.
    ~DynamicLibrary();

    // Loads "<folder>/<base>.so" when the word's base name is one of the known names. On failure the
    // result is not loaded and error() says why.
    static DynamicLibrary open(const std::filesystem::path& folder, std::string_view word,
                               std::initializer_list<std::string_view> known_names);

    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }
    // The address of a symbol that the library itself defines; null for one it only reaches through
    // the libraries it depends on.
    void* symbol(const char* name) const;
    // Leaves the library loaded for the life of the process: functions taken from it stay valid.
    void keep();

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace platform
