/*
 * Fills a key-to-text table from XML language files and answers lookups from it. The reader calls
 * the handler for each element, and the handler unescapes an item's value and stores it straight
 * into the table. The free functions at the end do the same on one table shared by the whole
 * process, which has to be loaded before its texts are asked for.
 */
#include "language_strings.h"

#include <iostream>

namespace framework {
namespace {

// The search resumes behind the inserted text, so a replacement is never scanned again. An empty
// from would match forever and must not be passed.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// There is no escape for the backslash itself: a value holding C:\new comes out with a line feed
// in place of \n.
std::string UnescapeLanguageValue(std::string_view value) {
    std::string text(value);
    replace_all(text, "&lt;", "<");
    replace_all(text, "\\n", "\n");
    return text;
}

std::string FormatLanguageText(std::string_view text, std::string_view argument) {
    std::string result(text);
    std::size_t at = result.find("%s");
    if (at != std::string::npos) result.replace(at, 2, argument);
    return result;
}

void CLanguageFileHandler::startElement(std::string_view /*uri*/, std::string_view local_name,
                                        std::string_view /*qualified_name*/,
                                        const CVBSAXAttributes& attributes) {
    if (local_name != "item") return;
    // Both attributes are fetched before anything is stored, so an item lacking one leaves no half
    // entry behind.
    std::string key = attributes.GetValueFromName("", "key");
    std::string value = attributes.GetValueFromName("", "val");
    table_.Store(std::move(key), UnescapeLanguageValue(value));
}

bool LanguageStrings::LoadLanguageFile(const std::filesystem::path& file, std::string* error) {
    // The handler writes into this table while parsing runs, which is why items before an error
    // stay. A caller who needs all or nothing should load into a fresh table first.
    CLanguageFileHandler handler(*this);
    CVBSAXXMLReader reader;
    reader.PutContentHandler(handler);
    try {
        reader.ParseURL(file);
        return true;
    } catch (const CComException& failure) {
        if (error != nullptr) *error = file.string() + ": " + failure.what();
        return false;
    }
}

std::string LanguageStrings::GetLanguageString(std::string_view key) const {
    if (std::optional<std::string> text = Find(key)) return *std::move(text);
    // emplace reports true only for a key not yet in the set, which limits the log to one line per
    // key.
    if (missing_logged_.emplace(key).second)
        std::cerr << "language: no text for the key \"" << key << "\"; the key is shown instead\n";
    return std::string(key);
}

std::optional<std::string> LanguageStrings::Find(std::string_view key) const {
    auto found = texts_.find(std::string(key));
    if (found == texts_.end()) return std::nullopt;
    return found->second;
}

// The table is built on the first call and lives until the process exits.
LanguageStrings& ProcessLanguageStrings() {
    static LanguageStrings table;
    return table;
}

bool LoadLanguageFile(const std::filesystem::path& file, std::string* error) {
    return ProcessLanguageStrings().LoadLanguageFile(file, error);
}

std::string GetLanguageString(std::string_view key) {
    return ProcessLanguageStrings().GetLanguageString(key);
}

}  // namespace framework
