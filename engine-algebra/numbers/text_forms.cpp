// Terms to and from text, floats rounded to integers, and the canonical forms of the decimal marks
// Real_Num and Period_Num.
#include <sstream>

#include "decimals.h"
#include "number_terms.h"
#include "ovralg.h"
#include "printer.h"
#include "reader.h"

namespace ovr {
namespace {

// The FLOAT argument rounded up (ceiling) or down (floor) as a new INTEGER; any other argument as it is.
int round_float(Interpreter& in, const Handle<node>& x, bool up) {
    if (!in.is_float(x)) {
        in.set_out(x);
        return 1;
    }
    const mpf_class& value = in.float_of(x)->value;
    // A float whose whole part fits an int, as nearly every one rounded here does, is rounded in a
    // machine word: its truncation moves one step when a fraction lies on the rounding's side.
    if (mpf_fits_sint_p(value.get_mpf_t())) {
        long whole = mpf_get_si(value.get_mpf_t());
        int side = mpf_cmp_si(value.get_mpf_t(), whole);
        if (up && side > 0) ++whole;
        if (!up && side < 0) --whole;
        in.set_out(word_to_node(in, whole));
        return 1;
    }
    mpf_class rounded(0, value.get_prec());
    (up ? mpf_ceil : mpf_floor)(rounded.get_mpf_t(), value.get_mpf_t());
    in.set_out(in.mpz_to_node(mpz_class(rounded)));
    return 1;
}

// The term of a decimal mark becomes its rational; a term of any other mark is left alone.
int decimal_can(Interpreter& in, Handle<node>& t, const Handle<mark>& m) {
    Handle<node> value;
    if (!t || t->mark() != m || !decimal_term_value(in, t, value)) return 0;
    in.assign(t, value);
    return 1;
}

}  // namespace

int str2term_can(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count == 1 && in.is_string(args[0]))
        in.set_out(read_string_term(in, in.string_of(args[0])));
    else
        in.set_out(args[0]);
    return 1;
}

int term2str_can(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count != 1) return 1;
    // The output stream comes back whatever the printing throws.
    struct Restore {
        Interpreter& in;
        std::ostream& saved;
        ~Restore() { in.set_out_stream(&saved); }
    } restore{in, in.out_stream()};
    std::ostringstream printed;
    in.set_out_stream(&printed);
    print_term(in, args[0], kPrintDepth);
    in.set_out(in.make_string(printed.str()));
    return 1;
}

int int_more_prog(Handle<Interpreter>* interp, Handle<node>* args, int) {
    return round_float(**interp, args[0], true);
}

int int_less_prog(Handle<Interpreter>* interp, Handle<node>* args, int) {
    return round_float(**interp, args[0], false);
}

int realnum_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    return decimal_can(in, *term, in.mk.Real_Num);
}

int periodnum_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    return decimal_can(in, *term, in.mk.Period_Num);
}

}  // namespace ovr
