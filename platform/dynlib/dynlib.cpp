/*
 * Turns a library word into a dlopen handle and looks up addresses through it. open() reduces the
 * word with library_base_name, checks the result against the caller's list and builds the file
 * name from that result, so the raw word reaches only the error text. A null handle means not
 * loaded; moves transfer the handle, and the destructor closes one that is still held.
 */
#include "dynlib.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <utility>

namespace platform {

std::string library_base_name(std::string_view word) {
    // At most one suffix goes, and only when something stands before it: "a.so.dll" becomes
    // "a.so", which its dot then disqualifies.
    for (std::string_view suffix : {".so", ".dll", ".DLL"})
        if (word.size() > suffix.size() && word.ends_with(suffix)) {
            word.remove_suffix(suffix.size());
            break;
        }
    bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    return plain ? std::string(word) : std::string();
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    // The old handle passes to other and is closed when other is destroyed, not here.
    std::swap(handle_, other.handle_);
    std::swap(error_, other.error_);
    return *this;
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

DynamicLibrary DynamicLibrary::open(const std::filesystem::path& folder, std::string_view word,
                                    std::initializer_list<std::string_view> known_names) {
    DynamicLibrary lib;
    std::string base = library_base_name(word);
    if (base.empty() || std::find(known_names.begin(), known_names.end(), base) == known_names.end()) {
        lib.error_ = "unknown library '" + std::string(word) + "'";
        return lib;
    }
    std::filesystem::path file = folder / (base + ".so");
    // RTLD_NOW makes an unresolved function fail here instead of at its first call.
    lib.handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib.handle_ == nullptr) {
        const char* why = dlerror();
        lib.error_ = why != nullptr ? why : ("cannot load " + file.string());
    }
    return lib;
}

void* DynamicLibrary::symbol(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    void* address = dlsym(handle_, name);
    // dlsym also searches the libraries this one depends on, the C library among them: a table that
    // names "exit" with an engine library would otherwise reach the C library's. Only a symbol that
    // lies in this library's own image is its export.
    struct link_map* own = nullptr;
    struct link_map* holder = nullptr;
    Dl_info info;
    if (address == nullptr || dlinfo(handle_, RTLD_DI_LINKMAP, &own) != 0 ||
        dladdr1(address, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0 || holder != own)
        return nullptr;
    return address;
}

// Afterwards loaded() is false and symbol() gives null, so fetch every address first.
void DynamicLibrary::keep() { handle_ = nullptr; }

}  // namespace platform
