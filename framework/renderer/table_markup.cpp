/*
 * Cuts markup into flow text and tables, and turns the text of one table into a tree of rows,
 * cells and pieces. Both jobs read a scanner forwards and use one helper to run past a nested
 * table, so the outer loop resumes right after it. Nested tables are parsed by recursion on their
 * own slice. The parts are views into the caller's text, which must outlive them; flow pieces in
 * the tree are copies.
 */
#include "table_markup.h"

namespace framework {
namespace {

bool is_tag(const Token& token, std::string_view name, bool closing) {
    return token.kind == Token::Kind::tag && token.tag.name == name && token.tag.closing == closing;
}

// The end of the table whose opening tag was just read: the end of its matching "/table" or of the text.
std::size_t table_end(MarkupScanner& scanner, std::size_t text_size) {
    // Starts at 1 because the caller has already read the opening tag.
    int depth = 1;
    Token token;
    while (scanner.next(token)) {
        if (is_tag(token, "table", false)) ++depth;
        if (is_tag(token, "table", true) && --depth == 0) return token.end;
    }
    return text_size;
}

}  // namespace

std::vector<MarkupPart> split_at_tables(std::string_view text) {
    std::vector<MarkupPart> parts;
    MarkupScanner scanner(text);
    Token token;
    std::size_t flow_start = 0;
    while (scanner.next(token)) {
        if (!is_tag(token, "table", false)) continue;
        if (token.begin > flow_start) parts.push_back({false, text.substr(flow_start, token.begin - flow_start)});
        std::size_t end = table_end(scanner, text.size());
        parts.push_back({true, text.substr(token.begin, end - token.begin)});
        flow_start = end;
    }
    // Empty text still gives one empty flow part, so the result has at least one element.
    if (flow_start < text.size() || parts.empty()) parts.push_back({false, text.substr(flow_start)});
    return parts;
}

TableMarkup parse_table(std::string_view text) {
    TableMarkup table;
    MarkupScanner scanner(text);
    Token token;
    if (!scanner.next(token) || !is_tag(token, "table", false)) return table;
    table.tag = token.tag;
    // Points into the last row's cells, so it is set again after each push_back, which may move
    // them.
    CellMarkup* cell = nullptr;
    while (scanner.next(token)) {
        if (is_tag(token, "table", true)) break;
        if (is_tag(token, "table", false)) {
            std::size_t begin = token.begin;
            std::size_t end = table_end(scanner, text.size());
            // The nested table is consumed even outside a cell; otherwise its rows would be added
            // to this table.
            if (cell != nullptr)
                cell->pieces.push_back(
                    {std::string(), std::make_unique<TableMarkup>(parse_table(text.substr(begin, end - begin)))});
            continue;
        }
        if (is_tag(token, "tr", false)) {
            table.rows.push_back({token.tag, {}});
            cell = nullptr;
        } else if (is_tag(token, "tr", true)) {
            cell = nullptr;
        } else if (is_tag(token, "td", false)) {
            if (table.rows.empty()) continue;
            table.rows.back().cells.push_back({token.tag, {}});
            cell = &table.rows.back().cells.back();
        } else if (is_tag(token, "td", true)) {
            cell = nullptr;
        } else if (cell != nullptr) {
            // Flow after a nested table needs a new piece to keep the order; other flow joins the
            // last one.
            if (cell->pieces.empty() || cell->pieces.back().table) cell->pieces.push_back({});
            // Copies the source rather than the token's text, so tags and a doubled "<<" survive
            // for a later scan.
            cell->pieces.back().flow += text.substr(token.begin, token.end - token.begin);
        }
    }
    return table;
}

}  // namespace framework
