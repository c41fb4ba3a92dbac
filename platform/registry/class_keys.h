// Where the classes hive records a server: "<ProgID>\CLSID" names the class id, a version-independent
// ProgID names its current ProgID in "<ProgID>\CurVer", and the default value of
// "CLSID\{...}\InprocServer32" is the file of the library that serves the class. Class ids are texts in
// the registry form with braces.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "registry.h"

namespace platform {

std::string progid_clsid_key(std::string_view progid);
std::string progid_curver_key(std::string_view progid);
std::string clsid_key(std::string_view clsid);
std::string inproc_server_key(std::string_view clsid);

// The class id a ProgID names, directly or through CurVer (one step); nothing when unknown or not a text.
std::optional<std::string> clsid_of_progid(const HiveTree& classes, std::string_view progid);
// The library file that serves a class; nothing when unknown, empty or not a text.
std::optional<std::string> inproc_server_file(const HiveTree& classes, std::string_view clsid);

}  // namespace platform
