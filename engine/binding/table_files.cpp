// The text forms of the two tables, "proc_tbl.tbl" and "can_tbl.tbl": a decimal count, then four words
// per record, words separated by any white space.
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>

#include "extension_tables.h"

namespace ovr {
namespace {

// Words of at most ExtensionTables::kMaxWord characters.
class TableWords {
  public:
    explicit TableWords(std::istream& in) : in_(in) {}

    std::optional<std::string> next() {
        std::string word;
        int c;
        while ((c = in_.get()) != EOF && std::isspace(c)) {
        }
        for (; c != EOF && !std::isspace(c); c = in_.get()) {
            word += static_cast<char>(c);
            if (word.size() == ExtensionTables::kMaxWord) break;
        }
        if (word.empty()) return std::nullopt;
        return word;
    }

    // The count that opens the file; nothing unless it is a whole number of at least 1.
    std::optional<int> count() {
        std::optional<std::string> word = next();
        int n = 0;
        if (!word) return std::nullopt;
        auto [end, error] = std::from_chars(word->data(), word->data() + word->size(), n);
        if (error != std::errc() || end != word->data() + word->size() || n < 1) return std::nullopt;
        return n;
    }

  private:
    std::istream& in_;
};

}  // namespace

int ExtensionTables::load_procedure_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    TableWords words(in);
    std::optional<int> count = in ? words.count() : std::nullopt;
    if (!count) return 0;
    std::vector<ProgDescr> records;
    while (static_cast<int>(records.size()) < *count) {
        std::optional<std::string> name = words.next(), specifier = words.next(), symbol = words.next();
        // A specifier that does not fit a call's specifier ends the table like a short file.
        if (!name || !specifier || !symbol || specifier->size() > ProgDescr::kMaxSpecifier) break;
        // The last record may lack its library word; it still counts and simply never binds.
        records.push_back({*name, *specifier, *symbol, words.next().value_or(""), nullptr});
    }
    bool complete = static_cast<int>(records.size()) == *count;
    set_procedures(std::move(records));
    return complete ? 1 : 0;
}

int ExtensionTables::load_canonical_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    TableWords words(in);
    std::optional<int> count = in ? words.count() : std::nullopt;
    if (!count) return 0;
    std::vector<CanDescr> records;
    while (static_cast<int>(records.size()) < *count) {
        std::optional<std::string> mark = words.next(), key = words.next(), symbol = words.next(),
                                   library = words.next();
        if (!mark || !key || !symbol || !library) break;
        records.push_back({*mark, *key, *symbol, *library});
    }
    bool complete = static_cast<int>(records.size()) == *count;
    set_canonicals(std::move(records));
    return complete ? 1 : 0;
}

ExtensionTables ExtensionTables::installed(const std::filesystem::path& folder) {
    ExtensionTables tables;
    if (!folder.is_absolute()) return tables;
    tables.library_folder = folder;
    tables.load_procedure_file(folder / kProcedureFile);
    tables.load_canonical_file(folder / kCanonicalFile);
    return tables;
}

}  // namespace ovr
