// Builds declarations and terms from the lexer's tokens. Infix expressions are read by operator
// precedence with the priorities and left associativity of the marks, so that printed terms read back.
#pragma once

#include <memory>
#include <vector>

#include "lexer.h"

namespace ovr::reader {

class Parser {
  public:
    // Brackets and argument lists nest at most this deep.
    static constexpr int kMaxNesting = 1000;
    // A term read may be at most this deep, operator chains included.
    static constexpr int kMaxDepth = 10000;

    Parser(TermStore& ts, Lexer& lexer);
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // One term; the token that ends it stays current. Empty when nothing could be read.
    Handle<node> read_term();
    // Sentences up to the end of input: declarations of marks, names and atoms, and assignments.
    void read_sentences();
    // The term read was refused as a whole: nested too deeply, or reading was stopped.
    bool refused() const { return abandoned_ || lex_.stopped(); }

    // The stacks of a term, kept with the store and lent to one read at a time: reading asks the heap
    // only for a term larger than any before.
    struct Stacks;

  private:
    // A term read and its depth (a leaf is 1 deep, nothing 0).
    struct Operand {
        Handle<node> term;
        int depth = 0;
    };
    // An operator read with its left operand, waiting for its right one; `level` is the level before it.
    struct Pending {
        int level;
        Handle<mark> op;
        Operand left;
    };
    // What a primary left to do.
    enum class Opened { kNothing, kBracket, kArguments };
    // Where the reading of an expression stands.
    enum class Step { kOperand, kOperator, kClose, kArgument, kArgumentsEnd };
    static constexpr int kNoIndex = 0;
    static constexpr int kBadIndex = -1;
    // Below every priority, so that a whole expression is read.
    static constexpr int kLowestLevel = -2;

    // An open bracket or argument list, or at the bottom the whole term: the expression being read in it.
    // Its pending operators and its arguments read so far lie on the shared stacks from its bases up.
    struct Frame {
        Handle<mark> arguments_of;  // the mark of an argument list; empty for a bracket and the bottom
        bool saved_separator = false;
        bool after_comma = false;
        bool failed = false;  // the argument list was reported: it gives no node
        int level = kLowestLevel;
        std::size_t pending_base = 0;
        std::size_t arguments_base = 0;
    };

    // The store's stacks, or when they are lent already (reads nest) stacks of its own.
    static Stacks& lend_stacks(Stacks& kept, std::unique_ptr<Stacks>& own);

    // The expression at the current token, brackets and argument lists included. Nesting is kept on
    // explicit stacks, so that the host's thread stack does not grow with the text.
    Operand expression();
    // An operand in `out`, or an opening "(" of a bracket or of the argument list of `m` left current.
    Opened primary(Operand& out, Handle<mark>& m);
    Operand leaf(Handle<node> t);
    // The integer token as a leaf, negated after a dash.
    Handle<node> integer_leaf(bool negative);
    bool open(Opened what, Handle<mark> m);
    Step shift_or_reduce(Operand& current);
    Step close(Operand& current);
    Step next_argument();
    Operand end_arguments();
    Operand combine(const Handle<mark>& op, Operand&& left, Operand&& right);
    // Counts one more node that will lie above everything read next; false, after abandoning, when the
    // term would then be deeper than allowed.
    bool descend();
    // An index in brackets: 1 to the maximum aryty, kNoIndex without brackets, kBadIndex after a report.
    int index();
    // The element an index designates in the name, or -1 after a report.
    int element(const Handle<name>& n, int k);
    bool small_integer(int& value) const;
    // Reports why the term is dropped (once) and lets reading unwind; without a reason, it is too deep.
    void abandon();
    void abandon(std::string_view why);
    // False, after abandoning, beyond the store's maximum aryty.
    bool add_argument(Frame& f, Operand argument);

    void marks_sentence();
    bool mark_parameters(const Handle<mark>& m);
    void names_sentence();
    void atoms_sentence();
    void assignment();
    void syntax_error(const char* prefix);
    void skip_sentence();

    TermStore& ts_;
    Lexer& lex_;
    std::unique_ptr<Stacks> own_stacks_;
    Stacks& stacks_;
    std::vector<Frame>& frames_;
    std::vector<Pending>& pending_;
    std::vector<Operand>& arguments_;
    // Pending operators and open argument lists: nodes that will lie above whatever is read next.
    int ancestors_ = 0;
    // Set when a term is too deep or too wide: reading unwinds and the term is dropped.
    bool abandoned_ = false;
};

struct Parser::Stacks {
    std::vector<Frame> frames;
    std::vector<Pending> pending;
    std::vector<Operand> arguments;
    bool lent = false;
};

}  // namespace ovr::reader
