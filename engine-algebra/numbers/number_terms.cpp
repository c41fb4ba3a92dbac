#include "number_terms.h"

#include "contract.h"

namespace ovr {

Handle<node> make_rat_node(TermStore& ts, mpq_class q) {
    q.canonicalize();
    if (q.get_den() == 1) return ts.mpz_to_node(q.get_num());
    return ts.make_node(ts.mk.RAT, {ts.mpz_to_node(q.get_num()), ts.mpz_to_node(q.get_den())});
}

void assign_rat(TermStore& ts, const Handle<node>& t, const mpq_class& q) {
    if (q.get_den() == 1) {
        ts.assign(t, ts.mpz_to_node(q.get_num()));
    } else if (t->aryty() == 2) {
        t->arg(0) = ts.mpz_to_node(q.get_num());
        t->arg(1) = ts.mpz_to_node(q.get_den());
        t->set_mark(ts.mk.RAT);
    } else {
        ts.assign(t, make_rat_node(ts, q));
    }
}

Handle<node> make_rat(TermStore& ts, const Handle<node>& n, const Handle<node>& d) {
    if (ts.is_int(n) && ts.is_int(d)) {
        mpz_class denominator = TermStore::int_to_mpz(d);
        if (denominator == 0) throw_division_by_zero();
        return make_rat_node(ts, mpq_class(TermStore::int_to_mpz(n), denominator));
    }
    if (ts.is_int(n)) return ts.mpz_to_node(TermStore::int_to_mpz(n));
    report(ts, kError, "make_rat:: invalid arguments");
    return ts.make_nil();
}

Handle<node> get_numer(TermStore& ts, const Handle<node>& t) {
    if (is_rat(ts, t)) return t->arg(0);
    report(ts, kError, "get_numer:: invalid arguments");
    return ts.make_nil();
}

Handle<node> get_denom(TermStore& ts, const Handle<node>& t) {
    if (is_rat(ts, t)) return t->arg(1);
    report(ts, kError, "get_denom:: invalid arguments");
    return ts.make_nil();
}

Handle<node> set_complex(TermStore& ts, const Handle<node>& re, const Handle<node>& im) {
    if (ts.is_int(im) && !ts.int_differs(im, 0)) return re;
    auto is_part = [&ts](const Handle<node>& t) {
        return ts.is_int(t) || ts.is_float(t) || is_rat(ts, t) || is_rad(ts, t);
    };
    if (is_part(re) && is_part(im)) return ts.make_node(ts.mk.COMPLEX, {re, im});
    report(ts, kError, "set_complex:: invalid arguments");
    return {};
}

}  // namespace ovr
