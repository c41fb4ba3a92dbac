// The texts a program shows (menus, captions, labels, messages), looked up by key in its language file.
//
// A language file is XML: every element named exactly "item", at any depth, holds one text in its
// attributes `key` and `val`. In a value "&lt;" stands for "<" (written "&amp;lt;" in the file) and a
// backslash followed by "n" for a line feed. Keys compare exactly; a later item replaces an earlier one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "sax_content_reader.h"

namespace framework {

class LanguageStrings {
  public:
    // Adds the items of the file. False, with *error saying why, when the file cannot be read or is not
    // well-formed, or an item lacks `key` or `val`; the items read before the failure are kept.
    bool LoadLanguageFile(const std::filesystem::path& file, std::string* error = nullptr);
    // The text under the key. A key the file lacks shows as itself, so the user sees a name to report
    // instead of an empty box, and goes to the log (standard error) once.
    std::string GetLanguageString(std::string_view key) const;
    // The text under the key; none when the file lacks it.
    std::optional<std::string> Find(std::string_view key) const;

    std::size_t Size() const { return texts_.size(); }
    void Store(std::string key, std::string value) {
        texts_.insert_or_assign(std::move(key), std::move(value));
    }

  private:
    std::unordered_map<std::string, std::string> texts_;
    mutable std::unordered_set<std::string> missing_logged_;
};

// Reads the items of a language file into a table.
class CLanguageFileHandler final : public CVBSAXContentHandler {
  public:
    explicit CLanguageFileHandler(LanguageStrings& table) : table_(table) {}

    void startElement(std::string_view uri, std::string_view local_name, std::string_view qualified_name,
                      const CVBSAXAttributes& attributes) override;

  private:
    LanguageStrings& table_;
};

// The value of an item as the program shows it: "&lt;" made "<", then backslash-n made a line feed.
std::string UnescapeLanguageValue(std::string_view value);

// The text with its first "%s" replaced by the argument (a path, a name), as the messages take them.
std::string FormatLanguageText(std::string_view text, std::string_view argument);

// The process's table, filled once at program start from the program's own language file.
LanguageStrings& ProcessLanguageStrings();
bool LoadLanguageFile(const std::filesystem::path& file, std::string* error = nullptr);
std::string GetLanguageString(std::string_view key);

}  // namespace framework
