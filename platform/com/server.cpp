/*
 * Hands out class factories, answers whether the library may be unloaded, and writes or removes
 * its classes' registry keys. A request looks the class id up in the library's table and wraps the
 * entry in a reference-counted factory, which makes objects through the entry's create function.
 * Factories and locks go into the same module_usage count as the objects, and the unload answer
 * reads that count. Registering and unregistering share one path: find the file that holds a given
 * address, open the hive of its install folder, and treat all classes within one edit.
 */
#include "server.h"

#include <dlfcn.h>

#include <filesystem>
#include <new>

#include "class_keys.h"
#include "module_usage.h"
#include "registry.h"

namespace com {
namespace {

// Lives on the heap and deletes itself with its last reference. Each request gets a factory of its
// own, so nothing may rely on two requests returning the same pointer.
class ClassFactory final : public IClassFactory {
  public:
    // Counted from construction to destruction, so a host holding just a factory still keeps the
    // library's code loaded.
    explicit ClassFactory(const ClassInfo& info) : info_(info) { module_usage::add(); }
    ~ClassFactory() { module_usage::remove(); }

    HRESULT QueryInterface(const Guid& iid, void** out) override {
        bool known = iid == IUnknown::iid || iid == IClassFactory::iid;
        // Both interface ids give the same pointer, which keeps the object's identity the same
        // whichever one a host asks for.
        return hand_out(known ? static_cast<IClassFactory*>(this) : nullptr, out);
    }
    std::uint32_t AddRef() override { return refs_.add(); }
    std::uint32_t Release() override {
        std::uint32_t left = refs_.drop();
        // The count is copied to a local first, because no member may be read once the object is
        // deleted.
        if (left == 0) delete this;
        return left;
    }
    HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        // The out pointer is already null here, so a refused caller never sees a stale value.
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        return info_.create(iid, out);
    }
    HRESULT LockServer(bool lock) override {
        // The lock belongs to the library and not to this factory: it outlives the factory and may
        // be undone through another one. Each lock needs exactly one unlock.
        lock ? module_usage::add() : module_usage::remove();
        return S_OK;
    }

  private:
    // Held by reference, so the class table entry has to outlive the factory.
    const ClassInfo& info_;
    RefCount refs_;
};

// The first entry with the id wins, so a later duplicate would never be served. Entries are
// dereferenced unchecked and must not be null.
const ClassInfo* find_class(ServerClasses classes, const Guid& clsid) {
    for (const ClassInfo* info : classes)
        if (info->clsid == clsid) return info;
    return nullptr;
}

struct ServerFile {
    std::filesystem::path library;
    std::filesystem::path install_folder;
};

// Fills `file` for use only when it returns true; after a failure the library path may be set
// without a folder.
bool locate(const void* address, ServerFile& file) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return false;
    std::error_code error;
    // Resolves links and relative parts, so the install folder is judged by where the file really
    // lies. The error overload reports a failed lookup instead of throwing.
    file.library = std::filesystem::canonical(info.dli_fname, error);
    if (error) return false;
    file.install_folder = platform::install_folder_of(file.library);
    return !file.install_folder.empty();
}

platform::RegistryStatus write_class(platform::HiveTree& tree, const ClassInfo& info,
                                     const std::string& library) {
    using platform::RegistryValue;
    const std::string clsid = to_string(info.clsid);
    const std::string key = platform::clsid_key(clsid);
    const RegistryValue description = RegistryValue::text(std::string(info.description));
    // Each row is a key path, then a value name and its value. InprocServer32 appears twice
    // because it carries two values. A ProgID of "Ruler.1" yields the keys "Ruler.1" and
    // "Ruler.1\CLSID".
    std::pair<std::string, std::pair<std::string, RegistryValue>> rows[] = {
        {key, {"", description}},
        {key + "\\ProgID", {"", RegistryValue::text(std::string(info.prog_id))}},
        {platform::inproc_server_key(clsid), {"", RegistryValue::text(library)}},
        {platform::inproc_server_key(clsid), {"ThreadingModel", RegistryValue::text("Apartment")}},
        {std::string(info.prog_id), {"", description}},
        {platform::progid_clsid_key(info.prog_id), {"", RegistryValue::text(clsid)}},
    };
    // The first refused row ends the writing and its status goes back through the edit.
    for (const auto& [path, value] : rows)
        if (platform::RegistryStatus status = tree.set(path, value.first, value.second); !status.ok())
            return status;
    // A class without this second name is complete here; going on would build key paths from an
    // empty name.
    if (info.version_independent_prog_id.empty()) return {};
    const std::string independent(info.version_independent_prog_id);
    std::pair<std::string, RegistryValue> independent_rows[] = {
        {key + "\\VersionIndependentProgID", RegistryValue::text(independent)},
        {independent, description},
        {platform::progid_clsid_key(independent), RegistryValue::text(clsid)},
        {platform::progid_curver_key(independent), RegistryValue::text(std::string(info.prog_id))},
    };
    for (const auto& [path, value] : independent_rows)
        if (platform::RegistryStatus status = tree.set(path, "", value); !status.ok()) return status;
    return {};
}

void remove_progid(platform::HiveTree& tree, std::string_view prog_id, const std::string& clsid) {
    if (prog_id.empty()) return;
    const platform::RegistryValue* named = tree.find(platform::progid_clsid_key(prog_id), "");
    // Only a ProgID still pointing at this class is removed. If "Ruler" was since registered for
    // {B}, unregistering {A} finds "{B}" and leaves the key alone.
    if (named != nullptr && named->data() == clsid) tree.remove_key(prog_id);
}

HRESULT change_hive(ServerClasses classes, const void* address, bool registering) {
    ServerFile file;
    // Comes before any hive is opened, so a library outside an install folder changes nothing.
    if (!locate(address, file)) return SELFREG_E_CLASS;
    platform::Hive hive(platform::classes_hive_file(file.install_folder));
    // The return type is spelled out because the braced empty return at the end could not be
    // deduced.
    platform::RegistryStatus status = hive.edit([&](platform::HiveTree& tree) -> platform::RegistryStatus {
        for (const ClassInfo* info : classes) {
            if (registering) {
                if (auto written = write_class(tree, *info, file.library.string()); !written.ok())
                    return written;
                continue;
            }
            const std::string clsid = to_string(info->clsid);
            remove_progid(tree, info->prog_id, clsid);
            remove_progid(tree, info->version_independent_prog_id, clsid);
            tree.remove_key(platform::clsid_key(clsid));
        }
        // Registering made the "CLSID" key; the last class to leave takes it away again.
        if (!registering && tree.has_key("CLSID") && tree.subkeys("CLSID").empty() &&
            tree.values("CLSID").empty())
            tree.remove_key("CLSID");
        return {};
    });
    return status.ok() ? S_OK : SELFREG_E_CLASS;
}

}  // namespace

HRESULT server_get_class_object(ServerClasses classes, const Guid* clsid, const Guid* iid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (clsid == nullptr || iid == nullptr) return E_INVALIDARG;
    const ClassInfo* info = find_class(classes, *clsid);
    if (info == nullptr) return CLASS_E_CLASSNOTAVAILABLE;
    ClassFactory* factory = new (std::nothrow) ClassFactory(*info);
    if (factory == nullptr) return E_OUTOFMEMORY;
    factory->AddRef();
    // The temporary reference keeps the factory alive during the query. Releasing it afterwards
    // leaves the caller's reference, or destroys the factory if the query gave none.
    HRESULT code = factory->QueryInterface(*iid, out);
    factory->Release();
    return code;
}

HRESULT server_can_unload_now() { return module_usage::count() == 0 ? S_OK : S_FALSE; }

// The address only serves to find the library's file; the entry point macro passes that of the
// exported function itself, which lies in the right library by nature.
HRESULT server_register(ServerClasses classes, const void* address) {
    return change_hive(classes, address, true);
}

HRESULT server_unregister(ServerClasses classes, const void* address) {
    return change_hive(classes, address, false);
}

}  // namespace com
