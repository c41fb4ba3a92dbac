#include "conversions.h"

#include <climits>

#include "kernel.h"
#include "ovralg.h"

namespace ovr {
namespace {

// The finest float precision a machine accepts: far beyond any exercise, while one product of floats of
// a precision typed by mistake (up to 2^32 bits) would exhaust memory.
constexpr unsigned long kMaxFloatPrecision = 1UL << 20;

// The low 32-bit word of the INTEGER's absolute value, as rule modules hand settings over.
unsigned long setting_word(const Handle<node>& x) {
    return mpz_get_ui(TermStore::int_to_mpz(x).get_mpz_t()) & 0xFFFFFFFFUL;
}

// out := the INTEGER's value, or the FLOAT's value truncated toward zero; any other term leaves out as
// it is.
void whole_as_mpf(Interpreter& in, const Handle<node>& x, mpf_class& out) {
    if (in.is_int(x))
        out = TermStore::int_to_mpz(x);
    else if (in.is_float(x))
        out = mpz_class(in.float_of(x)->value);
}

}  // namespace

int gcd_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 0), b = operand(*term, 1);
    if (!in.is_int(a) || !in.is_int(b)) return 0;
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), TermStore::int_to_mpz(a).get_mpz_t(), TermStore::int_to_mpz(b).get_mpz_t());
    in.assign(*term, in.mpz_to_node(g));
    return 1;
}

void eval_without_userat(Interpreter& in, const Handle<node>& t) {
    struct Restore {
        Interpreter& in;
        bool saved;
        ~Restore() { in.set_userat(saved); }
    } restore{in, in.userat()};
    in.set_userat(0);
    in.assign(t, in.evaluate(t));
}

int make_int_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    mpz_class value;
    if (in.is_int(x)) {
        value = TermStore::int_to_mpz(x);
    } else if (in.is_float(x)) {
        value = mpz_class(in.float_of(x)->value);
    } else if (in.is_string(x) && value.set_str(in.string_of(x)->c_str(), 10) != 0) {
        value = 0;
    }
    in.assign(*term, in.mpz_to_node(value));
    return 1;
}

int make_str_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    std::string text;
    // An INTEGER is written with all its digits: through a float it would lose those beyond the precision.
    if (in.is_int(x))
        text = TermStore::int_to_mpz(x).get_str(10);
    else if (in.is_float(x))
        text = in.float_to_text(in.float_of(x)->value);
    else if (in.is_string(x))
        text = in.string_of(x)->c_str();
    in.assign(*term, in.make_string(text));
    return 1;
}

int div_float_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    mpf_class a(0, float_bits(in)), b(0, float_bits(in));
    whole_as_mpf(in, operand(*term, 0), a);
    whole_as_mpf(in, operand(*term, 1), b);
    // GMP would end the process on a zero divisor.
    if (sgn(b) == 0) {
        report(in, kMessage, "\n div_float_can: division by zero");
        return 0;
    }
    in.assign(*term, in.make_float(a / b));
    return 0;
}

int get_sqrt_real(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    mpf_class value(0, float_bits(in));
    if (in.is_int(x))
        value = TermStore::int_to_mpz(x);
    else if (in.is_float(x))
        value = in.float_of(x)->value;
    else
        return 0;
    // GMP would end the process on a negative radicand.
    if (sgn(value) < 0) {
        report(in, kMessage, "\n get_sqrt_real with a negative argument");
        return 0;
    }
    in.assign(*term, in.make_float(sqrt(value)));
    return 0;
}

int random_num(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    // The sign comes from the instance's own generator too, so each instance repeats its sequence
    // whatever other instances of the process draw.
    bool negative = in.random_state.get_z_bits(1) == 0;
    mpz_class value = in.random_state.get_z_bits(32);
    if (negative) value = -value;
    *term = in.mpz_to_node(value);
    return 0;
}

int set_def_prec_gmp(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    if (!in.is_int(x)) return 0;
    unsigned long bits = setting_word(x);
    if (bits > kMaxFloatPrecision) {
        report(in, kMessage, "\n set_def_prec_gmp: a precision of %lu bits is beyond the largest, %lu", bits,
               kMaxFloatPrecision);
        return 0;
    }
    // The machine's own setting: GMP's default precision would change the floats of every machine.
    in.float_precision = static_cast<int>(bits);
    in.assign(*term, x);
    return 0;
}

int get_def_prec_gmp(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    // The precision GMP gives a float asked for at the setting: whole words, at least 53 bits.
    *term = in.mpz_to_node(mpz_class(mpf_class(0, float_bits(in)).get_prec()));
    return 0;
}

int set_max_float_digit(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    if (!in.is_int(x)) return 0;
    unsigned long digits = setting_word(x);
    // The printer writes at least one digit and counts digits in an int.
    if (digits == 0 || digits > INT_MAX) {
        report(in, kMessage, "\n set_max_float_digit: %lu digits cannot be printed", digits);
        return 0;
    }
    in.float_digits = static_cast<int>(digits);
    in.assign(*term, x);
    return 0;
}

int get_max_float_digit(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    *term = in.make_int(in.float_digits);
    return 0;
}

int isfloat_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    in.assign(*term, in.is_float(operand(*term, 0)) ? in.one_node : in.zero_node);
    return 1;
}

}  // namespace ovr
