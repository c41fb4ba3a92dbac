// Machine-level values for rule modules: the factorial, the positive difference and the concatenation.
// Each reads arguments 1 and 2, so that a result slot may come first.
#include <gmpxx.h>

#include <string>

#include "contract.h"
#include "ovralg.h"

namespace ovr {

// The largest n whose factorial fct computes: n! grows past any use in a lesson long before (1000! has
// 2568 digits), and a huge n must not hold the engine.
constexpr unsigned long kMaxFactorialArgument = 10000;

extern "C" int fct(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 1);
    if (!in.is_int(a)) return 0;
    mpz_class n = TermStore::int_to_mpz(a);
    if (n > kMaxFactorialArgument) {
        report(in, kMessage, "\n Invalid argument in fct: the factorial of %s is too large",
               n.get_str().c_str());
        return -1;
    }
    mpz_class result = 1;
    if (n > 1) mpz_fac_ui(result.get_mpz_t(), n.get_ui());
    return in.assign(*term, in.mpz_to_node(result));
}

extern "C" int psub(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 1), b = operand(*term, 2);
    if (!in.is_int(a) || !in.is_int(b)) return 1;
    mpz_class x = TermStore::int_to_mpz(a), y = TermStore::int_to_mpz(b);
    return in.assign(*term, in.mpz_to_node(x > y ? mpz_class(x - y) : mpz_class(0)));
}

extern "C" int caten(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> a = operand(*term, 1), b = operand(*term, 2);
    if (!in.is_string(a) || !in.is_string(b)) return 1;
    std::string text = std::string(in.string_of(a)->c_str()) + in.string_of(b)->c_str();
    return in.assign(*term, in.make_string(text));
}

}  // namespace ovr
