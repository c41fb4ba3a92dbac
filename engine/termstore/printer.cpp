#include "printer.h"

#include <ostream>
#include <sstream>

#include "infix_layout.h"
#include "stack_guard.h"

namespace ovr {
namespace {

bool has_args(const Handle<node>& t) { return t && t->aryty() > 0; }

class TermWriter {
public:
    TermWriter(TermStore& ts, std::ostream& os) : ts_(ts), os_(os), add_(ts.find_mark("ADD")) {}

    void write(const Handle<node>& t, int depth) {
        if (depth < 1) {
            os_ << "...";
        } else if (ts_.is_nil(t)) {
            os_ << "NIL";
        } else if (t.empty()) {
            os_ << "NULL";
        } else if (t->aryty() > 0) {
            ensure_stack_room("print_node:: the term");
            write_compound(t, depth - 1);
        } else {
            write_leaf(t);
        }
    }

private:
    void write_compound(const Handle<node>& t, int d) {
        const Handle<mark>& m = t->mark();
        if (t->aryty() == 2 && m == ts_.mk.COMPLEX) {
            os_ << "complex(";
            write(t->arg(0), d);
            os_ << ',';
            write(t->arg(1), d);
            os_ << ')';
        } else if (t->aryty() == 2 && m && (m == ts_.mk.APPLMRK || m->has_infix_text())) {
            write_infix(ts_, os_, t, add_, InfixStyle::engine_text, [&](const Handle<node>& operand) {
                write(operand, d);
                return true;
            });
        } else if (m == ts_.mk.RAD && t->aryty() == 3) {
            const Handle<node>& a = t->arg(0);
            const Handle<node>& b = t->arg(1);
            if (!(ts_.is_int(a) && TermStore::int_to_mpz(a) == 0)) {
                write(a, d);
                os_ << '+';
            }
            if (!(ts_.is_int(b) && TermStore::int_to_mpz(b) == 1)) {
                write(b, d);
                os_ << '*';
            }
            os_ << "_sqrt(";
            write(t->arg(2), d);
            os_ << ')';
        } else {
            // A mark without a name (a module may hold one) writes none: its arguments still print.
            os_ << text_or_empty(ts_.text_of(m)) << '(';
            for (int i = 0; i < t->aryty(); ++i) {
                if (i > 0) os_ << ',';
                write(t->arg(i), d);
            }
            os_ << ')';
        }
    }

    void write_leaf(const Handle<node>& t) {
        const Handle<mark>& m = t->mark();
        if (m == ts_.mk.INTEGER) {
            write_signed(TermStore::int_to_mpz(t).get_str(10));
        } else if (m == ts_.mk.FLOAT) {
            write_signed(ts_.float_to_text(ts_.float_of(t)->value));
        } else if (m == ts_.mk.STRING) {
            os_ << '"';
            for (const char* c = text_or_empty(ts_.string_of(t)); *c; ++c) {
                if (*c == '"' || *c == '\\') os_ << '\\';
                os_ << *c;
            }
            os_ << '"';
        } else if (m == ts_.mk.BINARY) {
            Handle<StringCell> bytes = ts_.string_of(t);
            os_ << "binary(";
            if (bytes && bytes->has_buffer()) os_.write(bytes->c_str(), t->size());
            os_ << ')';
        } else if (m == ts_.mk.ATOM) {
            os_ << text_or_empty(ts_.text_of(ts_.atom_of(t)));
        } else if (m == ts_.mk.NAME) {
            Handle<name> n = ts_.name_of(t);
            os_ << (n ? text_or_empty(n->text) : "");
            // Elements count from 1 in the text, as the reader reads them.
            if (n && n->aryty() != 1) os_ << '[' << ts_.name_index_of(t) + 1 << ']';
        } else {
            os_ << "Undefined simple mark" << std::endl;
        }
    }

    void write_signed(const std::string& text) {
        if (!text.empty() && text[0] == '-')
            os_ << '(' << text << ')';
        else
            os_ << text;
    }

    TermStore& ts_;
    std::ostream& os_;
    Handle<mark> add_;
};

}  // namespace

void write_term(TermStore& ts, std::ostream& os, const Handle<node>& term, int depth) {
    TermWriter(ts, os).write(term, depth);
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
    if (term.empty() || ts.is_nil(term)) return "NULL";
    // One string stream per thread, emptied before each use: making a stream costs more than writing a
    // short term. Nothing written here calls back into term_text.
    thread_local std::ostringstream os;
    os.str(std::string());
    os.clear();
    write_term(ts, os, term, depth);
    return std::move(os).str();
}

int print_spaces(TermStore& ts, int n) {
    for (int i = 0; i < n; ++i) ts.out_stream() << ' ';
    ts.out_stream().flush();
    return 1;
}

bool same_head(TermStore& ts, const Handle<node>& a, const Handle<node>& b) {
    if (has_args(a)) return b && a->mark() == b->mark() && a->aryty() == b->aryty();
    return ts.equal_leaf(a, b);
}

}  // namespace ovr
