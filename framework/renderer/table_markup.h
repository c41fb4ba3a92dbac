// The tree of one table of the markup: its rows, their cells, and each cell's content as flow text pieces
// and nested tables in order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "markup_scanner.h"

namespace framework {

struct TableMarkup;

struct CellPiece {
    std::string flow;                    // markup of flow text, when table is null
    std::unique_ptr<TableMarkup> table;  // a nested table
};

struct CellMarkup {
    Tag tag;
    std::vector<CellPiece> pieces;
};

struct RowMarkup {
    Tag tag;
    std::vector<CellMarkup> cells;
};

struct TableMarkup {
    Tag tag;
    std::vector<RowMarkup> rows;
};

// A part of the top-level text: flow text, or a table from its tag to its matching "/table" (or the end).
struct MarkupPart {
    bool table = false;
    std::string_view text;
};

// The text cut at each top-level table.
std::vector<MarkupPart> split_at_tables(std::string_view text);

// The table that the text starts with (its "<table ...>" tag first). A cell holds what follows its tag up
// to its "/td", the next cell or row, or the table's end; a nested table outside any cell is skipped.
TableMarkup parse_table(std::string_view text);

}  // namespace framework
