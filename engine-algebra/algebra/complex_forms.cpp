// The canonical form of complex numbers COMPLEX(re, im): a complex number whose imaginary part is the
// INTEGER 0 is its real part. The square root into the complex numbers is complex_sqrt of the radicals.
#include "contract.h"
#include "number_terms.h"
#include "ovralg.h"

namespace ovr {

extern "C" int complex_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node>& t = *term;
    if (!is_complex(in, t)) return 0;
    Handle<node> im = operand(t, 1);
    if (in.is_int(im) && !in.int_differs(im, 0)) in.assign(t, in.copy_term(operand(t, 0)));
    return 1;
}

}  // namespace ovr
