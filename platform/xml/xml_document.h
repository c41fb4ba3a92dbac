// XML documents as trees: loading from a file or a text under the hardened parser set-up, queries with
// outside values bound as variables, the XML text of any node, and saving through a temporary file.
//
// A Document owns its tree; a Node is a handle into it, valid while the Document lives and the node stays in
// it. Every text in and out is UTF-8. Every operation that can fail says so: loads give nothing with the
// reason, queries give a Selection whose error says why, saves give false with the reason.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace platform::xml {

// How square-bracketed positions in a query count. xsl_pattern, the default of the documents the programs
// keep: "class[0]" is the first `class`; xpath: "class[1]" is. Everything else reads as XPath 1.0.
enum class SelectionLanguage { xsl_pattern, xpath };

struct LoadOptions {
    // Text nodes of white space only are dropped unless this is set (or an ancestor says
    // xml:space="preserve").
    bool preserve_white_space = false;
    SelectionLanguage selection_language = SelectionLanguage::xsl_pattern;
};

// Outside values reach a query only as these string variables: "FORMULA[@id=$id]" with {{"id", id}}.
using QueryVariables = std::vector<std::pair<std::string, std::string>>;

enum class NodeKind {
    none,
    element,
    attribute,
    text,
    cdata,
    comment,
    processing_instruction,
    document,
    other
};

class Node;

// The outcome of a query: the nodes in document order, or why the query could not be evaluated.
struct Selection {
    std::vector<Node> nodes;
    std::string error;

    bool ok() const { return error.empty(); }
};

class Node {
  public:
    Node() = default;
    Node(_xmlNode* node, SelectionLanguage language) : node_(node), language_(language) {}

    bool null() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }
    NodeKind kind() const;
    // The qualified name of an element or attribute; "#text" and the like for others.
    std::string name() const;
    // The text of every text node below, or an attribute's value.
    std::string text() const;
    // The node written as XML, with the namespace declarations it needs from its ancestors.
    std::string xml() const;

    std::optional<std::string> attribute(std::string_view name) const;
    std::vector<Node> children() const;
    Node first_child() const;
    Node parent() const;

    // Queries relative to this node in its document's selection language.
    Selection select(std::string_view query, const QueryVariables& variables = {}) const;
    // The first match; a null node when there is none, with *error set when the query failed.
    Node select_single(std::string_view query, const QueryVariables& variables = {},
                       std::string* error = nullptr) const;

    // Changes of an element; false when this is no element or the name is not a valid XML name.
    bool set_attribute(std::string_view name, std::string_view value);
    // A new last child element; a null node when this is no element or the name is not a valid XML name.
    Node append_element(std::string_view name);

    _xmlNode* native() const { return node_; }
    friend bool operator==(const Node&, const Node&) = default;

  private:
    _xmlNode* node_ = nullptr;
    // Nodes take their document's language when they are handed out.
    SelectionLanguage language_ = SelectionLanguage::xsl_pattern;
};

class Document {
  public:
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    [[nodiscard]] static std::optional<Document> load_file(const std::filesystem::path& file,
                                                           const LoadOptions& options, std::string* error);
    // The text is UTF-8 whatever encoding its declaration names.
    [[nodiscard]] static std::optional<Document> load_text(std::string_view text, const LoadOptions& options,
                                                           std::string* error);
    // Takes ownership of a tree built elsewhere (a transformation's result).
    static Document adopt(_xmlDoc* tree, SelectionLanguage language = SelectionLanguage::xsl_pattern);

    Node root() const;
    Node as_node() const;
    // The whole document as XML text with a declaration of UTF-8.
    std::string xml() const;
    Selection select(std::string_view query, const QueryVariables& variables = {}) const;
    Node select_single(std::string_view query, const QueryVariables& variables = {},
                       std::string* error = nullptr) const;

    SelectionLanguage selection_language() const { return language_; }
    // Applies to the nodes handed out afterwards.
    void set_selection_language(SelectionLanguage language) { language_ = language; }

    // Writes the document (UTF-8) to a temporary file beside the target and renames it over the target.
    [[nodiscard]] bool save(const std::filesystem::path& file, std::string* error) const;

    _xmlDoc* native() const { return doc_; }

  private:
    Document(_xmlDoc* doc, SelectionLanguage language) : doc_(doc), language_(language) {}
    void release();

    _xmlDoc* doc_;
    SelectionLanguage language_;
};

// The query with its 0-based positions made 1-based ("a[0]/b[ 2 ]" → "a[1]/b[3]"); literals untouched.
std::string xsl_pattern_to_xpath(std::string_view query);

}  // namespace platform::xml
