#include "rationals.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "complex.h"
#include "conversions.h"
#include "kernel.h"
#include "number_terms.h"
#include "ovralg.h"
#include "powers.h"
#include "radicals.h"

namespace ovr {
namespace {

// z := the value of an INTEGER leaf, copied from its cell into z's own limbs: no temporary is allocated.
void read_integer(const TermStore& ts, const Handle<node>& t, mpz_class& z) {
    if (ts.is_small_int(t))
        z = small_int_value(t);
    else
        z = t->arg(0).as<BigIntCell>()->value;
}

// A fraction of two big INTEGERs that was made in lowest terms: its denominator's cell names the
// numerator's. Testing this instead of computing a gcd is what keeps big fractions fast.
bool known_lowest_terms(const TermStore& ts, const Handle<node>& n, const Handle<node>& d) {
    if (ts.is_small_int(n) || ts.is_small_int(d)) return false;
    return static_cast<const BigIntCell*>(d->arg(0).raw())->coprime_numerator.raw() == n->arg(0).raw();
}

// A fraction of small INTEGERs in machine words, the denominator made positive; the parts may still
// share a factor.
struct WordFraction {
    int64_t num = 0;
    int64_t den = 1;
};

// The value of a small INTEGER or of a RAT of two small INTEGERs; false for any other term. A zero
// denominator throws kDivisionByZeroCode.
bool word_fraction(const TermStore& ts, const Handle<node>& t, WordFraction& out) {
    if (ts.is_small_int(t)) {
        out = {small_int_value(t), 1};
        return true;
    }
    if (!is_rat(ts, t) || t->aryty() != 2) return false;
    const Handle<node>& n = t->arg(0);
    const Handle<node>& d = t->arg(1);
    if (!ts.is_small_int(n) || !ts.is_small_int(d)) return false;
    out = {small_int_value(n), small_int_value(d)};
    if (out.den == 0) throw_division_by_zero();
    if (out.den < 0) out = {-out.num, -out.den};
    return true;
}

// The magnitude of v in an unsigned word, which holds that of every int64_t.
uint64_t magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// The greatest common divisor of u and v, not both 0, each below 2^63 once its factors of 2 are taken
// out. std::gcd orders its operands with a branch that goes either way on alternate steps for such
// values; here the order and the magnitude are chosen without a branch, which makes it several times
// faster on fractions that the branch predictor has not seen.
uint64_t binary_gcd(uint64_t u, uint64_t v) {
    if (u == 0 || v == 0) return u | v;
    int shift = std::countr_zero(u | v);
    u >>= std::countr_zero(u);
    v >>= std::countr_zero(v);
    while (u != v) {
        // Both are odd, so their difference is even and its trailing zeros go.
        auto difference = static_cast<int64_t>(v - u);
        int zeros = std::countr_zero(static_cast<uint64_t>(difference));
        u = std::min(u, v);
        v = static_cast<uint64_t>(difference < 0 ? -difference : difference) >> zeros;
    }
    return u << shift;
}

// r := a op b (codes 1 to 4) in lowest terms, in machine words; false when the sum or difference
// overflows, for GMP to take over. Parts of at most 32 bits keep every product within 62 bits, and the
// one gcd of the result also reduces operands that were left unreduced.
bool word_op(const WordFraction& a, const WordFraction& b, OpCode code, WordFraction& r) {
    int64_t num = 0, den = a.den * b.den;
    switch (code) {
        case kAdd:
            if (__builtin_add_overflow(a.num * b.den, b.num * a.den, &num)) return false;
            break;
        case kSub:
            if (__builtin_sub_overflow(a.num * b.den, b.num * a.den, &num)) return false;
            break;
        case kMult:
            num = a.num * b.num;
            break;
        default:
            if (b.num == 0) throw_division_by_zero();
            // a / b is a times b turned over, the sign of b moved to the numerator.
            num = a.num * (b.num < 0 ? -b.den : b.den);
            den = a.den * (b.num < 0 ? -b.num : b.num);
    }
    auto g = static_cast<int64_t>(binary_gcd(magnitude(num), static_cast<uint64_t>(den)));
    // Most results are in lowest terms already, and a division costs as much as the rest of the step.
    r = g == 1 ? WordFraction{num, den} : WordFraction{num / g, den / g};
    return true;
}

// r := base^e in lowest terms for 0 <= e, in machine words; false when a part of the power overflows.
// Reduced parts stay coprime in every power, so one gcd of the base is all the reduction there is.
bool word_power(WordFraction base, long e, WordFraction& r) {
    auto g = static_cast<int64_t>(binary_gcd(magnitude(base.num), static_cast<uint64_t>(base.den)));
    base = {base.num / g, base.den / g};
    r = {1, 1};
    for (; e > 0; --e)
        if (__builtin_mul_overflow(r.num, base.num, &r.num) ||
            __builtin_mul_overflow(r.den, base.den, &r.den))
            return false;
    return true;
}

// t := the FLOAT x op y, never an INTEGER, and 1 (a zero divisor throws kDivisionByZeroCode); a result
// out of range is refused: t left as it is, and 0.
int assign_float_op(Interpreter& in, Handle<node>& t, const mpf_class& x, const mpf_class& y, OpCode code,
                    const char* function) {
    Handle<FloatCell> r = float_arith(in, x, y, code);
    if (float_refused(in, r->value, function)) return 0;
    assign_float_cell(in, t, std::move(r));
    return 1;
}

}  // namespace

bool rational_value(const TermStore& ts, const Handle<node>& t, mpq_class& out) {
    if (ts.is_int(t)) {
        read_integer(ts, t, out.get_num());
        out.get_den() = 1;
        return true;
    }
    if (!is_rat(ts, t) || t->aryty() != 2) return false;
    const Handle<node>& n = t->arg(0);
    const Handle<node>& d = t->arg(1);
    if (!ts.is_int(n) || !ts.is_int(d)) return false;
    // A fraction left unreduced (in order-only mode, or typed so) must not reach GMP's arithmetic. GMP's
    // reduction of one that is reduced, as nearly every operand is, costs a whole gcd: two small parts
    // are tested in machine words instead.
    if (ts.is_small_int(n) && ts.is_small_int(d)) {
        long p = small_int_value(n), q = small_int_value(d);
        if (q == 0) throw_division_by_zero();
        out.get_num() = p;
        out.get_den() = q;
        if (q < 0 || std::gcd(p, q) != 1) out.canonicalize();
        return true;
    }
    read_integer(ts, d, out.get_den());
    if (out.get_den() == 0) throw_division_by_zero();
    read_integer(ts, n, out.get_num());
    if (!known_lowest_terms(ts, n, d)) out.canonicalize();
    return true;
}

bool term_to_mpf(Interpreter& in, const Handle<node>& t, mpf_class& out) {
    out.set_prec(float_bits(in));
    if (is_int_or_float(in, t)) {
        read_float_value(in, t, out);
        return true;
    }
    // Kept from call to call, so that a fraction is read without allocating. It is free again before a
    // radical's evaluation below could call here anew.
    thread_local mpq_class q;
    if (rational_value(in, t, q)) {
        out = q;
        return true;
    }
    if (!is_rad(in, t)) return false;
    // A copy is evaluated, so that the operand itself keeps its exact form.
    Handle<node> value = in.copy_term(t);
    eval_without_userat(in, value);
    return !is_rad(in, value) && term_to_mpf(in, value, out);
}

Handle<node> rational_result(Interpreter& in, const Handle<node>& t) {
    mpq_class q;
    if (in.userat() || !is_rat(in, t) || !rational_value(in, t, q)) return t;
    return in.make_float(mpf_class(q, float_bits(in)));
}

int mixed_rat_op(Interpreter& in, Handle<node>& t, const Handle<node>& a, const Handle<node>& b,
                 OpCode code) {
    if (!in.userat()) return number_arith(in, t, code);
    // Fractions of small parts, as in nearly every exercise, are combined in machine words.
    if (WordFraction x, y, r; word_fraction(in, a, x) && word_fraction(in, b, y) && word_op(x, y, code, r)) {
        assign_small_rat(in, t, r.num, r.den);
        return 1;
    }
    // Kept from call to call, so that fractions are read and combined without allocating.
    thread_local mpq_class x, y, r;
    if (rational_value(in, a, x) && rational_value(in, b, y)) {
        number_op(r, x, y, code);
        assign_rat(in, t, r);
        return 1;
    }
    if ((is_rat(in, a) && in.is_float(b)) || (in.is_float(a) && is_rat(in, b))) {
        // Neither operand is a radical, so reading them evaluates nothing that could use these meanwhile.
        thread_local mpf_class fa, fb;
        if (term_to_mpf(in, a, fa) && term_to_mpf(in, b, fb))
            return assign_float_op(in, t, fa, fb, code, "mixed_rat_op");
    }
    return rad_arith(in, t, code);
}

int rat_pow(Interpreter& in, Handle<node>& t) {
    if (!in.userat()) return rad_arith(in, t, kPow);
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    // A fraction of small parts to a small exponent, as in exercises, is raised in machine words.
    if (WordFraction x, r; is_rat(in, a) && in.is_small_int(b) && small_int_value(b) >= 0 &&
                           small_int_value(b) <= kMaxWordExponent && word_fraction(in, a, x) &&
                           word_power(x, small_int_value(b), r)) {
        assign_small_rat(in, t, r.num, r.den);
        return 1;
    }
    if (mpq_class x; is_rat(in, a) && in.is_int(b) && rational_value(in, a, x))
        return assign_exact_power(in, t, x, TermStore::int_to_mpz(b));
    // A float operand makes the power approximate. An exact base with a fractional exponent is a root,
    // which the radical forms give exactly: in floats (1//4)^(1//2) would be 0.5, not the exact 1//2.
    if ((is_rat(in, a) && in.is_float(b)) || (in.is_float(a) && is_rat(in, b))) {
        if (mpf_class x(0, float_bits(in)), y(0, float_bits(in)); term_to_mpf(in, a, x) && term_to_mpf(in, b, y))
            return assign_float_power(in, t, x, y);
    }
    return rad_arith(in, t, kPow);
}

mpq_class rat_mod(const mpq_class& a, const mpq_class& b) {
    mpq_class divisor = abs(b), quotient = a / divisor;
    mpz_class whole;
    mpz_fdiv_q(whole.get_mpz_t(), quotient.get_num_mpz_t(), quotient.get_den_mpz_t());
    return a - divisor * whole;
}

mpq_class rat_gcd(const mpq_class& a, const mpq_class& b) {
    mpq_class g;
    mpz_gcd(g.get_num_mpz_t(), a.get_num_mpz_t(), b.get_num_mpz_t());
    mpz_lcm(g.get_den_mpz_t(), a.get_den_mpz_t(), b.get_den_mpz_t());
    // gcd(p, r) and lcm(q, s) share no factor, since p, q and r, s do not.
    return g;
}

extern "C" int rat_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    if (!is_rat(in, t)) return 0;
    Handle<node> n = operand(t, 0), d = operand(t, 1);
    if (int_is(in, d, 0) || (in.is_float(d) && sgn(in.float_of(d)->value) == 0)) throw_division_by_zero();
    if (int_is(in, n, 0)) {
        in.assign(t, n);
        return 1;
    }
    // A fraction with a float part has no exact value: in every mode it is the float quotient.
    if (!in.userat() || in.is_float(n) || in.is_float(d)) {
        if (is_int_or_float(in, n) && is_int_or_float(in, d)) {
            FloatOperands operands = read_float_operands(in, n, d);
            return assign_float_op(in, t, operands.x, operands.y, kDiv, "rat_can");
        }
        if (mpf_class x(0, float_bits(in)), y(0, float_bits(in));
            term_to_mpf(in, n, x) && term_to_mpf(in, d, y))
            return assign_float_op(in, t, x, y, kDiv, "rat_can");
        return 1;
    }
    // In order-only mode reducing a fraction is a step the rule module shows; only n//1 is no fraction.
    if (in.use_only_order()) {
        if (int_is(in, d, 1)) in.assign(t, n);
        return 1;
    }
    // Parts of small INTEGERs, as the reader makes of n//d, are divided in machine words.
    if (WordFraction x, y, r; word_fraction(in, n, x) && word_fraction(in, d, y) && word_op(x, y, kDiv, r)) {
        assign_small_rat(in, t, r.num, r.den);
        return 1;
    }
    if (mpq_class x, y; rational_value(in, n, x) && rational_value(in, d, y)) {
        if (y == 0) throw_division_by_zero();
        assign_rat(in, t, x / y);
    }
    return 1;
}

extern "C" int israt_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    in.assign(*term, in.copy_term(is_rat(in, operand(*term, 0)) ? in.one_node : in.zero_node));
    return 1;
}

extern "C" int numer_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    if (!is_rat(in, x)) {
        report(in, kMessage, "\nError argument in numer_can");
        return 0;
    }
    in.assign(*term, get_numer(in, x));
    return 1;
}

extern "C" int denum_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    if (!is_rat(in, x)) {
        report(in, kMessage, "\nError argument in denum_can");
        return 0;
    }
    in.assign(*term, get_denom(in, x));
    return 1;
}

}  // namespace ovr
