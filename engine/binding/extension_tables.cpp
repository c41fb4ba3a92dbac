/*
 * Finds the addresses of library functions, procedures by name and canonicals by mark or key, and
 * loads each one only when it is first asked for. Setting a table replaces its records and
 * rebuilds the maps to positions in the vector; a lookup goes through a map to the record, whose
 * bound field keeps the address for later calls. As the maps hold positions, canonicals_ must not
 * be reordered without running index_canonicals again.
 */
#include "extension_tables.h"

#include <algorithm>

#include "dynlib.h"

namespace ovr {

const ProgDescr* ExtensionTables::bind_procedure(std::string_view name) {
    auto found = first_of_procedure_.find(name);
    if (found == first_of_procedure_.end()) return nullptr;
    ProgDescr& record = procedures_[found->second];
    // A failed load leaves bound null, so the next call tries again. The record returned lies in
    // procedures_, so the pointer does not outlast the next set_procedures.
    if (record.bound == nullptr) record.bound = load_symbol(record.library, record.symbol);
    return record.bound != nullptr ? &record : nullptr;
}

void ExtensionTables::set_procedures(std::vector<ProgDescr> records) {
    ++procedures_revision_;
    procedures_ = std::move(records);
    first_of_procedure_.clear();
    // try_emplace keeps the entry already there: of two records with one name at positions 0 and
    // 3, position 0 stays and the later one is not reached by name.
    for (std::size_t i = 0; i < procedures_.size(); ++i) first_of_procedure_.try_emplace(procedures_[i].name, i);
}

void ExtensionTables::set_canonicals(std::vector<CanDescr> records) {
    canonicals_ = std::move(records);
    index_canonicals();
}

void ExtensionTables::index_canonicals() {
    ++canonicals_revision_;
    first_of_mark_.clear();
    first_of_key_.clear();
    for (std::size_t i = 0; i < canonicals_.size(); ++i) {
        first_of_mark_.try_emplace(canonicals_[i].mark, i);
        first_of_key_.try_emplace(canonicals_[i].key, i);
    }
}

void* ExtensionTables::find_can_function(std::string_view mark_name) {
    auto found = first_of_mark_.find(mark_name);
    return found == first_of_mark_.end() ? nullptr : bind(canonicals_[found->second]);
}

void* ExtensionTables::find_can_function_by_key(std::string_view key) {
    auto found = first_of_key_.find(key);
    return found == first_of_key_.end() ? nullptr : bind(canonicals_[found->second]);
}

// Rules rebind marks to table functions many times a request; opening the library for each would
// cost a file lookup every time.
void* ExtensionTables::bind(CanDescr& record) const {
    if (record.bound == nullptr) record.bound = load_symbol(record.library, record.symbol);
    return record.bound;
}

namespace {

bool same_library(const std::string& a, const std::string& b) {
    // Two spellings of a library count as equal when their base names agree; a name without a base
    // matches nothing, not even itself.
    std::string base = platform::library_base_name(a);
    return !base.empty() && base == platform::library_base_name(b);
}

}  // namespace

bool ExtensionTables::lists(const ProgDescr& record) const {
    return std::any_of(procedures_.begin(), procedures_.end(), [&record](const ProgDescr& p) {
        return p.name == record.name && p.specifier == record.specifier && p.symbol == record.symbol &&
               same_library(p.library, record.library);
    });
}

bool ExtensionTables::lists(const CanDescr& record) const {
    return std::any_of(canonicals_.begin(), canonicals_.end(), [&record](const CanDescr& c) {
        return c.mark == record.mark && c.key == record.key && c.symbol == record.symbol &&
               same_library(c.library, record.library);
    });
}

void* ExtensionTables::load_symbol(const std::string& library, const std::string& symbol) const {
    // A relative folder would depend on the process's working folder, so nothing is loaded from
    // one.
    if (!library_folder.is_absolute()) return nullptr;
    platform::DynamicLibrary lib = platform::DynamicLibrary::open(
        library_folder, library, {"ovrm", "ovralg", "ovrext", "ovrrep", "ovrbasis"});
    void* address = lib.symbol(symbol.c_str());
    // A library that provided a symbol stays for the life of the process: its functions are in use.
    if (address != nullptr) lib.keep();
    return address;
}

}  // namespace ovr
