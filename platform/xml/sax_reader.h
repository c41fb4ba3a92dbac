// Reading an XML file or text as a stream of events, under the same hardened parser set-up as the document
// tree. Texts arrive as UTF-8; every text node's characters are reported, white space included.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xml {

struct SaxAttribute {
    std::string_view uri;
    std::string_view local_name;
    std::string_view qualified_name;
    std::string_view value;
};

// Receives the events in document order. An event returning false stops the parse, which then fails; the
// handler keeps its own account of why.
class SaxHandler {
  public:
    virtual ~SaxHandler() = default;

    virtual bool start_document() { return true; }
    virtual bool end_document() { return true; }
    virtual bool start_element(std::string_view uri, std::string_view local_name,
                               std::string_view qualified_name,
                               const std::vector<SaxAttribute>& attributes) = 0;
    virtual bool end_element(std::string_view uri, std::string_view local_name,
                             std::string_view qualified_name) = 0;
    // Character data may come in several pieces for one text node.
    virtual bool characters(std::string_view text) = 0;
    virtual bool processing_instruction(std::string_view /*target*/, std::string_view /*data*/) {
        return true;
    }
};

// False with *error saying why: unreadable or refused input, malformed XML, or a handler's stop.
[[nodiscard]] bool sax_parse_file(const std::filesystem::path& file, SaxHandler& handler, std::string* error);
[[nodiscard]] bool sax_parse_text(std::string_view text, SaxHandler& handler, std::string* error);

}  // namespace platform::xml
