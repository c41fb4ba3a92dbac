/*
 * Builds the key paths under which the classes hive records servers and looks up their default
 * values. Both lookups go through default_text, so a missing, empty or non-text value gives
 * nothing in either.
 */
#include "class_keys.h"

namespace platform {

namespace {

std::optional<std::string> default_text(const HiveTree& classes, const std::string& key) {
    // The empty name selects the key's default value.
    const RegistryValue* value = classes.find(key, "");
    if (value == nullptr || value->type() != RegistryType::text || value->data().empty()) return std::nullopt;
    return value->data();
}

}  // namespace

std::string progid_clsid_key(std::string_view progid) { return std::string(progid) + "\\CLSID"; }

std::string progid_curver_key(std::string_view progid) { return std::string(progid) + "\\CurVer"; }

std::string clsid_key(std::string_view clsid) { return "CLSID\\" + std::string(clsid); }

std::string inproc_server_key(std::string_view clsid) { return clsid_key(clsid) + "\\InprocServer32"; }

std::optional<std::string> clsid_of_progid(const HiveTree& classes, std::string_view progid) {
    if (std::optional<std::string> clsid = default_text(classes, progid_clsid_key(progid))) return clsid;
    // CurVer is tried only when the ProgID has no class id of its own. The second lookup does not
    // read CurVer again, so ProgIDs that name each other cannot loop.
    std::optional<std::string> current = default_text(classes, progid_curver_key(progid));
    return current ? default_text(classes, progid_clsid_key(*current)) : std::nullopt;
}

std::optional<std::string> inproc_server_file(const HiveTree& classes, std::string_view clsid) {
    return default_text(classes, inproc_server_key(clsid));
}

}  // namespace platform
