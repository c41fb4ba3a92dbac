// Reading XML as a stream of events through a content handler, on the hardened parser set-up of the
// platform. A reader of a file format derives its handler from CVBSAXContentHandler, overrides the events it
// needs and lets a CVBSAXXMLReader parse a file or a text. Every text is UTF-8.
//
// A handler stops the parse by throwing: CComException (an attribute lookup throws it for an absent
// attribute) or any other exception. The parse then throws that very exception once the parser has
// stopped, so nothing is thrown through the parser itself.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sax_reader.h"  // platform::xml::SaxAttribute

namespace framework {

// The failure of a reading operation: a result code and what happened.
class CComException : public std::exception {
  public:
    explicit CComException(std::int32_t code, std::string message = {})
        : code_(code), message_(std::move(message)) {}

    std::int32_t Code() const { return code_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::int32_t code_;
    std::string message_;
};

// Result codes of the readers.
inline constexpr std::int32_t kComFail = static_cast<std::int32_t>(0x80004005);  // a failure
inline constexpr std::int32_t kComInvalidArgument =
    static_cast<std::int32_t>(0x80070057);  // absent attribute
inline constexpr std::int32_t kXmlParseError =
    static_cast<std::int32_t>(0xC00CE500);  // unreadable or malformed

[[noreturn]] void ThrowComException(std::int32_t code, std::string message = {});

// The attributes of one element, valid during its startElement event.
class CVBSAXAttributes {
  public:
    explicit CVBSAXAttributes(const std::vector<platform::xml::SaxAttribute>& attributes)
        : attributes_(attributes) {}

    int GetLength() const { return static_cast<int>(attributes_.size()); }
    // The value of the attribute with this namespace and local name (an empty namespace for an attribute
    // without one); throws CComException when there is none.
    std::string GetValueFromName(std::string_view uri, std::string_view local_name) const;
    // The value of the attribute with this qualified name ("xml:lang"); throws CComException when absent.
    std::string GetValueFromQName(std::string_view qualified_name) const;

  private:
    const std::vector<platform::xml::SaxAttribute>& attributes_;
};

// The events of a document in order; each one does nothing unless overridden.
class CVBSAXContentHandler {
  public:
    virtual ~CVBSAXContentHandler() = default;

    virtual void startDocument() {}
    virtual void endDocument() {}
    virtual void startElement(std::string_view /*uri*/, std::string_view /*local_name*/,
                              std::string_view /*qualified_name*/, const CVBSAXAttributes& /*attributes*/) {}
    virtual void endElement(std::string_view /*uri*/, std::string_view /*local_name*/,
                            std::string_view /*qualified_name*/) {}
    // Character data; one text node may come in several pieces.
    virtual void characters(std::string_view /*text*/) {}
    virtual void processingInstruction(std::string_view /*target*/, std::string_view /*data*/) {}
};

class CVBSAXXMLReader {
  public:
    // The handler must outlive the parses.
    void PutContentHandler(CVBSAXContentHandler& handler) { handler_ = &handler; }

    // Parse a whole document held in a text, or a file. Throw CComException with kXmlParseError for input
    // that cannot be read or is not well-formed (or is refused by the hardened set-up), kComFail without a
    // handler, and whatever a handler threw.
    void Parse(std::string_view text);
    void ParseURL(const std::filesystem::path& file);

  private:
    CVBSAXContentHandler* handler_ = nullptr;
};

}  // namespace framework
