// The exports of the algebra library ovralg: canonical functions that rule modules bind to their marks
// through the canonical-function table. Each rewrites the term it is given in place and answers nonzero
// when it handled it; the operands are arguments 0 and 1 whatever the term's mark.
#pragma once

#include "interpreter.h"

#define OVRALG_EXPORT extern "C" [[gnu::visibility("default")]]

namespace ovr {

// Arithmetic on numbers; every other operand goes on to the algebraic forms.
OVRALG_EXPORT int add_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sub_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int mult_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int div_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int mod_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int pow_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int nod_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int abs_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sqrt_can(Handle<Interpreter>* interp, Handle<node>* term);

// Radicals RAD(a, b, c) = a + b·√c: the normal form of a radical, and the square root of a number,
// exact with USERAT on (√12 gives RAD(0, 2, 3), √16 gives 4, √-4 gives COMPLEX(0, 2)), a FLOAT with it off.
OVRALG_EXPORT int rad_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int rad_sqrt(Handle<Interpreter>* interp, Handle<node>* term);

// Square roots and divisors of argument 0; they answer 0, changed or not. The whole part w and the
// square-free rest r of n = w·w·r (of numerator and denominator for a RAT; n must be positive), the float
// square root, the float value of an INTEGER or of an INTEGER quotient, and the least prime divisor
// (91 gives 7, -15 gives 3, 0 gives 2; 1 and -1 have none). Other arguments leave the term as it is.
OVRALG_EXPORT int get_whole_part_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int get_sqrt_part_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sqrt_float_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int get_float_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int get_least_multy(Handle<Interpreter>* interp, Handle<node>* term);

// Rationals: the normal form of RAT terms, and the tests and accessors of rule modules.
OVRALG_EXPORT int rat_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int israt_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int numer_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int denum_can(Handle<Interpreter>* interp, Handle<node>* term);

// Comparisons =, <, <=, >, >=: the term becomes the INTEGER 1 or 0.
OVRALG_EXPORT int eq_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int ls_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int le_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int mr_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int me_can(Handle<Interpreter>* interp, Handle<node>* term);

// Conversions between integers, floats and texts, and the float settings. The set_ exports answer their
// argument; the get_ exports and random_num put a new INTEGER into the handle itself.
OVRALG_EXPORT int make_int_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int make_str_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int div_float_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int gcd_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int get_sqrt_real(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int random_num(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int set_def_prec_gmp(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int get_def_prec_gmp(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int set_max_float_digit(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int get_max_float_digit(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int isfloat_can(Handle<Interpreter>* interp, Handle<node>* term);

// Decimals: a decimal term RealNum, Real_Num, PeriodNum, Period_Num (or a comma term) to its rational,
// a number to its decimal term (1//3 gives PeriodNum("0", "", "(3)")), the digits of a decimal to the
// rational with the period they show (realcheck_can), and a FLOAT argument to RealNum (conv2real_prog).
OVRALG_EXPORT int period2rat_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int rat2period_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int realcheck_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int conv2real_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Text and rounding, as procedures whose result is the value of out: a STRING read as engine text (not
// evaluated), a term printed into a STRING, a FLOAT rounded up or down to an INTEGER. Real_Num and
// Period_Num terms become their rationals.
OVRALG_EXPORT int str2term_can(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVRALG_EXPORT int term2str_can(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVRALG_EXPORT int int_more_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVRALG_EXPORT int int_less_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVRALG_EXPORT int realnum_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int periodnum_can(Handle<Interpreter>* interp, Handle<node>* term);

// The canonical term order and the merging of the chains the rule module lists in ac_list.
// cmp_can and cmp_dis_can: the term becomes the INTEGER -1, 0 or 1 (cmp_dis_can ranks x and ~x equal);
// ord_fun merges every chain of its argument, mrg_can the chain at its argument's root.
OVRALG_EXPORT int cmp_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int cmp_dis_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int ord_fun(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int mrg_can(Handle<Interpreter>* interp, Handle<node>* term);

// Atoms made from an ATOM argument 0: indexed by the INTEGER argument 1 (x, 3 give x3), without the last
// index digit (x12 gives x1), in lower or upper case. They answer 0, changed or not.
OVRALG_EXPORT int make_index_name(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int get_name_withind(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int make_lowwer_name(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int make_upper_name(Handle<Interpreter>* interp, Handle<node>* term);

// Sets of numbers: intervals Interval(left flag, right flag, lower, upper), finite sets Sets(chain) and
// unions under the mark "OR"; results come in one normal form (ascending, merged, points gathered).
OVRALG_EXPORT int interval_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int interval_int2ext(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int intervalint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVRALG_EXPORT int interval_unification(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int interval_intersection(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int interval_ls(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int interval_mr(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int interval_sub(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sets_makeorder(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sets_in(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sets_ls(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sets_mr(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sets_sub(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sets_unification(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int sets_intersection(Handle<Interpreter>* interp, Handle<node>* term);

// Truth values (INTEGERs, nonzero is true) and propositional formulas as decision trees AA(key, if-true,
// if-false); or and and of other operands are union and intersection of sets.
OVRALG_EXPORT int or_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int and_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int not_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int iff_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int bulalg_or(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int bulalg_and(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int bulalg_not(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int bulalg_can(Handle<Interpreter>* interp, Handle<node>* term);
OVRALG_EXPORT int bulalg_ext2int(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVRALG_EXPORT int bulalg_int2ext(Handle<Interpreter>* interp, Handle<node>* args, int count);

}  // namespace ovr
