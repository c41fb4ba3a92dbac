/*
 * Runs the platform's SAX parser and passes its events to a content handler, turning failures into
 * exceptions. Parse and ParseURL differ only in the parser function they give to parse_into, which
 * places an EventForwarder between parser and handler. Once the parser has returned, an exception
 * kept by the forwarder is thrown on; failing that, the parser's own error is. Attribute lookups
 * search the list the parser supplied with the event.
 */
#include "sax_content_reader.h"

#include <algorithm>

namespace framework {

void ThrowComException(std::int32_t code, std::string message) {
    throw CComException(code, std::move(message));
}

namespace {

// Returns the first match as a pointer into the caller's vector, or null; it holds only as long as
// that vector does.
const platform::xml::SaxAttribute* find_attribute(const std::vector<platform::xml::SaxAttribute>& attributes,
                                                  auto matches) {
    auto found = std::find_if(attributes.begin(), attributes.end(), matches);
    return found != attributes.end() ? &*found : nullptr;
}

// Calls the content handler for each event. The parser is C: an exception must not pass through it, so the
// first one is kept, the event answers false (which stops the parse) and the reader throws it afterwards.
class EventForwarder final : public platform::xml::SaxHandler {
  public:
    explicit EventForwarder(CVBSAXContentHandler& handler) : handler_(handler) {}

    // Null as long as no handler call has thrown, which is how parse_into tells the two kinds of
    // failure apart.
    std::exception_ptr failure() const { return failure_; }

    bool start_document() override {
        return forward([&] { handler_.startDocument(); });
    }
    bool end_document() override {
        return forward([&] { handler_.endDocument(); });
    }
    bool start_element(std::string_view uri, std::string_view local_name, std::string_view qualified_name,
                       const std::vector<platform::xml::SaxAttribute>& attributes) override {
        return forward(
            [&] { handler_.startElement(uri, local_name, qualified_name, CVBSAXAttributes(attributes)); });
    }
    bool end_element(std::string_view uri, std::string_view local_name,
                     std::string_view qualified_name) override {
        return forward([&] { handler_.endElement(uri, local_name, qualified_name); });
    }
    bool characters(std::string_view text) override {
        return forward([&] { handler_.characters(text); });
    }
    bool processing_instruction(std::string_view target, std::string_view data) override {
        return forward([&] { handler_.processingInstruction(target, data); });
    }

  private:
    // Catches every type, and current_exception preserves it for rethrowing. A second failure
    // would replace the first, so this relies on the parser sending no more events after false.
    bool forward(auto event) {
        try {
            event();
            return true;
        } catch (...) {
            failure_ = std::current_exception();
            return false;
        }
    }

    CVBSAXContentHandler& handler_;
    std::exception_ptr failure_;
};

// Runs one parse into the handler and throws what stopped it.
void parse_into(CVBSAXContentHandler* handler, auto parse) {
    // Checked before the parser runs, so the input is not touched without a handler.
    if (handler == nullptr) ThrowComException(kComFail, "no content handler");
    EventForwarder forwarder(*handler);
    std::string error;
    if (parse(forwarder, error)) return;
    // Tested before the parser's own error: a handler's stop makes the parse fail as well, and
    // would otherwise come out as kXmlParseError.
    if (forwarder.failure()) {
        // Only a CComException is caught and rebuilt with the line in front, keeping its code.
        // Other types leave the try block unchanged.
        try {
            std::rethrow_exception(forwarder.failure());
        } catch (const CComException& failure) {
            // The parse's own error names the line where the handler stopped ("line 3: ..."): the handler's
            // complaint says it too.
            std::size_t colon = error.find(": ");
            std::string where = error.starts_with("line ") && colon != std::string::npos
                                    ? error.substr(0, colon + 2)
                                    : std::string();
            ThrowComException(failure.Code(), where + failure.what());
        }
    }
    ThrowComException(kXmlParseError, error);
}

}  // namespace

// Both parts must match exactly, case included. An attribute present with an empty value gives "",
// which differs from an absent one. The result is a copy and may be kept after the event.
std::string CVBSAXAttributes::GetValueFromName(std::string_view uri, std::string_view local_name) const {
    const platform::xml::SaxAttribute* attribute = find_attribute(attributes_, [&](const auto& candidate) {
        return candidate.uri == uri && candidate.local_name == local_name;
    });
    // ThrowComException does not return, so the pointer is valid below.
    if (attribute == nullptr)
        ThrowComException(kComInvalidArgument, "attribute \"" + std::string(local_name) + "\" is missing");
    return std::string(attribute->value);
}

// Compares the name with its prefix as the document writes it; the same namespace bound to another
// prefix is not found. GetValueFromName does not depend on the prefix.
std::string CVBSAXAttributes::GetValueFromQName(std::string_view qualified_name) const {
    const platform::xml::SaxAttribute* attribute = find_attribute(
        attributes_, [&](const auto& candidate) { return candidate.qualified_name == qualified_name; });
    if (attribute == nullptr)
        ThrowComException(kComInvalidArgument,
                          "attribute \"" + std::string(qualified_name) + "\" is missing");
    return std::string(attribute->value);
}

void CVBSAXXMLReader::Parse(std::string_view text) {
    parse_into(handler_, [&](EventForwarder& forwarder, std::string& error) {
        return platform::xml::sax_parse_text(text, forwarder, &error);
    });
}

// The argument is a file path, despite the method's name.
void CVBSAXXMLReader::ParseURL(const std::filesystem::path& file) {
    parse_into(handler_, [&](EventForwarder& forwarder, std::string& error) {
        return platform::xml::sax_parse_file(file, forwarder, &error);
    });
}

}  // namespace framework
