#include "printer.h"

#include <ostream>
#include <sstream>

namespace ovr {
namespace {

int prio(const Handle<node>& t) { return t && t->mark() ? t->mark()->priority() : 0; }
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
            write_infix(t, d);
        } else if (m == ts_.mk.RAD) {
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
            os_ << (m ? ts_.text_of(m)->c_str() : "");
            os_ << '(';
            for (int i = 0; i < t->aryty(); ++i) {
                if (i > 0) os_ << ',';
                write(t->arg(i), d);
            }
            os_ << ')';
        }
    }

    // Brackets: an operand of lower priority is bracketed; of equal priority under a left-associative
    // mark, the left one is not and the right one is, whatever the operands' marks.
    void write_infix(const Handle<node>& t, int d) {
        const Handle<mark>& m = t->mark();
        const Handle<node>& l = t->arg(0);
        const Handle<node>& r = t->arg(1);
        int p = m->priority();
        bool left_assoc = m->left_assoc();

        bool lp = !(l.empty() || p < prio(l) || !has_args(l) || (left_assoc && prio(l) == p));
        bool rp = !(r.empty() || prio(r) >= p || !has_args(r));
        if (r) {
            int e = prio(r);
            if (r->mark() == ts_.mk.Component && add_) e = add_->priority();
            if ((r->mark() == m && left_assoc) || (left_assoc && p >= e && has_args(r))) rp = true;
        }
        if (m == ts_.mk.Component && add_ && l && r) {
            if (prio(r) >= add_->priority()) rp = false;
            if (prio(l) >= add_->priority()) lp = false;
        }

        if (lp) os_ << '(';
        write(l, d);
        if (lp) os_ << ')';
        if (m == ts_.mk.APPLMRK) {
            // Juxtaposed sides are always kept apart, so they read back as one application.
            if (l && r) os_ << ' ';
        } else {
            os_ << m->infix->c_str();
        }
        if (rp) os_ << '(';
        write(r, d);
        if (rp) os_ << ')';
    }

    void write_leaf(const Handle<node>& t) {
        const Handle<mark>& m = t->mark();
        if (m == ts_.mk.INTEGER) {
            write_signed(TermStore::int_to_mpz(t).get_str(10));
        } else if (m == ts_.mk.FLOAT) {
            write_signed(ts_.float_to_text(ts_.float_of(t)->value));
        } else if (m == ts_.mk.STRING) {
            os_ << '"';
            for (const char* c = ts_.string_of(t)->c_str(); *c; ++c) {
                if (*c == '"' || *c == '\\') os_ << '\\';
                os_ << *c;
            }
            os_ << '"';
        } else if (m == ts_.mk.BINARY) {
            os_ << "binary(";
            os_.write(ts_.string_of(t)->c_str(), t->size());
            os_ << ')';
        } else if (m == ts_.mk.ATOM) {
            os_ << ts_.text_of(ts_.atom_of(t))->c_str();
        } else if (m == ts_.mk.NAME) {
            Handle<name> n = ts_.name_of(t);
            os_ << (n ? n->text->c_str() : "");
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
    std::ostringstream os;
    write_term(ts, os, term, depth);
    return os.str();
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
