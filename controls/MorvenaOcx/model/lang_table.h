// The language table of the matrix workspace and the course shell: every user-visible text by language
// number and key, read from Langs.xml.
//
// The file's root `languages` holds one `lang` element per language in the order of the language numbers
// (0 ru, 1 ua, 2 en, 3 pl); each holds `l` elements whose `name` attribute is the key and whose text content
// is the text. The keys are those of the first language, sorted by their UTF-16 code units; a language that
// lacks a key has an empty text for it, and a key that only a later language lists is not in the table.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xml {
class Document;
}

namespace morvena {

// Receives the lines the model logs (keys looked up in vain, refused texts).
using LogSink = std::function<void(const std::string&)>;

class LangTable {
  public:
    explicit LangTable(LogSink log = {}) : log_(std::move(log)) {}

    // Rebuilds the table from the file; false with *error saying why, the previous table kept.
    bool load(const std::filesystem::path& file, std::string* error);
    bool load_text(std::string_view xml, std::string* error);

    // The text of the key in the language's row; empty (and a log line) for a key that is not in the table,
    // and empty for a language number without a row.
    std::u16string text(int language, std::u16string_view key) const;
    std::string utf8(int language, std::string_view key) const;

    // The index of the key in the sorted key array, or -1 when it is not there.
    int find_key(std::u16string_view key) const;
    const std::vector<std::u16string>& keys() const { return keys_; }
    int language_count() const { return static_cast<int>(rows_.size()); }

  private:
    bool load_document(const platform::xml::Document& doc, std::string* error);
    void log(const std::string& line) const;

    LogSink log_;
    std::vector<std::u16string> keys_;
    std::vector<std::vector<std::u16string>> rows_;
};

}  // namespace morvena
