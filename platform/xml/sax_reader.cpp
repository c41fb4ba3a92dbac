/*
 * Hands files and texts to the one event parser; a file is read whole first, so an unreadable one
 * fails before the handler sees an event.
 */
#include "sax_reader.h"

#include "hardened_parser.h"

namespace platform::xml {

bool sax_parse_file(const std::filesystem::path& file, SaxHandler& handler, std::string* error) {
    std::optional<std::string> bytes = read_document_file(file, error);
    if (!bytes) return false;
    return parse_events({*bytes, std::filesystem::absolute(file).string(), true}, handler, error);
}

bool sax_parse_text(std::string_view text, SaxHandler& handler, std::string* error) {
    return parse_events(ParseInput(text), handler, error);
}

}  // namespace platform::xml
