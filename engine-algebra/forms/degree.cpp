/*
 * Computes with powers base ^^ exponent and converts variables and ordinary powers to and from
 * that form. The way in writes a lone variable x as x ^^ 1, so that the operations can expect
 * powers on both sides; the way out turns x ^^ 1 back into x. For one base, multiplication,
 * division, powers and roots become arithmetic on the exponents, done by the general functions.
 * Products and quotients of different variables go on to the mcomponent functions. Results replace
 * the term in place, and a return of 0 means that the question was left open.
 */
#include "degree.h"

#include <cstring>

#include "form_terms.h"
#include "mcomponent.h"
#include "number_terms.h"

namespace ovr {
namespace {

const Handle<node>& base_of(const Handle<node>& power) { return power->arg(0); }
const Handle<node>& exponent_of(const Handle<node>& power) { return power->arg(1); }

// The family's message for an operand it cannot take, before the function's name.
constexpr const char* kInvalid = "\n Invalid argument in ";

// Bases are the same variable when their names agree exactly; other bases by value.
bool same_base(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    // Comparing the text makes two separate nodes for x the same variable. For other bases an
    // undecided value_eq counts as different.
    if (in.is_atom(a) && in.is_atom(b))
        return std::strcmp(in.atom_of(a)->text->c_str(), in.atom_of(b)->text->c_str()) == 0;
    return value_eq(in, a, b) == 1;
}

// x ^^ 0 is 1; any other power stays.
Handle<node> reduced(Interpreter& in, const Handle<node>& power) {
    const Handle<node>& e = exponent_of(power);
    // Just an INTEGER 0 collapses; an exponent that is still symbolic keeps its power.
    return in.is_int(e) && value_eq(in, e, in.zero_node) == 1 ? in.make_int(1) : power;
}

enum class Product { kMult, kDiv };

int deg_exec(Handle<Interpreter>* interp, Handle<node>* term, Product code) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (!is_degree(in, a) || !is_degree(in, b)) {
        report(in, kMessage, "\n deg_exec with non invalid arguments");
        return 0;
    }
    // A power of anything but a variable is left as it is, and 0 tells the caller so.
    if (!in.is_atom(base_of(a)) || !in.is_atom(base_of(b))) return 0;
    if (!same_base(in, base_of(a), base_of(b)))
        return code == Product::kMult ? mcomponent_mult(interp, term) : mcomponent_div(interp, term);
    // x ^^ 2 times x ^^ 3 gives x ^^ 5. In a quotient x ^^ 2 / x ^^ 2 the exponent becomes 0, and
    // reduced makes the result 1.
    Handle<node> e = code == Product::kMult
                         ? apply_op_mark(in, add_can, kMarkAdd, exponent_of(a), exponent_of(b))
                         : apply_op_mark(in, sub_can, kMarkSub, exponent_of(a), exponent_of(b));
    in.assign(t, reduced(in, make_degree(in, base_of(a), e)));
    return 1;
}

// The base ranks before the exponent, so an exponent counts only between equal bases: for x ^^ 3 >
// x ^^ 2 the bases do not decide, and 3 > 2 gives 1. On return 0 the term keeps its operands.
int deg_order(Handle<Interpreter>* interp, Handle<node>* term, Order order) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    CanFunction compare = order == Order::kMore ? mr_can : ls_can;
    if (is_degree(in, a) && is_degree(in, b)) {
        Handle<node> bases = apply_like(in, compare, t, base_of(a), base_of(b));
        if (in.equal_leaf(bases, in.one_node)) {
            answer(in, t, true);
            return 1;
        }
        // Other bases, or bases the order cannot rank, leave it undecided.
        if (value_eq(in, base_of(a), base_of(b)) != 1) return 0;
        // The node is a carrier for the two computed exponents; the comparison overwrites it with
        // its result.
        Handle<node> u = in.make_node(in.mk.APPLMRK, {value_in_order_mode(in, exponent_of(a)),
                                                      value_in_order_mode(in, exponent_of(b))});
        // An undecided comparison of exponents leaves the whole question undecided, instead of
        // answering 0.
        if (call_can(in, compare, u) == 0) return 0;
        answer(in, t, is_one(in, u));
        return 1;
    }
    // A power ranks above every number; a < b compares a power with INTEGERs only.
    auto comparable = [&](const Handle<node>& n) { return order == Order::kMore ? in.is_number(n) : in.is_int(n); };
    if (is_degree(in, a) && comparable(b)) {
        answer(in, t, order == Order::kMore);
        return 1;
    }
    if (comparable(a) && is_degree(in, b)) {
        // 7 < x ^^ 2 gives 1 and 7 > x ^^ 2 gives 0.
        answer(in, t, order == Order::kLess);
        return 1;
    }
    return invalid(in, kInvalid, order == Order::kMore ? "deg_mr" : "deg_ls");
}

}  // namespace

extern "C" int deg_red(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    if (!is_degree(in, t)) return invalid(in, kInvalid, "deg_red");
    // A rational or symbolic exponent returns 0 unchanged. x ^^ 1 returns 1 and stays a power;
    // turning it into x is left to deg_int2ext_node.
    if (!in.is_int(exponent_of(t))) return 0;
    in.assign(t, reduced(in, t));
    return 1;
}

int deg_mult(Handle<Interpreter>* interp, Handle<node>* term) { return deg_exec(interp, term, Product::kMult); }
int deg_div(Handle<Interpreter>* interp, Handle<node>* term) { return deg_exec(interp, term, Product::kDiv); }

int deg_pow(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0);
    if (!is_degree(in, a)) return invalid(in, kInvalid, "deg_pow");
    // Powers of powers multiply the exponents: (x ^^ 2) to the 3 gives x ^^ 6, and the exponent 0
    // gives 1.
    Handle<node> e = apply_op_mark(in, mult_can, kMarkMult, exponent_of(a), operand(t, 1));
    in.assign(t, reduced(in, make_degree(in, base_of(a), e)));
    return 1;
}

int deg_sqrt(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0);
    if (!is_degree(in, a)) return invalid(in, kInvalid, "deg_sqrt");
    // The root halves the exponent with an exact rational: x ^^ 6 gives x ^^ 3, and x ^^ 3 gives
    // the exponent 3/2.
    Handle<node> half = make_rat_node(in, mpq_class(1, 2));
    in.assign(t, make_degree(in, base_of(a), apply_op_mark(in, mult_can, kMarkMult, exponent_of(a), half)));
    return 1;
}

// x ^^ 5 and x ^^ 3 give x ^^ 3. Different bases, or bases whose equality is undecided, give 1.
int deg_nod(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (!is_degree(in, a) || !is_degree(in, b)) return invalid(in, kInvalid, "deg_nod");
    if (value_eq(in, base_of(a), base_of(b)) != 1) {
        answer(in, t, true);
        return 1;
    }
    // The smaller exponent; the first one when the order cannot tell.
    bool b_smaller = holds(in, mr_can, exponent_of(a), exponent_of(b));
    in.assign(t, make_degree(in, base_of(a), b_smaller ? exponent_of(b) : exponent_of(a)));
    return 1;
}

int deg_mod(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    const Handle<node>& t = *term;
    Handle<node> a = operand(t, 0), b = operand(t, 1);
    if (!is_degree(in, a) || !is_degree(in, b)) return invalid(in, kInvalid, "deg_mod");
    if (value_eq(in, base_of(a), base_of(b)) == 1)
        answer(in, t, false);
    else
        in.assign(t, a);
    return 1;
}

int deg_eq(Interpreter& in, const Handle<node>& a, const Handle<node>& b) {
    if (!is_degree(in, a) || !is_degree(in, b)) return invalid(in, kInvalid, "deg_eq");
    if (!same_base(in, base_of(a), base_of(b))) return 0;
    // Both exponents are computed first, so that one still standing as a sum in order-only mode
    // can equal its value.
    return value_eq(in, value_in_order_mode(in, exponent_of(a)), value_in_order_mode(in, exponent_of(b)));
}

int deg_mr(Handle<Interpreter>* interp, Handle<node>* term) { return deg_order(interp, term, Order::kMore); }
int deg_ls(Handle<Interpreter>* interp, Handle<node>* term) { return deg_order(interp, term, Order::kLess); }

// Works from the leaves up, and the power case depends on it: in x to the 3, x first becomes x ^^
// 1, and then the whole folds into x ^^ 3.
void deg_ext2int_node(Interpreter& in, const Handle<node>& t) {
    if (!t) return;
    // The variable base of a power is already in place: converting it would only be undone below.
    bool power_of_variable = is_degree(in, t) && is_variable(in, base_of(t));
    for (int i = power_of_variable ? 1 : 0; i < t->aryty(); ++i) deg_ext2int_node(in, t->arg(i));
    if (is_degree(in, t)) {
        if (is_degree(in, base_of(t))) t->arg(0) = base_of(base_of(t));
        return;
    }
    if (has_op_mark(in, t, kMarkPow)) {
        const Handle<node>& b = t->arg(0);
        const Handle<node>& n = t->arg(1);
        // In order-only mode an exponent such as 1 + 2 qualifies if a copy evaluates to a number.
        // The term n itself goes into the power uncomputed, so its steps remain to be shown.
        bool number = in.is_number(n) || (in.use_only_order() && in.is_number(numeric_eval_copy(in, n)));
        // The base must have exponent 1, as a converted variable has; a power such as x ^^ 2 under
        // a further exponent is left for the arithmetic.
        if (is_degree(in, b) && is_one(in, exponent_of(b)) && number) in.assign(t, make_degree(in, base_of(b), n));
        return;
    }
    // The copy keeps the variable apart from the node being overwritten, which would otherwise
    // become its own base.
    if (t->aryty() == 0 && is_variable(in, t)) in.assign(t, make_degree(in, in.copy_value(t), in.make_int(1)));
}

// Works from the top down: the mark of a power is changed before its base and exponent are
// visited.
void deg_int2ext_node(Interpreter& in, const Handle<node>& t) {
    if (!t) return;
    if (is_degree(in, t)) {
        if (is_one(in, exponent_of(t))) {
            // The base is copied out because it hangs below the node that is being replaced.
            in.assign(t, in.copy_term(base_of(t)));
            return;
        }
        t->set_mark(external_mark(in, "mrkPow", "POW"));
    }
    for (int i = 0; i < t->aryty(); ++i) deg_int2ext_node(in, t->arg(i));
}

extern "C" int degext2int(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return convert_each(interp, args, count, deg_ext2int_node);
}

extern "C" int degint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    return convert_each(interp, args, count, deg_int2ext_node);
}

}  // namespace ovr
