/*
 * Reads a task XML into its matrices and the task's id, stopping at the first defect with a
 * message in *error. read_task_xml goes from the container to the matrix nodes and hands them one
 * by one to read_matrix; both take their numbers through decimal_attribute. Nothing partial gets
 * out: a bad id discards the matrices already read.
 */
#include "task_xml.h"

#include <charconv>

#include "xml_document.h"

namespace morvena {
namespace {

using platform::xml::Node;

std::optional<int> decimal_attribute(const Node& node, const char* name, std::string* error) {
    std::optional<std::string> text = node.attribute(name);
    if (!text) {
        *error = std::string("the task XML lacks the attribute ") + name;
        return std::nullopt;
    }
    int value = 0;
    auto [end, failure] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end is compared too:
    // "3x" parses as 3 but is refused. A value too large for int comes back as a failure.
    if (failure != std::errc() || end != text->data() + text->size() || text->empty()) {
        *error = std::string("the attribute ") + name + " is not a decimal integer: " + *text;
        return std::nullopt;
    }
    return value;
}

bool read_matrix(const Node& node, Matrix& m, std::string* error) {
    std::optional<int> rows = decimal_attribute(node, "dimi", error);
    // The columns are read after the rows succeed, which keeps the first error message and lets
    // one test of columns cover both attributes.
    std::optional<int> columns = rows ? decimal_attribute(node, "dimj", error) : std::nullopt;
    if (!columns) return false;
    if (*rows > kMaxTaskDimension || *columns > kMaxTaskDimension) {
        *error = "a matrix of the task is larger than " + std::to_string(kMaxTaskDimension);
        return false;
    }
    m.set_size(*rows, *columns);
    std::vector<Node> row_nodes = node.children();
    // Nodes beyond the declared size are ignored, and missing ones leave the cells as set_size
    // made them. Matrix indices start at 1, node indices at 0.
    for (int j = 1; j <= static_cast<int>(row_nodes.size()) && j <= m.rows(); ++j) {
        std::vector<Node> cells = row_nodes[j - 1].children();
        for (int k = 1; k <= static_cast<int>(cells.size()) && k <= m.columns(); ++k) {
            Node text = cells[k - 1].first_child();
            if (!text) {
                *error = "a cell of the task has no text";
                return false;
            }
            m.set_value(j, k, text.text());
        }
    }
    return true;
}

}  // namespace

std::optional<TaskDocument> read_task_xml(std::string_view xml, std::string* error) {
    std::optional<platform::xml::Document> doc = platform::xml::Document::load_text(xml, {}, error);
    if (!doc) return std::nullopt;
    Node content = doc->select_single("//Content");
    Node container = content ? content.first_child() : Node();
    if (!container) {
        *error = content ? "the task's Content holds no matrices" : "the task XML has no Content";
        return std::nullopt;
    }
    std::optional<int> count = decimal_attribute(container, "count", error);
    if (!count) return std::nullopt;
    TaskDocument task;
    std::vector<Node> nodes = container.children();
    // With count 2 and one node the round k = 1 fails; nodes past the count are not looked at.
    for (int k = 0; k < *count; ++k) {
        if (k >= static_cast<int>(nodes.size())) {
            *error = "the task lists fewer matrices than its count";
            return std::nullopt;
        }
        Matrix m;
        if (!read_matrix(nodes[k], m, error)) return std::nullopt;
        task.matrices.push_back(std::move(m));
    }
    if (task.matrices.empty()) task.matrices.emplace_back();

    Node task_node = doc->select_single("//Task");
    if (!task_node) {
        *error = "the task XML has no Task";
        return std::nullopt;
    }
    std::optional<int> id = decimal_attribute(task_node, "id", error);
    if (!id) return std::nullopt;
    task.id = *id;
    return task;
}

}  // namespace morvena
