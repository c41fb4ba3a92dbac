// The equation dump: a term as a rule-text sentence between EQBEGIN and EQEND, in prefix form, with
// every sub-term reached more than once (shared or on a cycle) written once under a temporary name.
#include <cstdio>
#include <ostream>
#include <unordered_set>
#include <vector>

#include "stack_guard.h"
#include "temp_list.h"
#include "term_store.h"

namespace ovr {
namespace {

// Both bits must be clear when the flagging walk starts: a leftover kVisited would make a first
// meeting count as a second one.
constexpr uint8_t kVisited = 1;
constexpr uint8_t kShared = 2;

// Clears the dump bits on every node the term reaches, so that a dump never sees the marks of an
// earlier one.
void clear_dump_flags(const Handle<node>& root) {
    // The walk keeps its own set of seen nodes because the flags it clears cannot yet be trusted
    // to stop it on a cycle.
    std::unordered_set<node*> seen;
    std::vector<node*> work{root.get()};
    while (!work.empty()) {
        node* t = work.back();
        work.pop_back();
        if (!seen.insert(t).second) continue;
        t->set_flags(t->flags() & ~(kVisited | kShared));
        // Bounded by aryty, so the payload slot of a leaf, which holds a value cell and not a
        // node, is never walked.
        for (int i = 0; i < t->aryty(); ++i)
            if (t->arg(i)) work.push_back(t->arg(i).get());
    }
}

int add_temp(TermStore& ts, const Handle<node>& t, const Handle<TempList>& list) {
    if (!list) {
        report(ts, kError, "add_temp:: Gived a NULL templist");
        return -1;
    }
    TempName where;
    list->add(t, where);
    return where.index;
}

class Dumper {
public:
    Dumper(TermStore& ts, const Handle<TempList>& list) : ts_(ts), os_(ts.out_stream()), list_(list) {}

    // Marks t before descending, so a cycle back to it ends the recursion. In f(a,a) with one
    // shared node a, the first argument gets the first bit by recursion; the second finds that
    // bit, sets repeat and lists a. A third meeting finds both bits and does nothing, so a node is
    // listed once.
    void flag_subterms(const Handle<node>& t, uint8_t first, uint8_t repeat) {
        ensure_stack_room("dump_term:: the term");
        t->set_flags(t->flags() | first);
        for (int i = 0; i < t->aryty(); ++i) {
            const Handle<node>& a = t->arg(i);
            if (!a) continue;
            if ((a->flags() & first) && !(a->flags() & repeat)) {
                a->set_flags(a->flags() | repeat);
                add_temp(ts_, a, list_);
            } else if (!(a->flags() & (first | repeat))) {
                flag_subterms(a, first, repeat);
            }
        }
    }

    // Writes the term in prefix form. With check set, a node carrying the mask is written as its
    // temporary name; without it, the node's own body is written, which is how a definition avoids
    // naming itself. Arguments are always checked, so output stops at shared nodes and stays
    // finite on cycles.
    int prn_cycle_pref(const Handle<node>& t, uint8_t mask, bool check) {
        if (!t) {
            os_ << "\nNULL";
            return 1;
        }
        if (check && (t->flags() & mask)) {
            TempName where;
            if (!list_ || !list_->add(t, where)) {
                report(ts_, kError, "prn_cycle_pref():: error with tempnames ");
                return 0;
            }
            os_ << where.text->c_str() << '[' << where.index << ']';
            return 1;
        }
        if (t->aryty() > 0) {
            ensure_stack_room("dump_term:: the term");
            os_ << text_or_empty(ts_.text_of(t->mark())) << '(';
            for (int i = 0; i < t->aryty(); ++i) {
                if (i > 0) os_ << ',';
                prn_cycle_pref(t->arg(i), mask, true);
            }
            os_ << ')';
            return 1;
        }
        write_leaf(t);
        return 1;
    }

private:
    void write_leaf(const Handle<node>& t) {
        const BuiltinMarks& mk = ts_.mk;
        const Handle<mark>& m = t->mark();
        if (m == mk.INTEGER) {
            // The 32-bit form prints its two's complement bits, so -1 becomes int(0xffffffff); the
            // larger form prints sign and magnitude, as in int(-0x100000000).
            if (t->size() == 4) {
                char word[16];
                std::snprintf(word, sizeof word, "%x", static_cast<unsigned>(t->arg(0).as<IntCell>()->value));
                os_ << "int(0x" << word << ')';
            } else {
                mpz_class z = TermStore::int_to_mpz(t);
                os_ << "int(" << (z < 0 ? "-" : "") << "0x" << mpz_class(abs(z)).get_str(16) << ')';
            }
        } else if (m == mk.FLOAT) {
            os_ << ts_.float_to_text(ts_.float_of(t)->value);
        } else if (m == mk.STRING) {
            os_ << '"';
            for (const char* c = text_or_empty(ts_.string_of(t)); *c; ++c) {
                unsigned char b = static_cast<unsigned char>(*c);
                if (b >= 0x20 && b <= 0x7E) {
                    os_ << *c;
                } else {
                    // A backslash and up to three octal digits: byte 10 becomes \12, byte 255
                    // becomes \377.
                    char octal[8];
                    std::snprintf(octal, sizeof octal, "\\%o", b);
                    os_ << octal;
                }
            }
            os_ << '"';
        } else if (m == mk.BINARY) {
            Handle<StringCell> bytes = ts_.string_of(t);
            os_ << "binary(";
            // Written by size, not up to a terminator, so zero bytes inside the data are kept.
            if (bytes && bytes->has_buffer()) os_.write(bytes->c_str(), t->size());
            os_ << ')';
        } else if (m == mk.ATOM) {
            os_ << text_or_empty(ts_.text_of(ts_.atom_of(t)));
        } else if (m == mk.NAME) {
            Handle<name> n = ts_.name_of(t);
            os_ << (n ? text_or_empty(n->text) : "") << '[' << ts_.name_index_of(t) << ']';
        } else if (m == mk.NIL) {
            os_ << "NIL";
        }
    }

    TermStore& ts_;
    std::ostream& os_;
    Handle<TempList> list_;
};

}  // namespace

int TermStore::dump_term(const Handle<node>& term) {
    std::ostream& os = out_stream();
    if (!term) {
        os << "\nNULL";
        return 1;
    }
    if (is_nil(term)) {
        os << "\nEQBEGIN\nNIL\nEQEND";
        return 1;
    }
    Handle<TempList> list(new TempList());
    list->new_name(this);
    clear_node_flags(kVisited | kShared);
    clear_dump_flags(term);

    Dumper dumper(*this, list);
    // Must precede the header, which prints the name of every block the list has by then.
    dumper.flag_subterms(term, kVisited, kShared);
    os << "\nEQBEGIN\nTEMPORARY_NAMES ";
    for (TempList* b = list.get(); b; b = b->next_block().get()) os << b->name_text()->c_str() << ' ';
    os << ";\n";
    // A root that lies on a cycle is itself shared: only its name appears here, and its body
    // follows among the definitions.
    dumper.prn_cycle_pref(term, kShared, true);
    // Each listed node's body follows its name directly, with no separator; the first empty entry
    // ends a block.
    for (TempList* b = list.get(); b; b = b->next_block().get())
        for (int i = 0; b->entry(i); ++i) {
            os << '\n' << b->name_text()->c_str() << '[' << i << ']';
            dumper.prn_cycle_pref(b->entry(i), kShared, false);
        }
    os << "\nEQEND" << std::flush;
    return 1;
}

}  // namespace ovr
