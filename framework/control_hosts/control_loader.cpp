/*
 * Builds a class loader restricted to the servers in kControlServers, looked for in the settings'
 * install path.
 */
#include "control_loader.h"

namespace control_hosts {

std::unique_ptr<com::ClassLoader> MakeControlLoader(const framework::CModuleSettings& settings) {
    return std::make_unique<com::ClassLoader>(
        settings.GetInstallPath(),
        std::vector<std::string>(std::begin(kControlServers), std::end(kControlServers)));
}

}  // namespace control_hosts
