/*
 * Parses XML held in memory with libxml2, either into a tree or into calls on a handler, and
 * refuses external definitions, entity declarations and too deep nesting. Both ways go through
 * run, which installs the callbacks below and hangs a ParseState on the parser for them to share.
 * A null handler in that state means a tree: the callbacks then pass what they accept to libxml2's
 * own builders. A refusal is noted in the state and stops the parser, and run turns it into the
 * error text once parsing has ended. Reading a file into memory is a separate step with the same
 * size limit.
 */
#include "hardened_parser.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <fstream>
#include <regex>

#include "sax_reader.h"

namespace platform::xml {
namespace {

// libxml2 passes null for a missing prefix, namespace or identifier, which becomes an empty view
// here. The view borrows the parser's text and must not be kept beyond the callback.
std::string_view view(const xmlChar* text) {
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// What one parse has seen, reached from the parser through its _private field.
struct ParseState {
    SaxHandler* handler = nullptr;  // null when building a tree
    // The number of elements now open: raised at each start and lowered at each end.
    int depth = 0;
    std::string refusal;      // why the set-up stopped the parse
    std::string first_error;  // libxml2's first error
};

// The context of every callback is the parser itself, because run stores the parser as its own
// userData.
xmlParserCtxtPtr parser_of(void* context) { return static_cast<xmlParserCtxtPtr>(context); }
ParseState& state_of(void* context) { return *static_cast<ParseState*>(parser_of(context)->_private); }

// Only the first reason is kept, since callbacks can still come after a stop and would hide the
// real cause. The stop does not leave the calling callback, so callers must return without further
// work on the input.
void refuse(void* context, std::string reason) {
    ParseState& state = state_of(context);
    if (state.refusal.empty()) {
        const int line = xmlSAX2GetLineNumber(context);
        state.refusal = "line " + std::to_string(line) + ": " + std::move(reason);
    }
    xmlStopParser(parser_of(context));
}

void on_error(void* context, xmlErrorPtr error) {
    // Warnings do not make a parse fail.
    if (error == nullptr || error->level < XML_ERR_ERROR) return;
    ParseState& state = state_of(context);
    // Later errors are often only consequences of the first, so that one is reported.
    if (!state.first_error.empty()) return;
    std::string message = error->message != nullptr ? error->message : "malformed XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    state.first_error = "line " + std::to_string(error->line) + ": " + message;
}

void on_internal_subset(void* context, const xmlChar* name, const xmlChar* public_id,
                        const xmlChar* system_id) {
    if (public_id != nullptr || system_id != nullptr) {
        refuse(context,
               "external document type definitions are refused (\"" + std::string(view(system_id)) + "\")");
        return;
    }
    // A plain declaration such as <!DOCTYPE a> is accepted. It becomes part of a tree, while a
    // handler is told nothing of it.
    if (state_of(context).handler == nullptr) xmlSAX2InternalSubset(context, name, public_id, system_id);
}

// Called at the end of every document type declaration, with the external identifiers it named, if any.
void on_external_subset(void* context, const xmlChar*, const xmlChar* public_id, const xmlChar* system_id) {
    if (public_id != nullptr || system_id != nullptr)
        refuse(context,
               "external document type definitions are refused (\"" + std::string(view(system_id)) + "\")");
}

// Every declared entity is refused, even a harmless internal one, so nested entities cannot grow
// into a huge text. The predefined ones such as &amp; need no declaration and keep working.
void on_entity_declaration(void* context, const xmlChar* name, int, const xmlChar*, const xmlChar*,
                           xmlChar*) {
    refuse(context, "entity declarations are refused (entity \"" + std::string(view(name)) + "\")");
}

void on_unparsed_entity(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, const xmlChar*) {
    refuse(context, "entity declarations are refused (entity \"" + std::string(view(name)) + "\")");
}

xmlParserInputPtr on_resolve_entity(void* context, const xmlChar*, const xmlChar* system_id) {
    refuse(context, "external entities are refused (\"" + std::string(view(system_id)) + "\")");
    // Null gives the parser no input to read in the entity's place.
    return nullptr;
}

// An attribute's value as written. Without entity substitution libxml2 hands every "&" of a value on as
// "&#38;" (for the tree builder to decode), so each "&#38;" stands for exactly one "&".
std::string attribute_value(std::string_view raw) {
    std::string value;
    value.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        // What was written out is not looked at again, so "&#38;lt;" becomes "&lt;" and not "<".
        // Near the end of the value compare sees fewer than five characters and simply finds no
        // match.
        if (raw.compare(at, 5, "&#38;") == 0) {
            value.push_back('&');
            at += 5;
        } else {
            value.push_back(raw[at++]);
        }
    }
    return value;
}

void on_start_element(void* context, const xmlChar* local_name, const xmlChar* prefix, const xmlChar* uri,
                      int namespace_count, const xmlChar** namespaces, int attribute_count,
                      int defaulted_count, const xmlChar** attributes) {
    ParseState& state = state_of(context);
    // The count includes this element, so one at level kMaxNesting is accepted and the next level
    // is refused before a builder or handler sees it.
    if (++state.depth > kMaxNesting) {
        refuse(context, "elements nest deeper than " + std::to_string(kMaxNesting) + " levels");
        return;
    }
    if (state.handler == nullptr) {
        xmlSAX2StartElementNs(context, local_name, prefix, uri, namespace_count, namespaces, attribute_count,
                              defaulted_count, attributes);
        return;
    }
    const auto qualified = [](const xmlChar* prefix, const xmlChar* local) {
        return prefix != nullptr ? std::string(view(prefix)) + ":" + std::string(view(local))
                                 : std::string(view(local));
    };
    const std::string element_name = qualified(prefix, local_name);
    // Each attribute comes as five pointers: local name, prefix, URI, value start and value end.
    std::vector<std::string> attribute_names;
    // Room for all strings is taken first, so that adding one never moves the earlier ones, which
    // the entries of list may refer to.
    attribute_names.reserve(attribute_count);
    std::vector<std::string> attribute_values;
    attribute_values.reserve(attribute_count);
    // Namespace declarations arrive separately in namespaces and are not put into this list.
    std::vector<SaxAttribute> list;
    list.reserve(attribute_count);
    for (int i = 0; i < attribute_count; ++i) {
        // The third attribute, i = 2, starts at pointer 10. Its value has no closing zero, so the
        // length comes from the distance between a[3] and a[4].
        const xmlChar** a = attributes + 5 * i;
        attribute_names.push_back(qualified(a[1], a[0]));
        attribute_values.push_back(
            attribute_value({reinterpret_cast<const char*>(a[3]), std::size_t(a[4] - a[3])}));
        list.push_back({view(a[2]), view(a[0]), attribute_names.back(), attribute_values.back()});
    }
    if (!state.handler->start_element(view(uri), view(local_name), element_name, list))
        refuse(context, "the reader's handler stopped at element \"" + element_name + "\"");
}

void on_end_element(void* context, const xmlChar* local_name, const xmlChar* prefix, const xmlChar* uri) {
    ParseState& state = state_of(context);
    // Done in both modes, to match the count at the start; otherwise siblings would add up as if
    // they were nested.
    --state.depth;
    if (state.handler == nullptr) {
        xmlSAX2EndElementNs(context, local_name, prefix, uri);
        return;
    }
    const std::string name = prefix != nullptr
                                 ? std::string(view(prefix)) + ":" + std::string(view(local_name))
                                 : std::string(view(local_name));
    if (!state.handler->end_element(view(uri), view(local_name), name))
        refuse(context, "the reader's handler stopped at the end of \"" + name + "\"");
}

// Installed only when there is a handler, so it is used without a null check. The text has no
// closing zero, and libxml2 may deliver one run of text in several calls.
void on_characters(void* context, const xmlChar* text, int length) {
    if (!state_of(context).handler->characters({reinterpret_cast<const char*>(text), std::size_t(length)}))
        refuse(context, "the reader's handler stopped at a text");
}

void on_start_document(void* context) {
    if (!state_of(context).handler->start_document())
        refuse(context, "the reader's handler stopped at the start");
}

void on_end_document(void* context) {
    // libxml2 ends the document even after a stop; the handler hears nothing more after one.
    if (state_of(context).refusal.empty() && !state_of(context).handler->end_document())
        refuse(context, "the reader's handler stopped at the end");
}

void on_processing_instruction(void* context, const xmlChar* target, const xmlChar* data) {
    // An instruction without data reaches the handler with an empty view.
    if (!state_of(context).handler->processing_instruction(view(target), view(data)))
        refuse(context, "the reader's handler stopped at a processing instruction");
}

// Parses with the given state; the tree, when one was built and the parse succeeded, goes to *tree.
bool run(const ParseInput& input, ParseState& state, xmlDocPtr* tree, std::string* error) {
    const auto fail = [&](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return false;
    };
    // Checked before the size is narrowed to int below, which 16 MiB fits easily.
    if (input.text.size() > kMaxDocumentSize) return fail("the document is larger than 16 MiB");
    xmlParserCtxtPtr parser =
        xmlCreateMemoryParserCtxt(input.text.data(), static_cast<int>(input.text.size()));
    if (parser == nullptr) return fail("the XML parser cannot be created");
    if (!input.base.empty())
        parser->input->filename = reinterpret_cast<char*>(xmlStrdup(BAD_CAST input.base.c_str()));
    // The parser gives up its own dictionary and takes a reference to the caller's. Freeing the
    // parser drops that reference, and the caller still holds its own.
    if (input.dictionary != nullptr) {
        xmlDictFree(parser->dict);
        parser->dict = input.dictionary;
        xmlDictReference(parser->dict);
    }
    // NONET: nothing is fetched; without NOENT and DTDLOAD nothing is substituted or loaded.
    int options = XML_PARSE_NONET | (input.options & XML_PARSE_NOCDATA);
    // Of the caller's options only NOCDATA passes the mask above, so no caller can turn entity
    // substitution or loading back on. Without declared_encoding, the encoding named in the XML
    // declaration is ignored.
    if (!input.declared_encoding) options |= XML_PARSE_IGNORE_ENC;
    xmlCtxtUseOptions(parser, options);

    xmlSAXHandler* sax = parser->sax;
    // Clearing the table removes the tree builders, so no document is built for a handler. The
    // magic number must then be set again, or libxml2 would not use the namespace-aware element
    // callbacks and the structured error callback.
    if (state.handler != nullptr) {
        std::memset(sax, 0, sizeof *sax);
        sax->initialized = XML_SAX2_MAGIC;
        sax->startDocument = on_start_document;
        sax->endDocument = on_end_document;
        sax->characters = on_characters;
        // Whitespace and CDATA sections reach the handler as ordinary text.
        sax->ignorableWhitespace = on_characters;
        sax->cdataBlock = on_characters;
        sax->processingInstruction = on_processing_instruction;
    }
    // These are set in both modes and after the clearing above, so they replace the library's
    // defaults for a tree too.
    sax->internalSubset = on_internal_subset;
    sax->externalSubset = on_external_subset;
    sax->entityDecl = on_entity_declaration;
    sax->unparsedEntityDecl = on_unparsed_entity;
    sax->resolveEntity = on_resolve_entity;
    sax->startElementNs = on_start_element;
    sax->endElementNs = on_end_element;
    sax->serror = on_error;
    // libxml2's own builders expect the parser as their context, which is why the state travels in
    // _private instead.
    parser->userData = parser;
    parser->_private = &state;

    xmlParseDocument(parser);
    // wellFormed alone is not enough: a namespace error, such as an undeclared prefix, leaves it
    // set but is caught by first_error.
    const bool ok = parser->wellFormed != 0 && state.refusal.empty() && state.first_error.empty();
    xmlDocPtr doc = parser->myDoc;
    // Freeing the parser does not free the document, so it is taken out first and then either
    // handed over or freed, also when a failed parse left part of a tree.
    parser->myDoc = nullptr;
    xmlFreeParserCtxt(parser);
    if (ok && tree != nullptr)
        *tree = doc;
    else if (doc != nullptr)
        xmlFreeDoc(doc);
    if (ok) return true;
    // The refusal goes first because stopping the parser can bring further errors with it.
    return fail(!state.refusal.empty()       ? state.refusal
                : !state.first_error.empty() ? state.first_error
                                             : "malformed XML");
}

}  // namespace

// The caller owns the returned document and frees it with xmlFreeDoc; after any failure the result
// is null.
xmlDocPtr parse_tree(const ParseInput& input, std::string* error) {
    ParseState state;
    xmlDocPtr doc = nullptr;
    return run(input, state, &doc, error) ? doc : nullptr;
}

// Events are delivered while parsing, so the handler may already have received part of the
// document when this returns false.
bool parse_events(const ParseInput& input, SaxHandler& handler, std::string* error) {
    ParseState state;
    state.handler = &handler;
    return run(input, state, nullptr, error);
}

std::optional<std::string> read_document_file(const std::filesystem::path& file, std::string* error) {
    const auto fail = [&](std::string message) -> std::optional<std::string> {
        if (error != nullptr) *error = std::move(message);
        return std::nullopt;
    };
    static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*://");
    const std::string name = file.string();
    if (std::regex_search(name, scheme))
        return fail("addresses are refused, only local files are read: \"" + name + "\"");
    std::error_code ec;
    // Directories and missing files stop here. The error code keeps the file system calls from
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return fail("\"" + name + "\" is not a readable file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot read \"" + name + "\": " + ec.message());
    // Checked before memory is taken for the content; a file of exactly the limit is still
    // accepted.
    if (size > kMaxDocumentSize) return fail("\"" + name + "\" is larger than 16 MiB");
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // The read must deliver every byte counted before, so a file that has become shorter meanwhile
    // is an error and not a truncated text. An empty file gives an empty string, not nullopt.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return fail("cannot read \"" + name + "\"");
    return bytes;
}

}  // namespace platform::xml
