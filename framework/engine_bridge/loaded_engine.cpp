/*
 * Opens the engine library by its absolute path and binds its entry points by name. The first
 * problem met is kept in error_, and loaded() is nothing more than that text being empty.
 */
#include "loaded_engine.h"

namespace bridge {

LoadedEngine::LoadedEngine(const std::filesystem::path& library_path) {
    // Never a bare name, which the loader would look up along the system's folders.
    std::error_code ec;
    path_ = std::filesystem::absolute(library_path, ec);
    library_ = platform::DynamicLibrary::open(path_.parent_path(), path_.filename().string(), {"ovrm"});
    if (!library_.loaded()) {
        error_ = library_.error();
        return;
    }
    auto bind = [this](auto& entry, const char* name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(library_.symbol(name));
        // Binding goes on after a miss, but only the first missing name is reported.
        if (entry == nullptr && error_.empty()) error_ = std::string("no entry point ") + name;
    };
    bind(init, "exec_init");
    bind(getres, "exec_getres");
    bind(setostream, "exec_setostream");
    bind(getostream, "exec_getostream");
    bind(interpret, "exec_interpret");
    bind(remove, "exec_remove");
}

}  // namespace bridge
