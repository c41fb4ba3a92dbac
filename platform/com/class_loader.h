// Creating objects by ProgID or class id: the classes hive of the install folder names the server library,
// which is loaded only when it lies inside the install folder and has one of the known base names.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dynlib.h"
#include "server.h"

namespace com {

class ClassLoader {
  public:
    ClassLoader(std::filesystem::path install_folder, std::vector<std::string> known_servers);
    ClassLoader(const ClassLoader&) = delete;
    ClassLoader& operator=(const ClassLoader&) = delete;
    // Unloads the libraries that answer DllCanUnloadNow with S_OK; the others stay loaded for the life of
    // the process, so objects that outlive the loader keep their code.
    ~ClassLoader();

    // `name` is a ProgID, a version-independent ProgID or a class id in braces. Results: CO_E_CLASSSTRING
    // for an unknown ProgID or a malformed class id, REGDB_E_CLASSNOTREG for a class id without a server
    // entry, E_ACCESSDENIED for a server outside the install folder or with an unknown base name,
    // CO_E_DLLNOTFOUND when it cannot be loaded, CO_E_ERRORINDLL when it has no DllGetClassObject, and
    // what the library's class factory answers.
    HRESULT create(std::string_view name, const Guid& iid, void** out);
    HRESULT create(const Guid& clsid, const Guid& iid, void** out);
    template <class I>
    HRESULT create(std::string_view name, ComPtr<I>& out) {
        return create(name, I::iid, out.put_void());
    }
    HRESULT class_id(std::string_view name, Guid* clsid) const;

    // Why the last refused creation was refused, for the log.
    const std::string& last_error() const { return last_error_; }

  private:
    struct Server;
    HRESULT load_server(const std::string& file, Server** server);

    std::filesystem::path install_folder_;
    std::vector<std::string> known_servers_;
    std::vector<std::unique_ptr<Server>> servers_;
    std::string last_error_;
};

}  // namespace com
