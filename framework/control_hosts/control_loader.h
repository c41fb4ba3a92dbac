// The loader of the controls a program module hosts: their servers in the install folder the module's
// settings name, and no other library.
#pragma once

#include <memory>

#include "class_loader.h"
#include "module_settings.h"

namespace control_hosts {

// The base names of the hosted controls' server libraries.
inline constexpr const char* kControlServers[] = {"Formulapad", "Refpane", "Rulerkit"};

std::unique_ptr<com::ClassLoader> MakeControlLoader(const framework::CModuleSettings& settings);

}  // namespace control_hosts
