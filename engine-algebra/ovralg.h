// The exports of the algebra library ovralg: canonical functions that rule modules bind to their marks
// through the canonical-function table. Each rewrites the term it is given in place and answers nonzero
// when it handled it; the operands are arguments 0 and 1 whatever the term's mark.
#pragma once

#include "engine_export.h"
#include "interpreter.h"

namespace ovr {

// Arithmetic on numbers; every other operand goes on to the algebraic forms.
OVR_EXPORT int add_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int sub_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mult_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int div_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mod_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int pow_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int nod_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int abs_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int sqrt_can(Handle<Interpreter>* interp, Handle<node>* term);

// Radicals RAD(a, b, c) = a + b·√c: the normal form of a radical, and the square root of a number,
// exact with USERAT on (√12 gives RAD(0, 2, 3), √16 gives 4, √-4 gives COMPLEX(0, 2)), a FLOAT with it off.
OVR_EXPORT int rad_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int rad_sqrt(Handle<Interpreter>* interp, Handle<node>* term);

// Square roots and divisors of argument 0; they answer 0, changed or not. The whole part w and the
// square-free rest r of n = w·w·r (of numerator and denominator for a RAT; n must be positive), the float
// square root, the float value of an INTEGER or of an INTEGER quotient, and the least prime divisor
// (91 gives 7, -15 gives 3, 0 gives 2; 1 and -1 have none). Other arguments leave the term as it is.
OVR_EXPORT int get_whole_part_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int get_sqrt_part_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int sqrt_float_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int get_float_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int get_least_multy(Handle<Interpreter>* interp, Handle<node>* term);

// Rationals: the normal form of RAT terms, and the tests and accessors of rule modules.
OVR_EXPORT int rat_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int israt_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int numer_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int denum_can(Handle<Interpreter>* interp, Handle<node>* term);

// Comparisons =, <, <=, >, >=: the term becomes the INTEGER 1 or 0.
OVR_EXPORT int eq_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int ls_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int le_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mr_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int me_can(Handle<Interpreter>* interp, Handle<node>* term);

// Conversions between integers, floats and texts, and the float settings. The set_ exports answer their
// argument; the get_ exports and random_num put a new INTEGER into the handle itself.
OVR_EXPORT int make_int_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int make_str_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int div_float_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int gcd_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int get_sqrt_real(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int random_num(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int set_def_prec_gmp(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int get_def_prec_gmp(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int set_max_float_digit(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int get_max_float_digit(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int isfloat_can(Handle<Interpreter>* interp, Handle<node>* term);

// Decimals: a decimal term RealNum, Real_Num, PeriodNum, Period_Num (or a comma term) to its rational,
// a number to its decimal term (1//3 gives PeriodNum("0", "", "(3)")), the digits of a decimal to the
// rational with the period they show (realcheck_can), and a FLOAT argument to RealNum (conv2real_prog).
OVR_EXPORT int period2rat_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int rat2period_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int realcheck_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int conv2real_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Text and rounding, as procedures whose result is the value of out: a STRING read as engine text (not
// evaluated), a term printed into a STRING, a FLOAT rounded up or down to an INTEGER. Real_Num and
// Period_Num terms become their rationals.
OVR_EXPORT int str2term_can(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int term2str_can(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int int_more_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int int_less_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int realnum_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int periodnum_can(Handle<Interpreter>* interp, Handle<node>* term);

// The canonical term order and the merging of the chains the rule module lists in ac_list.
// cmp_can and cmp_dis_can: the term becomes the INTEGER -1, 0 or 1 (cmp_dis_can ranks x and ~x equal);
// ord_fun merges every chain of its argument, mrg_can the chain at its argument's root.
OVR_EXPORT int cmp_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int cmp_dis_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int ord_fun(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mrg_can(Handle<Interpreter>* interp, Handle<node>* term);

// Atoms made from an ATOM argument 0: indexed by the INTEGER argument 1 (x, 3 give x3), without the last
// index digit (x12 gives x1), in lower or upper case. They answer 0, changed or not.
OVR_EXPORT int make_index_name(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int get_name_withind(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int make_lowwer_name(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int make_upper_name(Handle<Interpreter>* interp, Handle<node>* term);

// Sets of numbers: intervals Interval(left flag, right flag, lower, upper), finite sets Sets(chain) and
// unions under the mark "OR"; results come in one normal form (ascending, merged, points gathered).
OVR_EXPORT int interval_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int interval_int2ext(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int intervalint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int interval_unification(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int interval_intersection(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int interval_ls(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int interval_mr(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int interval_sub(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int sets_makeorder(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int sets_in(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int sets_ls(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int sets_mr(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int sets_sub(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int sets_unification(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int sets_intersection(Handle<Interpreter>* interp, Handle<node>* term);

// Truth values (INTEGERs, nonzero is true) and propositional formulas as decision trees AA(key, if-true,
// if-false); or and and of other operands are union and intersection of sets.
OVR_EXPORT int or_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int and_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int not_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int iff_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int bulalg_or(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int bulalg_and(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int bulalg_not(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int bulalg_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int bulalg_ext2int(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int bulalg_int2ext(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Powers x ^^ e (forms/degree.h): a power with the INTEGER exponent 0 becomes 1 (answer 1 for every
// INTEGER exponent, 0 for others); the procedures turn variables and external powers of a variable by a
// number into DEGREE powers and back.
OVR_EXPORT int deg_red(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int degext2int(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int degint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Power products x^^a ** y^^b (forms/mcomponent.h): ordered merges of powers.
OVR_EXPORT int mcomponent_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mcomponent_mult(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mcomponent_div(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mcomponent_nod(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mcomponent_mod(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mcomponent_pow(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mcomponent_sqrt(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mcomponent_mr(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mcomponent_ls(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int mcomponentint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Monomials c $ m (forms/factor.h). factorext2int turns numbers times variables (or times powers, when
// the term holds DEGREE powers) into monomials; factorint2ext turns them back into products.
OVR_EXPORT int factor_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_add(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_sub(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_mult(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_div(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_pow(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_sqrt(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_nod(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_mod(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_ls(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_mr(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_ext2int(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factor_int2ext(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int factorext2int(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int factorint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Polynomials m1 ++ m2 ++ ... (forms/component.h): ordered sums of monomials, like terms merged.
OVR_EXPORT int component_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int component_add(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int component_sub(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int component_mult(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int component_div(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int component_nod(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int component_ls(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int component_mr(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int component_int2ext(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int componentint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count);

// List sums h @! t (forms/append.h): element-wise arithmetic, never merging elements.
OVR_EXPORT int append_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int append_add(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int append_sub(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int append_mult(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int append_div(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int append_ls(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int append_mr(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int append_ext2int(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int append_int2ext(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int appendext2int(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int appendint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count);

// The algebraic forms' operations: each hands the term to the first family (fraction, list sum,
// polynomial, monomial, power product, power; two set-like operands to the sets) that an operand
// belongs to and answers what it answers; 0 and the term unchanged when none applies.
OVR_EXPORT int algebras_add(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int algebras_sub(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int algebras_mult(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int algebras_div(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int algebras_pow(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int algebras_nod(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int algebras_mod(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int algebras_sqrt(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int algebras_ls(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int algebras_mr(Handle<Interpreter>* interp, Handle<node>* term);
// a <= b and a >= b: equal operands make the term 1; otherwise the answer of algebras_ls or algebras_mr.
OVR_EXPORT int algebras_le(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int algebras_me(Handle<Interpreter>* interp, Handle<node>* term);

// The number modes: use_float (1) makes quotients floats (USERAT 0), any other value keeps rationals;
// set_use_order (1) switches order-only steps on, any other value off. get_usefloat_can answers 1 while
// quotients are floats; check_order_state answers 1 when argument 0 still holds a trivial step (a sum
// with 0, a product with 1, a quotient by 1 or of 0, a power to 1) of the module's "mrk" operations.
OVR_EXPORT int use_float(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int get_usefloat_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int set_use_order(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int check_order_state(Handle<Interpreter>* interp, Handle<node>* term);

// Predicates of argument 0 (and 1): the term becomes 1 or 0. is_type_can: of one kind (equal leaves, or
// compound terms of one mark); equ_can: built alike; equ_node: arguments 1 and 2 are the very same node;
// var_can: an atom that names no constant (not True, False or a set atom).
OVR_EXPORT int is_type_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int isnum_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int isint_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int isname_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int isatom_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int isstring_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int equ_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int equ_node(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int var_can(Handle<Interpreter>* interp, Handle<node>* term);

// Parts of argument 0 as the term: its mark's name (a STRING), a deep copy, its number of arguments, the
// argument itself, its shape with NIL arguments, its canonical form (can_can; the argument stays as it
// is). arg_can selects an argument as arg(t, i) does, appl_can applies the term as a call; ccan makes the
// term the canonical form of argument 1 and sets yes to 1 when anything handled it, else 0; lift_name
// writes element c >= 1 of an array name in argument 1 as the application (name, c).
OVR_EXPORT int mark_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int copy_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int ART_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int new_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int type_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int arg_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int appl_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int can_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int ccan(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int lift_name(Handle<Interpreter>* interp, Handle<node>* term);

// Of the INTEGERs or STRINGs in arguments 1 and 2: n! (1 for n < 1; n above 10000 is refused with a
// message and -1), a - b when positive else 0, the concatenated text. Other operands leave the term.
OVR_EXPORT int fct(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int psub(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int caten(Handle<Interpreter>* interp, Handle<node>* term);

// Binding: setname_prog (ref, value) sets the name element a NAME node designates (0 for anything else);
// let (t, p) matches t against the pattern p, in which "_" matches anything and each NAME takes the part
// it meets, and sets yes to 1 when t matched, else 0.
OVR_EXPORT int setname_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int let(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Complex numbers: COMPLEX(re, 0) with an INTEGER 0 becomes re; 0 for a term of another mark.
OVR_EXPORT int complex_can(Handle<Interpreter>* interp, Handle<node>* term);

// Algebraic fractions n /. d (GLAlgebra) and the quotient, remainder and gcd of polynomials. A quotient
// of polynomials is reduced by their greatest common divisor; what is left is a polynomial, or a
// fraction whose numerator leads with a positive coefficient. glalgebra_can puts a fraction into that
// sign form, glalgebra_int2ext (and the procedure glalgebraint2ext) turns fractions into the module's
// quotients. Sums, differences, products, quotients and powers of fractions are reduced the same way;
// glalgebra_ls and glalgebra_mr compare values, undecided (0, term unchanged) when the difference is
// not a number. glalgebra_mod is the remainder in the main variable up to a constant factor,
// glalgebra_nod the gcd (a number with a polynomial: with all its coefficients).
OVR_EXPORT int glalgebra_can(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int glalgebra_int2ext(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int glalgebraint2ext(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int glalgebra_add(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int glalgebra_sub(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int glalgebra_mult(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int glalgebra_div(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int glalgebra_pow(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int glalgebra_ls(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int glalgebra_mr(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int glalgebra_mod(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int glalgebra_nod(Handle<Interpreter>* interp, Handle<node>* term);
// The recursive view (args[0] a polynomial, args[1] its main variable, or any number to let the engine
// choose): a polynomial of several variables becomes the chain of pairs MComponent(power of the main
// variable, coefficient) in descending degree, and the interpreter's current subject.
OVR_EXPORT int rec_view_can(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Rebinding of marks' canonical forms while rules run: ov_mark_can (term, key atom or variable holding a
// rule system), old_mark_can (term) back to the table, change_mark_can (term, variable) takes the binding
// a variable's term has or a saved one, (variable, term) saves the term's binding in the variable.
OVR_EXPORT int ov_mark_can(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int old_mark_can(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int change_mark_can(Handle<Interpreter>* interp, Handle<node>* args, int count);

// Output to the engine's output stream: a term in infix notation (infprn, also as a canonical function),
// as a rule-text sentence, a chain of texts and terms, a bare text, a mark's name, a line about the call,
// and a term whose shared parts are written once under temporary names.
OVR_EXPORT int infprn(Handle<Interpreter>* interp, Handle<node>* term);
OVR_EXPORT int pref_prn(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int put_prog(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int outtext(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int prt_mrk(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int prt_arg(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int prn_inf_tree(Handle<Interpreter>* interp, Handle<node>* args, int count);

// A rule system (args[1]) applied to a term (args[0]) in place one rewriting at a time, traced as
// iterations: appls_fun at the top of the term, setting yes to 1 when a rule applied and to 0 when none
// did; ntb2_fun at the top and down the first arguments, with the canonical form after each pass.
OVR_EXPORT int appls_fun(Handle<Interpreter>* interp, Handle<node>* args, int count);
OVR_EXPORT int ntb2_fun(Handle<Interpreter>* interp, Handle<node>* args, int count);

}  // namespace ovr
