/*
 * Ranks two terms as -1, 0 or 1 and loads the ac_list values that describe one operation's chains.
 * The exports go through compare_export, which builds a fresh mrg_handler, runs one of its orders
 * on arguments 0 and 1 and replaces the term with the answer. compare recurses through compound
 * terms and hands pairs of leaves to compare_leaves, which passes numbers to cmp_num.
 * compare_chain_items depends on wrapper_, so compare_literals or find_ac_entry has to set it
 * first.
 */
#include "term_order.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "ovralg.h"

namespace ovr {
namespace {

int sign(int v) { return (v > 0) - (v < 0); }

// Marks rank by their creation; a tie (marks of no owner, or of two stores) falls back on the objects'
// addresses, so that the order stays total.
int mark_order(const Handle<mark>& a, const Handle<mark>& b) {
    if (a == b) return 0;
    // An empty mark ranks before a real one; returning here also keeps the serial() calls below
    // off an empty handle.
    if (!a || !b) return a ? 1 : -1;
    if (a->serial() != b->serial()) return a->serial() < b->serial() ? -1 : 1;
    // std::less orders unrelated pointers totally, which the built-in < does not promise.
    return std::less<const RefCounted*>()(a.raw(), b.raw()) ? -1 : 1;
}

}  // namespace

// The first two initializers use the parameter because in_ is declared after them and is not yet
// bound when they run.
mrg_handler::mrg_handler(Interpreter& in)
    : not_mark_(in.get_mark("~")),
      trace_(in.equal_leaf(in.value_of(in.get_name("indpl")), in.one_node) != 0),
      in_(in),
      interp_(in.self_handle()) {}

int mrg_handler::cmp_num(const Handle<node>& a, const Handle<node>& b) {
    // Exact comparison throughout: an INTEGER rounded to a float could rank equal to two floats that
    // differ, and the order would no longer be transitive.
    bool ia = in_.is_int(a), ib = in_.is_int(b);
    if (ia && ib) return sign(cmp(TermStore::int_to_mpz(a), TermStore::int_to_mpz(b)));
    bool fa = in_.is_float(a), fb = in_.is_float(b);
    if (fa && fb) return sign(cmp(in_.float_of(a)->value, in_.float_of(b)->value));
    if (fa && ib) return sign(mpf_cmp_z(in_.float_of(a)->value.get_mpf_t(), TermStore::int_to_mpz(b).get_mpz_t()));
    // mpf_cmp_z takes the float first, so the operands are swapped and the sign turned back: for a
    // = 2 and b = 2.5 it compares 2.5 with 2, and the result is -1.
    if (ia && fb) return -sign(mpf_cmp_z(in_.float_of(b)->value.get_mpf_t(), TermStore::int_to_mpz(a).get_mpz_t()));
    report(in_, kError, "mrg_handler::cmp_num: comparation of non-numbers");
    return 0;
}

int mrg_handler::compare_leaves(const Handle<node>& a, const Handle<node>& b) {
    // The declaration order is the ranking, since different kinds are compared by enum value;
    // moving an entry changes the term order.
    enum Kind { kNumber, kString, kAtom, kName, kBinary, kOther };
    auto kind = [this](const Handle<node>& t) {
        const Handle<mark>& m = t->mark();
        if (in_.is_number(t)) return kNumber;
        if (m == in_.mk.STRING) return kString;
        if (m == in_.mk.ATOM) return kAtom;
        if (m == in_.mk.NAME) return kName;
        if (m == in_.mk.BINARY) return kBinary;
        return kOther;
    };
    Kind ka = kind(a), kb = kind(b);
    if (ka != kb) return ka < kb ? -1 : 1;
    switch (ka) {
        case kNumber:
            return cmp_num(a, b);
        case kString:
            return sign(std::strcmp(text_or_empty(in_.string_of(a)), text_or_empty(in_.string_of(b))));
        case kAtom:
            return sign(std::strcmp(text_or_empty(in_.text_of(in_.atom_of(a))),
                                    text_or_empty(in_.text_of(in_.atom_of(b)))));
        case kName: {
            Handle<name> x = in_.name_of(a), y = in_.name_of(b);
            return sign(std::strcmp(x ? text_or_empty(x->text) : "", y ? text_or_empty(y->text) : ""));
        }
        case kBinary:
            // Size decides before content, so memcmp runs only on equal lengths, and zero bytes
            // inside the data count like others.
            if (a->size() != b->size()) return a->size() < b->size() ? -1 : 1;
            return sign(std::memcmp(text_or_empty(in_.string_of(a)), text_or_empty(in_.string_of(b)), a->size()));
        default:
            return mark_order(a->mark(), b->mark());
    }
}

int mrg_handler::compare(const Handle<node>& a, const Handle<node>& b) {
    if (a.raw() == b.raw()) return 0;
    if (!a || !b) return a ? 1 : -1;
    // Different marks are settled here, so compare passes compare_leaves only leaves of one mark.
    if (!(a->mark() == b->mark())) return mark_order(a->mark(), b->mark());
    if (a->aryty() == 0 && b->aryty() == 0) return compare_leaves(a, b);
    // A mark of any aryty can head terms of different lengths: comparing only a's arguments would read
    // past b's and answer differently in the two directions.
    int common = std::min(a->aryty(), b->aryty());
    // The first differing argument decides; length matters only after a tie. With INTEGER
    // arguments, f(1, 5) ranks after f(1, 2, 3) because 5 > 2, while f(1, 2) ranks before it.
    for (int i = 0; i < common; ++i)
        if (int r = compare(a->arg(i), b->arg(i))) return r;
    return sign(a->aryty() - b->aryty());
}

int mrg_handler::compare_chain_items(const Handle<node>& a, const Handle<node>& b) {
    bool na = in_.is_number(a), nb = in_.is_number(b);
    if (na && nb) return compare(a, b);
    if (na || nb) return na ? -1 : 1;
    // Only one outer wrapper is removed, and its second argument is ignored: W(x, 3) ranks equal
    // to x, but ~~x is ranked as ~x.
    auto base = [this](const Handle<node>& t) {
        return t && t->mark() == wrapper_ && t->aryty() > 0 ? Handle<node>(t->arg(0)) : t;
    };
    return compare(base(a), base(b));
}

int mrg_handler::compare_literals(const Handle<node>& a, const Handle<node>& b) {
    // This replaces the wrapper of a loaded entry but leaves unary_ and the other entry values
    // alone.
    wrapper_ = not_mark_;
    return compare_chain_items(a, b);
}

bool mrg_handler::find_ac_entry(const Handle<mark>& op) {
    Handle<name> list_name = in_.find_name("ac_list");
    if (!list_name) return false;
    Handle<node> list = in_.value_of(list_name);
    for (int i = 0; i < in_.aryty_of(list); ++i) {
        // entry(op(..), chain(wrapper, chain(neutral, chain(absorbing, complement))))
        Handle<node> entry = list->arg(i);
        Handle<node> key = argument_or_empty(entry, 0);
        // Only the key's mark is matched, and the first match wins. No member is written before
        // this test, which is why a failed search keeps the earlier entry.
        if (!key || !(key->mark() == op)) continue;
        Handle<node> c1 = argument_or_empty(entry, 1);
        Handle<node> item = argument_or_empty(c1, 0);
        // A short entry yields empty handles here and below, overwriting what an earlier operation
        // had loaded.
        wrapper_ = item ? item->mark() : Handle<mark>();
        unary_ = item && item->aryty() == 1;
        Handle<node> c2 = argument_or_empty(c1, 1);
        neutral_ = argument_or_empty(c2, 0);
        Handle<node> c3 = argument_or_empty(c2, 1);
        absorbing_ = argument_or_empty(c3, 0);
        complement_ = argument_or_empty(c3, 1);
        return true;
    }
    return false;
}

namespace {

using Order = int (mrg_handler::*)(const Handle<node>&, const Handle<node>&);

int compare_export(Handle<Interpreter>* interp, Handle<node>* term, Order order, const char* function) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    if (in.aryty_of(t) < 2) {
        report(in, kMessage, "\n %s with invalid arguments", function);
        return 0;
    }
    mrg_handler handler(in);
    int r = (handler.*order)(t->arg(0), t->arg(1));
    // The operands are arguments of the term being overwritten, so the assignment comes after the
    // comparison.
    in.assign(t, in.make_int(r));
    return 1;
}

}  // namespace

int cmp_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare_export(interp, term, &mrg_handler::compare, "cmp_can");
}

// Unlike cmp_can, this ranks a number before any non-number, whatever the age of their marks.
int cmp_dis_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare_export(interp, term, &mrg_handler::compare_literals, "cmp_dis_can");
}

}  // namespace ovr
