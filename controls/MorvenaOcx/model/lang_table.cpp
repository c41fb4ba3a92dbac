/*
 * Turns a language XML document into one sorted key array and one row of texts per language, then
 * answers lookups by binary search. Both load functions parse first and hand the document to
 * load_document, which replaces keys_ and rows_ together at the end. The two must always match:
 * position n of every row belongs to key n.
 */
#include "lang_table.h"

#include <algorithm>
#include <optional>

#include "text_encoding.h"
#include "xml_document.h"

namespace morvena {
namespace {

// Looks at direct children only and keeps their document order, from which load_document takes the
// language numbers.
std::vector<platform::xml::Node> child_elements(const platform::xml::Node& node, std::string_view name) {
    std::vector<platform::xml::Node> found;
    for (const platform::xml::Node& child : node.children())
        if (child.kind() == platform::xml::NodeKind::element && child.name() == name) found.push_back(child);
    return found;
}

}  // namespace

bool LangTable::load(const std::filesystem::path& file, std::string* error) {
    std::optional<platform::xml::Document> doc = platform::xml::Document::load_file(file, {}, error);
    return doc && load_document(*doc, error);
}

bool LangTable::load_text(std::string_view xml, std::string* error) {
    std::optional<platform::xml::Document> doc = platform::xml::Document::load_text(xml, {}, error);
    return doc && load_document(*doc, error);
}

// The error pointer must not be null, since the refusals below write through it directly.
bool LangTable::load_document(const platform::xml::Document& doc, std::string* error) {
    platform::xml::Node root = doc.root();
    if (!root || root.name() != "languages") {
        *error = "the language table has no root element languages";
        return false;
    }
    std::vector<platform::xml::Node> languages = child_elements(root, "lang");
    if (languages.empty()) {
        *error = "the language table lists no lang element";
        return false;
    }

    // Every row is read before anything of the table changes, so a refused file keeps the old one.
    std::vector<std::vector<std::pair<std::u16string, std::u16string>>> entries;
    for (const platform::xml::Node& language : languages) {
        auto& row = entries.emplace_back();
        for (const platform::xml::Node& l : child_elements(language, "l")) {
            std::optional<std::string> name = l.attribute("name");
            if (!name) {
                *error = "an l element of the language table has no name";
                return false;
            }
            // A single name or text that cannot be converted refuses the whole document.
            std::optional<std::u16string> key = platform::utf8_to_u16string(*name, error);
            std::optional<std::u16string> text = platform::utf8_to_u16string(l.text(), error);
            if (!key || !text) return false;
            row.emplace_back(std::move(*key), std::move(*text));
        }
    }

    // The list of languages is not empty here, so front() is valid. Sorting serves the binary
    // search in find_key and puts equal keys side by side for unique: b, a, b becomes a, b.
    std::vector<std::u16string> keys;
    for (const auto& entry : entries.front()) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    keys_ = std::move(keys);
    rows_.assign(entries.size(), std::vector<std::u16string>(keys_.size()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (auto& [key, text] : entries[i]) {
            int index = find_key(key);
            // A key the first language lacks has no place in the table: dropped, never written over another.
            if (index < 0) {
                log("language " + std::to_string(i) + " lists the key " +
                    platform::u16string_to_utf8(key).value_or("?") + ", which the first language lacks");
                continue;
            }
            // A key listed twice in one language keeps its last text, because the later entry
            // overwrites the earlier one.
            rows_[i][index] = std::move(text);
        }
    return true;
}

int LangTable::find_key(std::u16string_view key) const {
    // lower_bound stops at the first key not less than the wanted one, which may be a different
    // key: with a and c in the table, b lands on c. Hence the equality test.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    return at != keys_.end() && *at == key ? static_cast<int>(at - keys_.begin()) : -1;
}

std::u16string LangTable::text(int language, std::u16string_view key) const {
    // Checked before the key, so a language number without a row leaves no log line and rows_ is
    // not indexed outside its range.
    if (language < 0 || language >= language_count()) return {};
    int index = find_key(key);
    if (index < 0) {
        log("no language text for the key " + platform::u16string_to_utf8(key).value_or("?"));
        return {};
    }
    return rows_[language][index];
}

std::string LangTable::utf8(int language, std::string_view key) const {
    std::optional<std::u16string> wide = platform::utf8_to_u16string(key);
    // A key that cannot be converted never reaches text(), so it gives an empty text without a log
    // line.
    if (!wide) return {};
    return platform::u16string_to_utf8(text(language, *wide)).value_or(std::string());
}

void LangTable::log(const std::string& line) const {
    if (log_) log_(line);
}

}  // namespace morvena
