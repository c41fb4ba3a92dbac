// Writes terms as engine text: infix marks between their arguments with the brackets that priorities
// and left associativity require, every other node in prefix form.
#pragma once

#include <iosfwd>
#include <string>

#include "term_store.h"

namespace ovr {

constexpr int kPrintDepth = 1000;

// Writes the term to the store's output stream and flushes; an empty or NIL term prints "NULL".
int print_term(TermStore& ts, const Handle<node>& term, int depth = kPrintDepth);
// Writes the term to the store's output stream; sub-terms below the depth limit print as "...".
int print_node(TermStore& ts, const Handle<node>& term, int depth = kPrintDepth);
void write_term(TermStore& ts, std::ostream& os, const Handle<node>& term, int depth = kPrintDepth);
// The engine text of a term, as print_term writes it.
std::string term_text(TermStore& ts, const Handle<node>& term, int depth = kPrintDepth);
// The same text, added at the end of `text`.
void append_term_text(TermStore& ts, std::string& text, const Handle<node>& term, int depth = kPrintDepth);
int print_spaces(TermStore& ts, int n);

// Same mark and aryty for a compound node; equal leaves otherwise.
bool same_head(TermStore& ts, const Handle<node>& a, const Handle<node>& b);

}  // namespace ovr
