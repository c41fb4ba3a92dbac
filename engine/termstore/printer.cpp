/*
 * Turns a term into text by a recursive walk that spends one unit of depth at each compound level.
 * A writer made for each call settles cut-off, NIL and empty terms, then passes the term to its
 * compound or leaf step; the compound step comes back to the general one for its operands. The
 * walk itself writes NIL for a NIL term, so the entry points that print NULL instead test for it
 * beforehand.
 */
#include "printer.h"

#include <ostream>

#include "infix_layout.h"
#include "stack_guard.h"

namespace ovr {
namespace {

bool has_args(const Handle<node>& t) { return t && t->aryty() > 0; }

// Writes engine text to a stream or a string (see text_out.h).
template <class Out>
class TermWriter {
public:
    TermWriter(TermStore& ts, Out& out) : ts_(ts), out_(out) {}

    // With depth 1 a prefix term f(a,b) prints as f(...,...), since its arguments arrive with
    // depth 0. The cut-off is tested first, so at depth 0 even an empty or NIL term gives dots.
    void write(const Handle<node>& t, int depth) {
        if (depth < 1) {
            put_text(out_, "...");
        } else if (ts_.is_nil(t)) {
            put_text(out_, "NIL");
        } else if (t.empty()) {
            put_text(out_, "NULL");
        } else if (t->aryty() > 0) {
            // The caller chooses the depth, so it does not bound the stack. When this throws, the
            // text already written stays in the output.
            ensure_stack_room("print_node:: the term");
            write_compound(t, depth - 1);
        } else {
            write_leaf(t);
        }
    }

private:
    void write_compound(const Handle<node>& t, int d) {
        const Handle<mark>& m = t->mark();
        // Tested before the infix case, so a COMPLEX mark that also has infix text still prints in
        // this form.
        if (t->aryty() == 2 && m == ts_.mk.COMPLEX) {
            put_text(out_, "complex(");
            write(t->arg(0), d);
            put_char(out_, ',');
            write(t->arg(1), d);
            put_char(out_, ')');
        } else if (t->aryty() == 2 && m && (m == ts_.mk.APPLMRK || m->has_infix_text())) {
            write_infix(ts_, out_, t, add_for(t), InfixStyle::engine_text, [&](const Handle<node>& operand) {
                write(operand, d);
                return true;
            });
        } else if (m == ts_.mk.RAD && t->aryty() == 3) {
            // Slots a, b, c print as a+b*_sqrt(c), leaving out an integer a of 0 and an integer b
            // of 1: 2, 3, 5 gives 2+3*_sqrt(5), and 0, 1, 5 gives _sqrt(5).
            const Handle<node>& a = t->arg(0);
            const Handle<node>& b = t->arg(1);
            if (!(ts_.is_int(a) && TermStore::int_to_mpz(a) == 0)) {
                write(a, d);
                put_char(out_, '+');
            }
            if (!(ts_.is_int(b) && TermStore::int_to_mpz(b) == 1)) {
                write(b, d);
                put_char(out_, '*');
            }
            put_text(out_, "_sqrt(");
            write(t->arg(2), d);
            put_char(out_, ')');
        } else {
            // A mark without a name (a module may hold one) writes none: its arguments still print.
            put_text(out_, text_or_empty(ts_.text_of(m)));
            put_char(out_, '(');
            for (int i = 0; i < t->aryty(); ++i) {
                if (i > 0) put_char(out_, ',');
                write(t->arg(i), d);
            }
            put_char(out_, ')');
        }
    }

    void write_leaf(const Handle<node>& t) {
        const Handle<mark>& m = t->mark();
        if (m == ts_.mk.INTEGER) {
            // Most integers fit a machine word and are written without GMP.
            if (t->size() == 4)
                write_signed(t->arg(0).as<IntCell>()->value);
            else
                write_signed(TermStore::int_to_mpz(t).get_str(10));
        } else if (m == ts_.mk.FLOAT) {
            write_signed(ts_.float_to_text(ts_.float_of(t)->value));
        } else if (m == ts_.mk.STRING) {
            put_char(out_, '"');
            const char* run = text_or_empty(ts_.string_of(t));
            // Runs without a quote or a backslash go whole; those two are escaped.
            for (const char* c = run;; ++c) {
                if (*c != '\0' && *c != '"' && *c != '\\') continue;
                put_text(out_, std::string_view(run, static_cast<std::size_t>(c - run)));
                if (*c == '\0') break;
                put_char(out_, '\\');
                // The next run starts at the escaped character, which the loop then steps over, so
                // it is written once and not tested again: a"b becomes a\"b.
                run = c;
            }
            put_char(out_, '"');
        } else if (m == ts_.mk.BINARY) {
            Handle<StringCell> bytes = ts_.string_of(t);
            put_text(out_, "binary(");
            if (bytes && bytes->has_buffer())
                put_text(out_, std::string_view(bytes->c_str(), static_cast<std::size_t>(t->size())));
            put_char(out_, ')');
        } else if (m == ts_.mk.ATOM) {
            put_text(out_, text_or_empty(ts_.text_of(ts_.atom_of(t))));
        } else if (m == ts_.mk.NAME) {
            Handle<name> n = ts_.name_of(t);
            if (n) put_text(out_, text_or_empty(n->text));
            // Elements count from 1 in the text, as the reader reads them.
            if (n && n->aryty() != 1) {
                // Index 0 of a name with 3 elements prints as [1]; a name with exactly one element
                // prints bare.
                put_char(out_, '[');
                put_number(out_, ts_.name_index_of(t) + 1);
                put_char(out_, ']');
            }
        } else {
            put_text(out_, "Undefined simple mark\n");
        }
    }

    // Brackets keep a minus sign apart from an infix mark written before it, as in 3-(-5).
    void write_signed(std::string_view text) {
        if (!text.empty() && text[0] == '-') {
            put_char(out_, '(');
            put_text(out_, text);
            put_char(out_, ')');
        } else {
            put_text(out_, text);
        }
    }
    void write_signed(long value) {
        if (value < 0) put_char(out_, '(');
        put_number(out_, value);
        if (value < 0) put_char(out_, ')');
    }

    // The mark "ADD", looked up only for the Component sums whose brackets need it.
    const Handle<mark>& add_for(const Handle<node>& t) {
        if (!infix_needs_add(ts_, t)) return no_mark_;
        // The flag records the lookup, not add_ itself, so a store without the mark is searched
        // only once per writer.
        if (!add_looked_up_) {
            add_ = ts_.find_mark("ADD");
            add_looked_up_ = true;
        }
        return add_;
    }

    TermStore& ts_;
    Out& out_;
    Handle<mark> add_, no_mark_;
    bool add_looked_up_ = false;
};

}  // namespace

void write_term(TermStore& ts, std::ostream& os, const Handle<node>& term, int depth) {
    TermWriter<std::ostream>(ts, os).write(term, depth);
}

void append_term_text(TermStore& ts, std::string& text, const Handle<node>& term, int depth) {
    // Only the root is replaced: a NIL argument inside the term still prints as NIL.
    if (term.empty() || ts.is_nil(term))
        text.append("NULL");
    else
        TermWriter<std::string>(ts, text).write(term, depth);
}

int print_node(TermStore& ts, const Handle<node>& term, int depth) {
    write_term(ts, ts.out_stream(), term, depth);
    ts.out_stream().flush();
    return 1;
}

int print_term(TermStore& ts, const Handle<node>& term, int depth) {
    if (term.empty() || ts.is_nil(term)) {
        ts.out_stream() << "NULL" << std::flush;
        return 1;
    }
    return print_node(ts, term, depth);
}

std::string term_text(TermStore& ts, const Handle<node>& term, int depth) {
    std::string text;
    append_term_text(ts, text, term, depth);
    return text;
}

int print_spaces(TermStore& ts, int n) {
    for (int i = 0; i < n; ++i) ts.out_stream() << ' ';
    ts.out_stream().flush();
    return 1;
}

bool same_head(TermStore& ts, const Handle<node>& a, const Handle<node>& b) {
    // Marks are compared by handle, not by text. A leaf or empty b fails here, while a leaf or
    // empty a leaves the answer to equal_leaf.
    if (has_args(a)) return b && a->mark() == b->mark() && a->aryty() == b->aryty();
    return ts.equal_leaf(a, b);
}

}  // namespace ovr
