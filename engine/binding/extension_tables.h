// The two tables through which an Interpreter reaches code in the engine libraries: procedures that rule
// programs call by name, and canonical-form functions of marks. Entries hold no address when they are
// read; each is bound on its first use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ovr {

// A procedure: the name rule programs call, its parameter specifier, the exported symbol and the
// library's base name ("ovralg"; "ovralg.so" and "ovralg.dll" name the same library).
struct ProgDescr {
    static constexpr std::size_t kMaxSpecifier = 40;
    std::string name, specifier, symbol, library;
    void* bound = nullptr;  // the export, kept from the first successful binding on
};

// A canonical-form function: the mark it serves, a key word, the exported symbol and the library.
struct CanDescr {
    std::string mark, key, symbol, library;
    void* bound = nullptr;  // the export, kept from the first successful binding on
};

class ExtensionTables {
  public:
    // A table file's words are at most this long; a longer run of characters reads as several words.
    static constexpr std::size_t kMaxWord = 99;
    // The table files an engine folder holds.
    static constexpr const char* kProcedureFile = "proc_tbl.tbl";
    static constexpr const char* kCanonicalFile = "can_tbl.tbl";

    // The tables installed in an engine folder: the only records a compiled module may bring, since a
    // module is outside input and its records name the exports that calls jump to. Empty when the folder
    // is not absolute or holds no readable tables.
    static ExtensionTables installed(const std::filesystem::path& folder);

    // The engine's own folder, the only place libraries load from. While it is not an absolute path
    // nothing loads, so that no name can reach the system's library search.
    std::filesystem::path library_folder;

    // Read a table file: a count, then four words per record. The answer is 1 when every declared record
    // was read and 0 otherwise; a file that cannot be opened or whose count is missing or below 1 keeps the
    // table as it was, any other file replaces it by the complete records it holds.
    int load_procedure_file(const std::filesystem::path& file);
    int load_canonical_file(const std::filesystem::path& file);

    void set_procedures(std::vector<ProgDescr> records);
    void set_canonicals(std::vector<CanDescr> records);
    const std::vector<ProgDescr>& procedures() const { return procedures_; }
    const std::vector<CanDescr>& canonicals() const { return canonicals_; }
    // Whether the table holds a record equal to this one in every word; library words compare by their
    // base names, and a record without a library matches none.
    bool lists(const ProgDescr& record) const;
    bool lists(const CanDescr& record) const;

    // The first record of that name, bound; null when there is none or its export cannot be had, in
    // which case the next call tries again.
    const ProgDescr* bind_procedure(std::string_view name);
    // The export of the first record for the mark's name, or of the first record with that key word,
    // bound as procedures are; null when there is none or its export cannot be had.
    void* find_can_function(std::string_view mark_name);
    void* find_can_function_by_key(std::string_view key);
    // Whether the table has a record for the mark's name, bound or not.
    bool lists_mark(std::string_view mark_name) const { return first_of_mark_.contains(mark_name); }
    // Changes whenever the canonical table does, so that a mark found absent from it is looked up
    // again only after a change.
    uint64_t canonicals_revision() const { return canonicals_revision_; }
    // Changes whenever the procedure table does: a record bound before stays valid until then.
    uint64_t procedures_revision() const { return procedures_revision_; }

  private:
    // The symbol of a library the engine knows, loaded from library_folder and kept loaded when the symbol
    // is there; null (and the library released) otherwise.
    void* load_symbol(const std::string& library, const std::string& symbol) const;
    void* bind(CanDescr& record) const;

    // Marks without a function ask again at every use, so both lookups are indexed: the position of the
    // first record of each mark name and of each key word.
    void index_canonicals();

    std::vector<ProgDescr> procedures_;
    std::vector<CanDescr> canonicals_;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using TextIndex = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;
    // Rule programs call procedures by name on every request: the position of the first record of each name.
    TextIndex first_of_procedure_, first_of_mark_, first_of_key_;
    uint64_t canonicals_revision_ = 0;
    uint64_t procedures_revision_ = 0;
};

}  // namespace ovr
