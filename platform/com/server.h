// A server library: its class factories and the four entry points hosts and hivetool look up by name.
//
//   const com::ClassInfo* const server_classes[] = {&Ruler::class_info, &Mark::class_info};
//   COM_SERVER_ENTRY_POINTS(server_classes)
#pragma once

#include <span>

#include "class_info.h"

namespace com {

class IClassFactory : public IUnknown {
  public:
    static constexpr Guid iid = make_guid("{00000001-0000-0000-C000-000000000046}");

    // CLASS_E_NOAGGREGATION for an outer object: no class here is aggregated.
    virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) = 0;
    // A lock keeps the library loaded without an object.
    virtual HRESULT LockServer(bool lock) = 0;

  protected:
    ~IClassFactory() = default;
};

// The entry points as hosts bind them.
using GetClassObjectFunction = HRESULT (*)(const Guid* clsid, const Guid* iid, void** out);
using CanUnloadNowFunction = HRESULT (*)();
using RegisterServerFunction = HRESULT (*)();

using ServerClasses = std::span<const ClassInfo* const>;

// CLASS_E_CLASSNOTAVAILABLE for a class the library does not serve.
HRESULT server_get_class_object(ServerClasses classes, const Guid* clsid, const Guid* iid, void** out);
// S_OK when no object and no lock of this library is alive, else S_FALSE.
HRESULT server_can_unload_now();
// Writes, for each class, its ProgID and version-independent ProgID (each with CLSID, the latter with
// CurVer) and "CLSID\{...}" with ProgID, VersionIndependentProgID and InprocServer32 (the library's file,
// ThreadingModel "Apartment") into the classes hive of the install folder holding the library with
// `address`. SELFREG_E_CLASS when the library lies in no install folder or the hive refuses the change.
HRESULT server_register(ServerClasses classes, const void* address);
// Removes exactly those keys; a ProgID that now names another class is left to it.
HRESULT server_unregister(ServerClasses classes, const void* address);

}  // namespace com

#define COM_SERVER_ENTRY_POINTS(classes)                                                             \
    extern "C" __attribute__((visibility("default"))) com::HRESULT DllGetClassObject(                \
        const com::Guid* clsid, const com::Guid* iid, void** out) {                                  \
        return com::server_get_class_object(classes, clsid, iid, out);                               \
    }                                                                                                \
    extern "C" __attribute__((visibility("default"))) com::HRESULT DllCanUnloadNow() {               \
        return com::server_can_unload_now();                                                         \
    }                                                                                                \
    extern "C" __attribute__((visibility("default"))) com::HRESULT DllRegisterServer() {             \
        return com::server_register(classes, reinterpret_cast<const void*>(&DllRegisterServer));     \
    }                                                                                                \
    extern "C" __attribute__((visibility("default"))) com::HRESULT DllUnregisterServer() {           \
        return com::server_unregister(classes, reinterpret_cast<const void*>(&DllUnregisterServer)); \
    }
