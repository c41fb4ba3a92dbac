// A server library as hivetool loads it: its registration exports write one class into the classes hive of
// the install folder the library lies in, and remove it again.
#include <dlfcn.h>

#include <cstdint>

#include "class_keys.h"
#include "registry.h"

namespace {

// The value has its top bit set, so it needs the cast to fit the signed type, where it is negative
// and distinct from the 0 of success.
constexpr std::int32_t kFailed = static_cast<std::int32_t>(0x80004005u);
constexpr const char* kClsid = "{5B0C6C3E-1D2A-4E7F-9A61-3C2E8F0D4B17}";
constexpr const char* kProgId = "Tarvelon.Probe.1";

// The address of any function in this library is enough to find the folder it was loaded from, so
// each copy uses the hive of its own install folder.
platform::Hive classes_hive(const void* self) {
    return platform::Hive(platform::classes_hive_file(platform::install_folder_of_module(self)));
}

}  // namespace

// C linkage and default visibility keep the export findable under its plain name.
extern "C" __attribute__((visibility("default"))) std::int32_t DllRegisterServer() {
    Dl_info info{};
    const void* self = reinterpret_cast<const void*>(&DllRegisterServer);
    // Both checks come before the edit: without them there would be no file name to register or no
    // folder to take the hive from.
    if (::dladdr(self, &info) == 0 || platform::install_folder_of_module(self).empty()) return kFailed;
    return classes_hive(self)
                   .edit([&](platform::HiveTree& tree) {
                       // Both keys are written in one edit, and the second only if the first
                       // succeeded; the status returned here tells edit how it went.
                       platform::RegistryStatus status = tree.set(platform::progid_clsid_key(kProgId), "",
                                                                  platform::RegistryValue::text(kClsid));
                       return status.ok() ? tree.set(platform::inproc_server_key(kClsid), "",
                                                     platform::RegistryValue::text(info.dli_fname))
                                          : status;
                   })
                   .ok()
               ? 0
               : kFailed;
}

extern "C" __attribute__((visibility("default"))) std::int32_t DllUnregisterServer() {
    const void* self = reinterpret_cast<const void*>(&DllUnregisterServer);
    if (platform::install_folder_of_module(self).empty()) return kFailed;
    return classes_hive(self)
                   .edit([](platform::HiveTree& tree) {
                       // Removing the program id takes its CLSID subkey along. The class key goes
                       // second, with any parents this leaves empty.
                       platform::RegistryStatus status = tree.remove_key(kProgId);
                       return status.ok() ? tree.remove_key_and_empty_parents(platform::clsid_key(kClsid))
                                          : status;
                   })
                   .ok()
               ? 0
               : kFailed;
}
