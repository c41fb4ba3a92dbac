// Builds declarations and terms from the lexer's tokens. Infix expressions are read by operator
// precedence with the priorities and left associativity of the marks, so that printed terms read back.
#pragma once

#include "lexer.h"

namespace ovr::reader {

class Parser {
  public:
    // Brackets and argument lists, the only places where reading recurses, nest at most this deep.
    static constexpr int kMaxNesting = 1000;
    // A term read may be at most this deep, operator chains included.
    static constexpr int kMaxDepth = 10000;

    Parser(TermStore& ts, Lexer& lexer) : ts_(ts), lex_(lexer) {}

    // One term; the token that ends it stays current. Empty when nothing could be read.
    Handle<node> read_term();
    // Sentences up to the end of input: declarations of marks, names and atoms, and assignments.
    void read_sentences();

  private:
    // A term read and its depth (a leaf is 1 deep, nothing 0).
    struct Operand {
        Handle<node> term;
        int depth = 0;
    };
    static constexpr int kNoIndex = 0;
    static constexpr int kBadIndex = -1;

    Operand primary();
    Operand leaf(Handle<node> t);
    Operand bracketed();
    Operand application();
    Operand arguments(const Handle<mark>& m);
    Operand expression(Operand first);
    Operand combine(const Handle<mark>& op, const Operand& left, const Operand& right);
    // An index in brackets: 1 to the maximum aryty, kNoIndex without brackets, kBadIndex after a report.
    int index();
    // The element an index designates in the name, or -1 after a report.
    int element(const Handle<name>& n, int k);
    bool small_integer(int& value) const;
    bool enter();
    void abandon();

    void marks_sentence();
    bool mark_parameters(const Handle<mark>& m);
    void names_sentence();
    void atoms_sentence();
    void assignment();
    void syntax_error(const char* prefix);
    void skip_sentence();

    TermStore& ts_;
    Lexer& lex_;
    int nesting_ = 0;
    // Set when a term is too deep: reading unwinds and the term is dropped.
    bool abandoned_ = false;
};

}  // namespace ovr::reader
