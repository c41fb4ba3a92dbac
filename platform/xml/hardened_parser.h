// The one libxml2 parser set-up behind every XML text the programs read, as a document tree or as events.
//
// It refuses, each with its own message: documents over 16 MiB, elements nested deeper than 256 levels,
// entity declarations (so no entity expansion can grow a document), external document type definitions and
// external entities, network addresses. It never loads a DTD and never substitutes entities.
#pragma once

#include <libxml/tree.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::xml {

class SaxHandler;

inline constexpr std::size_t kMaxDocumentSize = 16 * 1024 * 1024;
inline constexpr int kMaxNesting = 256;

struct ParseInput {
    ParseInput(std::string_view text, std::string base = {}, bool declared_encoding = false,
               xmlDict* dictionary = nullptr, int options = 0)
        : text(text),
          base(std::move(base)),
          declared_encoding(declared_encoding),
          dictionary(dictionary),
          options(options) {}

    std::string_view text;
    // The address relative references resolve against (an absolute file path); empty for a text.
    std::string base;
    // A file's bytes are decoded as its declaration says; a text is always UTF-8, whatever it declares.
    bool declared_encoding;
    // The name dictionary to share (the style sheet processor wants its documents in its own); may be null.
    xmlDict* dictionary;
    // Further libxml2 options a caller may add; only XML_PARSE_NOCDATA is taken.
    int options;
};

// The tree of a document, owned by the caller (xmlFreeDoc); null with *error saying why.
xmlDocPtr parse_tree(const ParseInput& input, std::string* error);
// Streams the document's events to the handler; false with *error saying why (the handler's stop included).
bool parse_events(const ParseInput& input, SaxHandler& handler, std::string* error);

// The bytes of a local file, at most kMaxDocumentSize of them; refuses addresses with a scheme ("http://").
std::optional<std::string> read_document_file(const std::filesystem::path& file, std::string* error);

}  // namespace platform::xml
