// Feeds arbitrary queries and variable values to the document queries: the first line is a query, the rest
// a value bound as $id. A value bound into "FORMULA[@id=$id]" must find only the formula with exactly that
// id.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xml_document.h"

namespace {

using namespace platform::xml;

Document load(SelectionLanguage language) {
    return *Document::load_text(
        R"(<TASK><CONDITION><FORMULASLIST><FORMULA id="1"><math>x</math></FORMULA>)"
        R"(<FORMULA id="a'b"><math>y</math></FORMULA><FORMULA id=""/></FORMULASLIST></CONDITION></TASK>)",
        {.selection_language = language}, nullptr);
}

const Document& formulas(SelectionLanguage language) {
    static const Document pattern = load(SelectionLanguage::xsl_pattern);
    static const Document xpath = load(SelectionLanguage::xpath);
    return language == SelectionLanguage::xsl_pattern ? pattern : xpath;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t end = bytes.find('\n');
    const std::string query(bytes.substr(0, end));
    const std::string value(end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1));
    const QueryVariables variables = {{"id", value}};

    for (SelectionLanguage language : {SelectionLanguage::xsl_pattern, SelectionLanguage::xpath}) {
        const Selection selection = formulas(language).root().select(query, variables);
        if (!selection.ok() && !selection.nodes.empty()) __builtin_trap();
    }
    const Selection by_id = formulas(SelectionLanguage::xpath)
                                .root()
                                .select("CONDITION/FORMULASLIST/FORMULA[@id=$id]", variables);
    if (by_id.nodes.size() > 1 || (!by_id.ok() && value.find('\0') == std::string::npos)) __builtin_trap();
    for (const Node& node : by_id.nodes)
        if (node.attribute("id") != value) __builtin_trap();
    return 0;
}
