// The editor's insertions at the cursor. Every new element goes in through one rule, which bounds the
// nesting and dissolves a number that the cursor stands in.
#pragma once

#include <memory>

#include "lex_cursor.h"

namespace formulapad {

// Paths this deep refuse further insertions: nested templates stay well inside the cursor path.
inline constexpr int kMaxInsertionDepth = 35;

// Inserts the element after the node of the row and moves the cursor on past it (into a template's
// first part). In a number the number is first split at the node. Too deep a path, or an element whose
// templates would nest deeper than the lexeme-text reader takes, shows message 1035 and drops the
// element. Answers whether the element went in.
bool InsertLexem(CLexCursor& cursor, CRow& row, CRow::Node node, std::unique_ptr<CLexem> element);
// The same at the innermost row on the cursor path and its position.
bool InsertAtCursor(CLexCursor& cursor, std::unique_ptr<CLexem> element);

bool InsertFrac(CLexCursor& cursor);
bool InsertRoot(CLexCursor& cursor);
bool InsertIndex(CLexCursor& cursor, bool upper, bool lower);
// 2 square, 3 curly (a range), 4 bars, any other round; 1 also makes the round brackets persistent.
bool InsertBrackets(CLexCursor& cursor, int kind);

}  // namespace formulapad
