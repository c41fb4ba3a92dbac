/*
 * Turns a class name or id into an object from a server library listed in the install folder's
 * classes hive. A name first becomes a class id, the id gives a library path, and load_server
 * checks that path before it opens the library or finds it already open. The library's
 * DllGetClassObject then supplies the factory that makes the object. Opened servers stay in
 * servers_ until the loader is destroyed, and a refused name, id or library leaves its reason in
 * last_error_.
 */
#include "class_loader.h"

#include <algorithm>

#include "class_keys.h"
#include "registry.h"

namespace com {

struct ClassLoader::Server {
    std::filesystem::path file;
    platform::DynamicLibrary library;
    GetClassObjectFunction get_class_object = nullptr;
    CanUnloadNowFunction can_unload_now = nullptr;
};

namespace {

// Whether `file` lies below `folder` (both canonical).
bool inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    // Compares whole path components: for folder /opt/app, /opt/app/bin/x.so matches up to "bin"
    // and passes, while /opt/app2/x.so already differs at "app2". The folder itself is not inside,
    // because nothing is left of the file.
    auto [end_of_folder, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return end_of_folder == folder.end() && rest != file.end();
}

}  // namespace

ClassLoader::ClassLoader(std::filesystem::path install_folder, std::vector<std::string> known_servers)
    : install_folder_(std::move(install_folder)), known_servers_(std::move(known_servers)) {}

ClassLoader::~ClassLoader() {
    // A library without DllCanUnloadNow cannot say that it is idle, so it is kept as if it had
    // refused.
    for (auto& server : servers_)
        if (server->can_unload_now == nullptr || server->can_unload_now() != S_OK) server->library.keep();
}

HRESULT ClassLoader::class_id(std::string_view name, Guid* clsid) const {
    if (clsid == nullptr) return E_POINTER;
    if (std::optional<Guid> parsed = parse_guid(name)) {
        *clsid = *parsed;
        return S_OK;
    }
    // Text that opens with a brace but did not parse is a malformed class id, so it is not looked
    // up as a ProgID.
    if (name.empty() || name.front() == '{') return CO_E_CLASSSTRING;
    platform::Hive hive(platform::classes_hive_file(install_folder_));
    std::optional<platform::HiveTree> classes = hive.read();
    if (!classes) return CO_E_CLASSSTRING;
    std::optional<std::string> text = platform::clsid_of_progid(*classes, name);
    std::optional<Guid> parsed = text ? parse_guid(*text) : std::nullopt;
    if (!parsed) return CO_E_CLASSSTRING;
    *clsid = *parsed;
    return S_OK;
}

HRESULT ClassLoader::create(std::string_view name, const Guid& iid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    Guid clsid;
    if (HRESULT code = class_id(name, &clsid); failed(code)) {
        last_error_ = "unknown class '" + std::string(name) + "'";
        return code;
    }
    return create(clsid, iid, out);
}

HRESULT ClassLoader::create(const Guid& clsid, const Guid& iid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    platform::Hive hive(platform::classes_hive_file(install_folder_));
    std::optional<platform::HiveTree> classes = hive.read();
    // The lookup uses the upper-case form from to_string, whatever letter case the caller wrote.
    std::optional<std::string> file =
        classes ? platform::inproc_server_file(*classes, to_string(clsid)) : std::nullopt;
    if (!file) {
        last_error_ = "class " + to_string(clsid) + " is not registered";
        return REGDB_E_CLASSNOTREG;
    }
    Server* server = nullptr;
    if (HRESULT code = load_server(*file, &server); failed(code)) return code;
    ComPtr<IClassFactory> factory;
    if (HRESULT code = server->get_class_object(&clsid, &IClassFactory::iid, factory.put_void());
        failed(code))
        return code;
    return factory->CreateInstance(nullptr, iid, out);
}

HRESULT ClassLoader::load_server(const std::string& file, Server** server) {
    std::error_code error;
    std::filesystem::path install = std::filesystem::canonical(install_folder_, error);
    // A relative entry becomes an empty path, which is refused below. Resolving links and ".."
    // first makes the folder check compare real locations.
    std::filesystem::path path = std::filesystem::path(file).is_absolute()
                                     ? std::filesystem::weakly_canonical(file, error)
                                     : std::filesystem::path();
    std::string base = platform::library_base_name(path.filename().string());
    if (error || path.empty() || !inside(path, install) ||
        std::find(known_servers_.begin(), known_servers_.end(), base) == known_servers_.end()) {
        last_error_ = "refused to load '" + file + "': not a known server inside " + install_folder_.string();
        return E_ACCESSDENIED;
    }
    // Paths are compared in resolved form, so classes that share a library share one entry.
    auto loaded =
        std::find_if(servers_.begin(), servers_.end(), [&](const auto& s) { return s->file == path; });
    if (loaded != servers_.end()) {
        *server = loaded->get();
        return S_OK;
    }
    auto entry = std::make_unique<Server>();
    entry->file = path;
    entry->library = platform::DynamicLibrary::open(path.parent_path(), path.filename().string(), {base});
    if (!entry->library.loaded()) {
        last_error_ = "cannot load '" + file + "': " + entry->library.error();
        return CO_E_DLLNOTFOUND;
    }
    entry->get_class_object =
        reinterpret_cast<GetClassObjectFunction>(entry->library.symbol("DllGetClassObject"));
    entry->can_unload_now = reinterpret_cast<CanUnloadNowFunction>(entry->library.symbol("DllCanUnloadNow"));
    if (entry->get_class_object == nullptr) {
        last_error_ = "'" + file + "' has no DllGetClassObject";
        return CO_E_ERRORINDLL;
    }
    *server = entry.get();
    // Only a complete entry gets here. Moving the unique_ptr leaves the Server where it is, so the
    // pointer handed out stays valid when the vector grows.
    servers_.push_back(std::move(entry));
    return S_OK;
}

}  // namespace com
