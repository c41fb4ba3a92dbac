// Feeds arbitrary bytes to the hardened XML loader, as a damaged or hostile document would hold them. A
// document it accepts must write out as XML that loads again with the same text and, once written again,
// writes out the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xml_document.h"

namespace {

using platform::xml::Document;
using platform::xml::LoadOptions;

void load_and_write_back(std::string_view text, const LoadOptions& options) {
    std::string error;
    std::optional<Document> document = Document::load_text(text, options, &error);
    if (!document) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return;
    }
    const std::string written = document->xml();
    std::optional<Document> again = Document::load_text(written, options, &error);
    if (!again || again->root().text() != document->root().text()) __builtin_trap();
    // Dropping whitespace-only text can leave two CDATA sections side by side, which the reader then joins
    // into one: the first write may differ from the second, but from then on writing is a fixed point.
    const std::string rewritten = again->xml();
    std::optional<Document> third = Document::load_text(rewritten, options, &error);
    if (!third || third->xml() != rewritten) __builtin_trap();
    for (const auto& child : document->root().children()) (void)child.xml(), (void)child.text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    load_and_write_back(bytes, {});
    load_and_write_back(bytes, {.preserve_white_space = true});
    return 0;
}
