#include "comparisons.h"

#include <cstring>
#include <optional>

#include "conversions.h"
#include "dispatch.h"
#include "number_terms.h"
#include "ovralg.h"
#include "rationals.h"

namespace ovr {
namespace {

enum Relation { kLess, kLessEqual, kMore, kMoreEqual };

bool holds(Relation r, int c) {
    switch (r) {
        case kLess:
            return c < 0;
        case kLessEqual:
            return c <= 0;
        case kMore:
            return c > 0;
        default:
            return c >= 0;
    }
}

bool is_atom_named(const TermStore& ts, const Handle<node>& t, const char* text) {
    Handle<atom> a = ts.atom_of(t);
    return a && a->text && std::strcmp(a->text->c_str(), text) == 0;
}

bool is_plus_infinity(const TermStore& ts, const Handle<node>& t) {
    return is_atom_named(ts, t, "PlusInfSet");
}
bool is_minus_infinity(const TermStore& ts, const Handle<node>& t) {
    return is_atom_named(ts, t, "MinusInfSet");
}
bool is_infinity(const TermStore& ts, const Handle<node>& t) {
    return is_plus_infinity(ts, t) || is_minus_infinity(ts, t);
}

int atom_cmp(const TermStore& ts, const Handle<node>& a, const Handle<node>& b) {
    return ascii_compare(ts.atom_of(a)->text->c_str(), ts.atom_of(b)->text->c_str());
}

// The exact value of a real INTEGER, RAT or FLOAT: a float's binary value is itself a fraction. Comparing
// these values makes equality transitive and the order total, so that no two distinct integers equal
// the same float and no float lies both below and at a number.
bool exact_value(const TermStore& ts, const Handle<node>& t, mpq_class& out) {
    if (!ts.is_float(t)) return rational_value(ts, t, out);
    mpq_set_f(out.get_mpq_t(), ts.float_of(t)->value.get_mpf_t());
    return true;
}

// The sign of a - b for two small INTEGERs, the most common operands, without making fractions; none
// for any other pair.
std::optional<int> small_int_order(const TermStore& ts, const Handle<node>& a, const Handle<node>& b) {
    if (!ts.is_small_int(a) || !ts.is_small_int(b)) return std::nullopt;
    int32_t x = static_cast<IntCell*>(a->arg(0).raw())->value,
            y = static_cast<IntCell*>(b->arg(0).raw())->value;
    return (x > y) - (x < y);
}

// The sign of a - b for two FLOATs or a FLOAT and a small INTEGER, compared exactly in place; none for
// any other pair.
std::optional<int> float_order(const TermStore& ts, const Handle<node>& a, const Handle<node>& b) {
    auto sign = [](int c) { return (c > 0) - (c < 0); };
    if (!ts.is_float(a) && !ts.is_float(b)) return std::nullopt;
    if (ts.is_float(a) && ts.is_float(b))
        return sign(mpf_cmp(ts.float_of(a)->value.get_mpf_t(), ts.float_of(b)->value.get_mpf_t()));
    if (ts.is_small_int(b)) return sign(mpf_cmp_si(ts.float_of(a)->value.get_mpf_t(), small_int_value(b)));
    if (ts.is_small_int(a)) return -sign(mpf_cmp_si(ts.float_of(b)->value.get_mpf_t(), small_int_value(a)));
    return std::nullopt;
}

// A RAD evaluated with USERAT off; empty when it stays a radical.
Handle<node> evaluated_radical(Interpreter& in, const Handle<node>& t) {
    Handle<node> value = in.copy_term(t);
    eval_without_userat(in, value);
    return is_rad(in, value) ? Handle<node>() : value;
}

// A real number as a complex one: its parts, the imaginary one 0.
Handle<node> real_part(Interpreter& in, const Handle<node>& t) { return is_complex(in, t) ? t->arg(0) : t; }
Handle<node> imaginary_part(Interpreter& in, const Handle<node>& t) {
    return is_complex(in, t) ? Handle<node>(t->arg(1)) : in.zero_node;
}

// The answer of an ordering comparison of a and b, radicals evaluated and complex numbers made real;
// empty when the pair is not one that numbers and atoms decide.
Handle<node> order_answer(Interpreter& in, const Handle<node>& a, const Handle<node>& b, Relation r) {
    // The kept 1 or 0: the term the answer is written into shares its cell.
    auto fixed = [&in](bool v) { return v ? in.one_node : in.zero_node; };
    if (std::optional<int> c = float_order(in, a, b)) return fixed(holds(r, *c));
    if (mpq_class x, y; exact_value(in, a, x) && exact_value(in, b, y)) return fixed(holds(r, cmp(x, y)));
    if (in.is_atom(a) && in.is_atom(b)) {
        // ASCII_ORDER 0 reverses the order of atoms, but minus infinity always comes first.
        bool descending = in.equal_leaf(in.value_of(in.names.ASCII_ORDER), in.zero_node) &&
                          !(is_infinity(in, a) && is_infinity(in, b));
        int c = atom_cmp(in, a, b);
        return fixed(holds(r, descending ? -c : c));
    }
    if (in.is_number(b) && is_plus_infinity(in, a)) return fixed(holds(r, 1));
    if (in.is_number(b) && is_minus_infinity(in, a)) return fixed(holds(r, -1));
    if (in.is_number(a) && is_minus_infinity(in, b)) return fixed(holds(r, 1));
    if (in.is_number(a) && is_plus_infinity(in, b)) return fixed(holds(r, -1));
    return {};
}

int compare(Handle<Interpreter>* interp, Handle<node>* term, Relation r) {
    static const char* const names[] = {"ls_can", "le_can", "mr_can", "me_can"};
    static const CanFunction fallbacks[] = {algebras_ls, algebras_le, algebras_mr, algebras_me};
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!a || !b) {
        report(in, kMessage, "\n %s with non invalid arguments", names[r]);
        return 0;
    }
    // Two small INTEGERs, the most common pair, are neither radicals nor complex: answered at once with
    // the kept 1 or 0, whose cell the term then shares.
    if (std::optional<int> c = small_int_order(in, a, b)) {
        in.assign(*term, holds(r, *c) ? in.one_node : in.zero_node);
        return 1;
    }
    // A radical takes part by its value; a complex number only when it is real, by its real part.
    for (Handle<node>* x : {&a, &b}) {
        if (is_rad(in, *x)) {
            Handle<node> value = evaluated_radical(in, *x);
            if (value) *x = value;
        }
        if (!is_complex(in, *x)) continue;
        if (value_eq(in, imaginary_part(in, *x), in.zero_node) != 1) {
            report(in, kMessage, "\n %s: complex numbers have no order", names[r]);
            return 0;
        }
        *x = real_part(in, *x);
    }
    Handle<node> answer = order_answer(in, a, b, r);
    if (!answer) return fallbacks[r](interp, term);
    in.assign(*term, answer);
    return 1;
}

}  // namespace

int value_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (std::optional<int> c = small_int_order(in, a, b)) return *c == 0 ? 1 : 0;
    if (is_rad(in, a) || is_rad(in, b)) {
        Handle<node> x = is_rad(in, a) ? evaluated_radical(in, a) : a;
        Handle<node> y = is_rad(in, b) ? evaluated_radical(in, b) : b;
        return x && y ? value_eq(in, x, y) : algebras_eq(in, a, b);
    }
    if ((is_complex(in, a) && in.is_number(b)) || (in.is_number(a) && is_complex(in, b))) {
        int re = value_eq(in, real_part(in, a), real_part(in, b));
        return re == 1 ? value_eq(in, imaginary_part(in, a), imaginary_part(in, b)) : re;
    }
    if (std::optional<int> c = float_order(in, a, b)) return *c == 0 ? 1 : 0;
    if (mpq_class x, y; exact_value(in, a, x) && exact_value(in, b, y)) return x == y;
    if (in.is_atom(a) && in.is_atom(b)) return atom_cmp(in, a, b) == 0;
    return algebras_eq(in, a, b);
}

std::optional<bool> known_negative(const TermStore& ts, const Handle<node>& x) {
    if (ts.is_small_int(x)) return small_int_value(x) < 0;
    if (ts.is_float(x)) return sgn(ts.float_of(x)->value) < 0;
    if (!is_rat(ts, x) || x->aryty() != 2 || !ts.is_small_int(x->arg(0)) || !ts.is_small_int(x->arg(1)))
        return std::nullopt;
    long n = small_int_value(x->arg(0)), d = small_int_value(x->arg(1));
    if (d == 0) return std::nullopt;
    return n != 0 && (n < 0) != (d < 0);
}

extern "C" int eq_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!a || !b) {
        report(in, kMessage, "\n eq_can with invalid arguments");
        return 0;
    }
    int r = value_eq(in, a, b);
    if (r == -1) return 0;
    in.assign(*term, r == 1 ? in.one_node : in.zero_node);
    return 1;
}

extern "C" int ls_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, kLess);
}
extern "C" int le_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, kLessEqual);
}
extern "C" int mr_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, kMore);
}
extern "C" int me_can(Handle<Interpreter>* interp, Handle<node>* term) {
    return compare(interp, term, kMoreEqual);
}

}  // namespace ovr
