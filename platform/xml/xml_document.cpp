/*
 * Wraps libxml2 trees in a Document that owns and frees the tree, and in Nodes that only point
 * into it. Loading runs parse_tree and then loaded, which strips white space as the options say
 * and hands the tree to a Document. Queries from either class end in evaluate, which rewrites
 * positions for xsl_pattern, binds the variables and returns the matches as Nodes of the same
 * language, so that follow-up queries count alike. Writing a whole document goes through
 * document_xml, whose text save passes to the atomic file writer.
 */
#include "xml_document.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "atomic_file.h"
#include "hardened_parser.h"

namespace platform::xml {
namespace {

// Null becomes an empty string, because a std::string must not be built from a null pointer.
std::string to_string(const xmlChar* text) {
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Takes a string that libxml2 allocated.
std::string take(xmlChar* text) {
    std::string s = to_string(text);
    xmlFree(text);
    return s;
}

// Null and empty content count as white space too, so drop_white_space also removes empty text
// nodes.
bool white_space_only(const xmlChar* text) {
    for (const xmlChar* p = text; p != nullptr && *p != 0; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
    return true;
}

// Drops the text nodes of white space only, except where xml:space="preserve" holds; walks without
// recursion so that depth costs no stack.
void drop_white_space(xmlNodePtr root) {
    xmlNodePtr node = root;
    while (node != nullptr) {
        // The successor is chosen before the node may be freed. A text node has no children, so
        // freeing it cannot take the successor with it.
        xmlNodePtr next;
        // Only elements and the root are entered: the child of an entity reference is the entity's
        // declaration, and climbing from there would lead out of the walked tree.
        if (node->children != nullptr && (node->type == XML_ELEMENT_NODE || node == root)) {
            next = node->children;
        } else {
            // Climbs to the nearest ancestor that has a next sibling; reaching the root ends the
            // walk. If b holds only x and is followed by c, the walk goes from x up to b and on to
            // c.
            xmlNodePtr up = node;
            while (up != root && up->next == nullptr) up = up->parent;
            next = up == root ? nullptr : up->next;
        }
        // CDATA sections have a type of their own and stay. xmlNodeGetSpacePreserve looks upwards
        // for the nearest xml:space and gives 1 for "preserve", 0 for "default" and -1 if there is
        // none.
        if (node->type == XML_TEXT_NODE && white_space_only(node->content) &&
            xmlNodeGetSpacePreserve(node->parent) != 1) {
            xmlUnlinkNode(node);
            xmlFreeNode(node);
        }
        node = next;
    }
}

// The copy supplies the terminating zero that a string_view lacks. xmlValidateName returns 0 for a
// valid name; its second argument of 0 refuses blanks around the name.
bool valid_name(std::string_view name) {
    const std::string n(name);
    return !n.empty() && xmlValidateName(BAD_CAST n.c_str(), 0) == 0;
}

// Keeps the first message of an evaluation and ignores later ones, then trims the line ends so
// that evaluate can append it to its own sentence.
void on_query_error(void* message, xmlErrorPtr error) {
    auto& text = *static_cast<std::string*>(message);
    if (!text.empty() || error == nullptr || error->message == nullptr) return;
    text = error->message;
    while (!text.empty() && text.back() == '\n') text.pop_back();
}

Selection evaluate(xmlDocPtr doc, xmlNodePtr context, std::string_view query, const QueryVariables& variables,
                   SelectionLanguage language) {
    Selection selection;
    const std::string expression =
        language == SelectionLanguage::xsl_pattern ? xsl_pattern_to_xpath(query) : std::string(query);
    // libxml2 reads both as C strings: a zero byte would cut them short and change what they match.
    if (query.find('\0') != std::string_view::npos) {
        selection.error = "the query holds a zero byte";
        return selection;
    }
    for (const auto& [name, value] : variables) {
        if (value.find('\0') != std::string::npos || name.find('\0') != std::string::npos) {
            // When only the value holds the zero byte, find gives npos and substr keeps the whole
            // name; otherwise the name is shown up to its zero byte.
            selection.error = "the variable \"" + name.substr(0, name.find('\0')) + "\" holds a zero byte";
            return selection;
        }
    }
    xmlXPathContextPtr xpath = xmlXPathNewContext(doc);
    if (xpath == nullptr) {
        selection.error = "the query cannot be prepared";
        return selection;
    }
    std::string message;
    // Relative paths start at this node, while a path with a leading slash starts at the document
    // whatever the context is.
    xpath->node = context;
    xpath->error = on_query_error;
    xpath->userData = &message;
    for (const auto& [name, value] : variables) {
        xmlXPathObjectPtr bound = xmlXPathNewString(BAD_CAST value.c_str());
        if (xmlXPathRegisterVariable(xpath, BAD_CAST name.c_str(), bound) != 0) {
            // A registered object belongs to the context and is freed with it; only a refused one
            // has to be freed here.
            xmlXPathFreeObject(bound);
            selection.error = "the variable \"" + name + "\" cannot be bound";
        }
    }
    // Skipped after a failed binding, so the error already set survives: the next test also asks
    // for ok() before it blames the query.
    xmlXPathObjectPtr result =
        selection.ok() ? xmlXPathEvalExpression(BAD_CAST expression.c_str(), xpath) : nullptr;
    if (selection.ok() && result == nullptr) {
        selection.error =
            "the query \"" + std::string(query) + "\" is invalid" + (message.empty() ? "" : ": " + message);
    } else if (result != nullptr && result->type != XPATH_NODESET) {
        // An expression such as count(a) evaluates well but yields a number, which is reported as
        // an error and not as an empty selection.
        selection.error = "the query \"" + std::string(query) + "\" selects no nodes";
    } else if (result != nullptr && result->nodesetval != nullptr) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlNodePtr node = result->nodesetval->nodeTab[i];
            // Namespace matches are xmlNs structures, not tree nodes, and the result owns them. A
            // Node made from one would dangle once the result is freed.
            if (node->type != XML_NAMESPACE_DECL) selection.nodes.emplace_back(node, language);
        }
    }
    // This frees the list of pointers, not the tree nodes it names, so the collected Nodes stay
    // valid.
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(xpath);
    return selection;
}

// Writes *error only when the query failed. A query without a match gives a null Node and leaves
// *error as it was.
Node first_of(Selection selection, std::string* error) {
    if (!selection.ok() && error != nullptr) *error = selection.error;
    return selection.nodes.empty() ? Node() : selection.nodes.front();
}

// "12" → "13" for a decimal of any length.
std::string plus_one(std::string digits) {
    // Adds from the last digit, turning each 9 into 0 until a digit can take the carry: "199"
    // becomes "200". Working on text avoids any integer overflow.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return digits;
        }
        *it = '0';
    }
    // Reached only when every digit was 9: "99" has become "00" and now gives "100".
    return "1" + digits;
}

std::string document_xml(xmlDocPtr doc) {
    if (doc == nullptr) return "";
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &text, &size, "UTF-8");
    std::string xml(reinterpret_cast<const char*>(text), text != nullptr ? size : 0);
    xmlFree(text);
    return xml;
}

std::optional<Document> loaded(xmlDocPtr doc, const LoadOptions& options) {
    if (doc == nullptr) return std::nullopt;
    // xmlDoc and xmlNode begin with the same fields, among them type, children, parent and next,
    // so the walk can start at the document itself.
    if (!options.preserve_white_space) drop_white_space(reinterpret_cast<xmlNodePtr>(doc));
    return Document::adopt(doc, options.selection_language);
}

}  // namespace

std::string xsl_pattern_to_xpath(std::string_view query) {
    std::string out;
    out.reserve(query.size() + 4);
    // Holds the quote that opened the current literal, or 0 outside one. Only the same quote
    // closes it, so an apostrophe within double quotes is plain text.
    char quote = 0;
    for (std::size_t i = 0; i < query.size(); ++i) {
        const char c = query[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '[') {
            std::size_t j = i + 1;
            while (j < query.size() && query[j] == ' ') ++j;
            const std::size_t digits = j;
            while (j < query.size() && query[j] >= '0' && query[j] <= '9') ++j;
            const std::size_t end_digits = j;
            while (j < query.size() && query[j] == ' ') ++j;
            // Only a bracket holding nothing but digits and spaces is a position. In "a[ 9 ]" the
            // digits give "10" and the output is "a[10]", without the spaces.
            if (end_digits > digits && j < query.size() && query[j] == ']') {
                out += '[' + plus_one(std::string(query.substr(digits, end_digits - digits))) + ']';
                // Moves to the closing bracket, which is already written; the loop then steps past
                // it.
                i = j;
                continue;
            }
        }
        // A bracket that is no position is copied alone and its content scanned as usual, so
        // "a[b[0]]" becomes "a[b[1]]".
        out += c;
    }
    return out;
}

NodeKind Node::kind() const {
    if (node_ == nullptr) return NodeKind::none;
    switch (node_->type) {
        case XML_ELEMENT_NODE:
            return NodeKind::element;
        case XML_ATTRIBUTE_NODE:
            return NodeKind::attribute;
        case XML_TEXT_NODE:
            return NodeKind::text;
        case XML_CDATA_SECTION_NODE:
            return NodeKind::cdata;
        case XML_COMMENT_NODE:
            return NodeKind::comment;
        case XML_PI_NODE:
            return NodeKind::processing_instruction;
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE:
            return NodeKind::document;
        default:
            return NodeKind::other;
    }
}

std::string Node::name() const {
    switch (kind()) {
        case NodeKind::none:
            return "";
        case NodeKind::text:
            return "#text";
        case NodeKind::cdata:
            return "#cdata-section";
        case NodeKind::comment:
            return "#comment";
        case NodeKind::document:
            return "#document";
        default:
            break;
    }
    std::string name = to_string(node_->name);
    // The type is tested before ns is read because other node types, such as a DTD, have a
    // different layout at that place.
    if ((node_->type == XML_ELEMENT_NODE || node_->type == XML_ATTRIBUTE_NODE) && node_->ns != nullptr &&
        node_->ns->prefix != nullptr)
        name = to_string(node_->ns->prefix) + ":" + name;
    return name;
}

std::string Node::text() const { return node_ != nullptr ? take(xmlNodeGetContent(node_)) : ""; }

std::string Node::xml() const {
    if (node_ == nullptr) return "";
    if (kind() == NodeKind::document) return document_xml(node_->doc);
    // A copy on its own declares at its top the namespaces that its ancestors declared for it.
    xmlNodePtr copy = node_->type == XML_ELEMENT_NODE ? xmlDocCopyNode(node_, node_->doc, 1) : nullptr;
    xmlBufferPtr buffer = xmlBufferCreate();
    // Level 0 and format 0 write the node as it stands, with no indentation added. If no copy
    // could be made, the node itself is written.
    xmlNodeDump(buffer, node_->doc, copy != nullptr ? copy : node_, 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    // The copy was never linked into the tree, so freeing the document would not free it.
    if (copy != nullptr) xmlFreeNode(copy);
    return text;
}

std::optional<std::string> Node::attribute(std::string_view name) const {
    if (kind() != NodeKind::element) return std::nullopt;
    const std::string n(name);
    xmlAttrPtr attribute = xmlHasProp(node_, BAD_CAST n.c_str());
    // An absent attribute gives nothing, whereas a present but empty one gives an empty string.
    if (attribute == nullptr) return std::nullopt;
    return take(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute)));
}

std::vector<Node> Node::children() const {
    std::vector<Node> list;
    // libxml2 keeps an attribute's value as child text nodes; these are hidden here and in
    // first_child, and text() gives the value.
    if (node_ == nullptr || kind() == NodeKind::attribute) return list;
    for (xmlNodePtr child = node_->children; child != nullptr; child = child->next)
        list.emplace_back(child, language_);
    return list;
}

Node Node::first_child() const {
    return node_ != nullptr && kind() != NodeKind::attribute ? Node(node_->children, language_) : Node();
}

// The parent of the root element is the document node, whose own parent is null; a loop upwards
// therefore ends with a null Node.
Node Node::parent() const { return node_ != nullptr ? Node(node_->parent, language_) : Node(); }

Selection Node::select(std::string_view query, const QueryVariables& variables) const {
    if (node_ == nullptr) return {{}, "no node to query from"};
    return evaluate(node_->doc, node_, query, variables, language_);
}

Node Node::select_single(std::string_view query, const QueryVariables& variables, std::string* error) const {
    return first_of(select(query, variables), error);
}

bool Node::set_attribute(std::string_view name, std::string_view value) {
    if (kind() != NodeKind::element || !valid_name(name)) return false;
    const std::string n(name), v(value);
    // Replaces the value if the attribute exists and adds the attribute otherwise.
    return xmlSetProp(node_, BAD_CAST n.c_str(), BAD_CAST v.c_str()) != nullptr;
}

Node Node::append_element(std::string_view name) {
    if ((kind() != NodeKind::element && kind() != NodeKind::document) || !valid_name(name)) return Node();
    // A document node is accepted as well, but only while it has no root element, since XML allows
    // just one.
    if (kind() == NodeKind::document && xmlDocGetRootElement(node_->doc) != nullptr) return Node();
    const std::string n(name);
    xmlNodePtr element = xmlNewDocNode(node_->doc, nullptr, BAD_CAST n.c_str(), nullptr);
    if (element == nullptr) return Node();
    return Node(xmlAddChild(node_, element), language_);
}

// The source is left with a null tree, so its destructor frees nothing and the tree has one owner.
Document::Document(Document&& other) noexcept
    : doc_(std::exchange(other.doc_, nullptr)), language_(other.language_) {}

Document& Document::operator=(Document&& other) noexcept {
    if (this != &other) {
        // The old tree goes first, which invalidates the Nodes that point into it. The
        // self-assignment test keeps this from freeing the very tree being moved.
        release();
        doc_ = std::exchange(other.doc_, nullptr);
        language_ = other.language_;
    }
    return *this;
}

Document::~Document() { release(); }

void Document::release() {
    if (doc_ != nullptr) xmlFreeDoc(doc_);
    doc_ = nullptr;
}

std::optional<Document> Document::load_file(const std::filesystem::path& file, const LoadOptions& options,
                                            std::string* error) {
    std::optional<std::string> bytes = read_document_file(file, error);
    if (!bytes) return std::nullopt;
    // The parser's reason is collected apart so that the file's path can be put before it; a read
    // failure is reported by read_document_file directly.
    std::string reason;
    std::optional<Document> document =
        loaded(parse_tree({*bytes, std::filesystem::absolute(file).string(), true}, &reason), options);
    if (!document && error != nullptr) *error = "\"" + file.string() + "\": " + reason;
    return document;
}

std::optional<Document> Document::load_text(std::string_view text, const LoadOptions& options,
                                            std::string* error) {
    return loaded(parse_tree(ParseInput(text), error), options);
}

Document Document::adopt(_xmlDoc* tree, SelectionLanguage language) { return Document(tree, language); }

Node Document::root() const {
    return Node(doc_ != nullptr ? xmlDocGetRootElement(doc_) : nullptr, language_);
}

Node Document::as_node() const { return Node(reinterpret_cast<xmlNodePtr>(doc_), language_); }

std::string Document::xml() const { return document_xml(doc_); }

Selection Document::select(std::string_view query, const QueryVariables& variables) const {
    return as_node().select(query, variables);
}

Node Document::select_single(std::string_view query, const QueryVariables& variables,
                             std::string* error) const {
    return as_node().select_single(query, variables, error);
}

bool Document::save(const std::filesystem::path& file, std::string* error) const {
    // A Document that has been moved from holds no tree and ends here, before the target is
    // touched.
    if (doc_ == nullptr) {
        if (error != nullptr) *error = "no document to save";
        return false;
    }
    return write_file_atomically(file, xml(), error);
}

}  // namespace platform::xml
