#include "decimals.h"

#include <algorithm>
#include <string_view>

#include "number_terms.h"
#include "ovralg.h"
#include "reader.h"
#include "time_limit.h"

namespace ovr {
namespace {

// A period takes at least this many characters of text to show, and is trusted after this many repeats.
constexpr std::size_t kMinPeriodText = 15;
constexpr int kVerifyingRepeats = 5;

bool is_decimal_mark(const Interpreter& in, const Handle<mark>& m) {
    return m == in.mk.RealNum || m == in.mk.Real_Num || m == in.mk.PeriodNum || m == in.mk.Period_Num;
}

bool all_digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits of a group: an INTEGER's decimal digits, a STRING's text. The period group may carry its
// parentheses, the integer group its sign; anything else is no number and yields false, so that no other
// text is ever read and evaluated.
bool group_text(Interpreter& in, const Handle<node>& g, bool signed_group, std::string& text) {
    if (in.is_int(g))
        text = TermStore::int_to_mpz(g).get_str(10);
    else if (in.is_string(g))
        text = in.string_of(g)->c_str();
    else
        return false;
    std::string_view digits = text;
    if (signed_group && digits.starts_with('-')) digits.remove_prefix(1);
    bool parenthesized = !signed_group && digits.size() >= 2 && digits.front() == '(' && digits.back() == ')';
    if (parenthesized) digits = digits.substr(1, digits.size() - 2);
    if (!all_digits(digits)) return false;
    if (parenthesized) text = std::string(digits);
    return true;
}

// I: the characters before the first separator; F: those after it up to "(", separators left out; P: those
// after "(", parentheses left out. A text without separator is all I.
void split_decimal_text(const std::string& text, std::string& I, std::string& F, std::string& P) {
    std::size_t sep = text.find_first_of(".,");
    I = text.substr(0, sep);
    F.clear();
    P.clear();
    if (sep == std::string::npos) return;
    std::size_t open = text.find('(', sep);
    for (std::size_t i = sep + 1; i < std::min(open, text.size()); ++i)
        if (text[i] != '.' && text[i] != ',') F += text[i];
    if (open == std::string::npos) return;
    for (std::size_t i = open + 1; i < text.size(); ++i)
        if (text[i] != '(' && text[i] != ')') P += text[i];
}

// Leading zeros dropped; a text of zeros only stays as it is.
std::string strip_leading_zeros(const std::string& digits) {
    std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? digits : digits.substr(first);
}

// A long expansion ends in a rounding tail (…2500000000000001): a run of zeros three characters before
// the end cuts it off there. Only fraction digits are cut; the separator becomes ",".
void trim_float_tail(std::string& s) {
    std::size_t n = s.size();
    std::size_t b = n >= 16 ? n - 3 : (n >= 14 ? 13 : n);
    std::size_t sep = s.find_first_of(".,");
    if (b >= n || s[b] != '0' || sep == std::string::npos || b < sep) return;
    std::size_t i = b;
    while (s[i] == '0' && i > sep) --i;
    s.resize(i + 1);
    s[sep] = ',';
}

// Whether the block s[i, j) repeats in the following blocks, at most kVerifyingRepeats of them, the last
// two characters (rounding) left out; a block of zeros ahead proves nothing.
bool repeats_ahead(const std::string& s, std::size_t i, std::size_t j, std::size_t n) {
    std::size_t length = j - i, compared = 0;
    bool nonzero = false;
    for (int block = 0; block < kVerifyingRepeats; ++block) {
        for (std::size_t k = 0; k < length; ++k) {
            std::size_t pos = j + block * length + k;
            if (pos + 2 >= n) return compared > 0 && nonzero;
            if (s[pos] != s[i + k]) return false;
            ++compared;
            nonzero = nonzero || (s[pos] >= '1' && s[pos] <= '9');
        }
    }
    return compared > 0 && nonzero;
}

bool is_decimal_source(const Interpreter& in, const Handle<node>& x) {
    return x && (is_decimal_mark(in, x->mark()) || x->mark() == in.marks.comma);
}

// Digits that fit a machine word.
constexpr std::size_t kWordDigits = 18;

// Up to kWordDigits digits as a number.
int64_t word_value(const std::string& digits) {
    int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// The digits as a number: in a machine word when they fit one, else through GMP's reading.
void digits_value(const std::string& digits, mpz_class& n) {
    if (digits.size() > kWordDigits)
        n.set_str(digits, 10);
    else
        n = static_cast<long>(word_value(digits));
}

// 10^n for n <= kWordDigits.
int64_t power_of_ten(std::size_t n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The groups of a decimal text whose groups are digits: the integer group I, its sign taken off (it may
// be empty when a fraction group follows), the fraction group F and the period P.
struct DecimalGroups {
    std::string I, F, P;
    bool negative = false;
};

// The sign taken off I; false when the groups are not digits or there is no digit at all.
bool complete_groups(DecimalGroups& g) {
    g.negative = !g.I.empty() && g.I[0] == '-';
    if (g.negative) g.I.erase(0, 1);
    return !(g.I.empty() && (g.negative || (g.F.empty() && g.P.empty()))) && all_digits(g.I) &&
           all_digits(g.F) && all_digits(g.P);
}

// False for a text whose groups are not digits.
bool decimal_groups(const std::string& text, DecimalGroups& g) {
    split_decimal_text(text, g.I, g.F, g.P);
    return complete_groups(g);
}

// Exact arithmetic takes a decimal's value from its groups directly.
bool exact_decimals(Interpreter& in) { return in.userat() && !in.use_only_order(); }

// The exact value of decimal groups, not yet in lowest terms: I + F/10^|F| + P/((10^|P| - 1) 10^|F|) is
// ((I 10^|F| + F)(10^|P| - 1) + P) / (10^|F| (10^|P| - 1)), the sign of I on the whole.
void decimal_rational(const DecimalGroups& g, mpq_class& q) {
    const std::string &I = g.I, &F = g.F, &P = g.P;
    bool negative = g.negative;
    mpz_class& num = q.get_num();
    mpz_class& den = q.get_den();
    mpz_class part;
    digits_value(I, num);
    mpz_ui_pow_ui(den.get_mpz_t(), 10, F.size());
    digits_value(F, part);
    num = num * den + part;
    if (!P.empty()) {
        mpz_class nines;
        mpz_ui_pow_ui(nines.get_mpz_t(), 10, P.size());
        nines -= 1;
        digits_value(P, part);
        num = num * nines + part;
        den *= nines;
    }
    if (negative) num = -num;
}

// The same value in lowest terms. Groups of at most kWordDigits digits in all, as typed decimals are,
// are computed in machine words: each part of the fraction above is then below 10^18.
Handle<node> decimal_value(TermStore& ts, const DecimalGroups& g) {
    if (g.I.size() + g.F.size() + g.P.size() > kWordDigits) {
        mpq_class q;
        decimal_rational(g, q);
        return make_rat_node(ts, std::move(q));
    }
    int64_t scale = power_of_ten(g.F.size()), num = word_value(g.I) * scale + word_value(g.F), den = scale;
    if (!g.P.empty()) {
        int64_t nines = power_of_ten(g.P.size()) - 1;
        num = num * nines + word_value(g.P);
        den *= nines;
    }
    return word_rat(ts, g.negative ? -num : num, den);
}

// The number a decimal text stands for, as the number forms make it of its sum. With exact arithmetic
// that is the rational itself, computed directly; in the other modes the sum is read and evaluated, so
// that its steps and its float rounding are those of the arithmetic.
Handle<node> decimal_text_value(Interpreter& in, const std::string& text) {
    if (DecimalGroups g; exact_decimals(in) && decimal_groups(text, g)) return decimal_value(in, g);
    return in.evaluate(read_string_term(in, TermStore::make_text(decimal_to_rat_text(text))));
}

Handle<node> real_num(Interpreter& in, const std::string& whole, const std::string& fraction) {
    return in.make_node(in.mk.RealNum, {in.make_string(whole), in.make_string(fraction)});
}

// The exact value of what rat2period_can converts: an INTEGER, the FLOAT as it prints, a quotient of two
// INTEGERs (RAT or any term of that shape), or a mixed number caten(w, q(a, b)).
bool value_to_convert(Interpreter& in, const Handle<node>& x, mpq_class& q) {
    if (in.is_int(x)) {
        q = TermStore::int_to_mpz(x);
        return true;
    }
    if (in.is_float(x)) {
        std::string text = in.float_to_text(in.float_of(x)->value), I, F, P;
        split_decimal_text(text, I, F, P);
        mpz_class denominator;
        mpz_ui_pow_ui(denominator.get_mpz_t(), 10, F.size());
        q = mpq_class(mpz_class(I + F, 10), denominator);
        q.canonicalize();
        return true;
    }
    if (!x || x->aryty() != 2) return false;
    auto quotient = [&](const Handle<node>& t, mpq_class& out) {
        Handle<node> a = operand(t, 0), b = operand(t, 1);
        if (!t || t->aryty() != 2 || !in.is_int(a) || !in.is_int(b) || TermStore::int_to_mpz(b) == 0)
            return false;
        out = mpq_class(TermStore::int_to_mpz(a), TermStore::int_to_mpz(b));
        out.canonicalize();
        return true;
    };
    Handle<mark> caten = in.find_mark("caten");
    if (!caten || x->mark() != caten) return quotient(x, q);
    Handle<node> whole = operand(x, 0);
    mpq_class part;
    if (!in.is_int(whole) || !quotient(operand(x, 1), part)) return false;
    mpq_class w(TermStore::int_to_mpz(whole));
    // A whole part of 0 or less gives the fraction its sign: caten(-2, 1/3) is -2 1/3.
    q = sgn(w) > 0 ? mpq_class(w + part) : mpq_class(w - part);
    return true;
}

}  // namespace

std::string decimal_to_rat_text(const std::string& text) {
    std::string I, F, P;
    split_decimal_text(text, I, F, P);
    if (F.empty() && P.empty()) return I;
    bool negative = !I.empty() && I[0] == '-';
    std::string D1 = F.empty() ? "" : "1" + std::string(F.size(), '0');
    std::string D2 = std::string(P.size(), '9') + std::string(F.size(), '0');
    // A whole part of zeros is left out; leading zeros of any other go, so that it is read as written.
    I = strip_leading_zeros(I);
    if (I.find_first_not_of('0') == std::string::npos) I.clear();
    F = strip_leading_zeros(F);
    std::string out = I;
    auto add = [&](const std::string& digits, const std::string& denominator) {
        if (digits.empty()) return;
        bool open = !out.empty() && negative;
        if (!out.empty()) out += open ? "+(-" : "+";
        out += digits;
        if (open) out += ")";
        out += "/" + denominator;
    };
    add(F, D1);
    add(P, D2);
    return out;
}

std::string find_period(std::string s) {
    trim_float_tail(s);
    std::size_t n = s.size();
    std::size_t d = s.find(',');
    if (d == std::string::npos) d = s.find('.');
    // A whole number has no period to find.
    if (n < kMinPeriodText || d == std::string::npos) return s;
    for (std::size_t i = d + 1; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (s[i] == s[j] && repeats_ahead(s, i, j, n) && j - i < n / 2)
                return s.substr(0, i) + "(" + s.substr(i, j - i) + ")";
        }
    }
    return s;
}

bool decimal_term_value(Interpreter& in, const Handle<node>& x, Handle<node>& value) {
    std::string text;
    if (in.is_int(x)) {
        text = TermStore::int_to_mpz(x).get_str(10);
    } else if (is_decimal_source(in, x)) {
        std::string F, P;
        if (!group_text(in, operand(x, 0), true, text) || !group_text(in, operand(x, 1), false, F) ||
            (x->aryty() >= 3 && !group_text(in, x->arg(2), false, P)))
            return false;
        // The groups of the text I.F(P) written below are these very texts, a period "0" left out: with
        // exact arithmetic they give the value without the text being written and split again.
        if (exact_decimals(in)) {
            DecimalGroups g{text, F, P == "0" ? std::string() : P};
            if (complete_groups(g)) {
                value = decimal_value(in, g);
                return true;
            }
        }
        if (!F.empty() || !P.empty()) {
            text += "." + F;
            if (!P.empty() && P != "0") text += "(" + P + ")";
        }
    } else {
        return false;
    }
    value = decimal_text_value(in, text);
    return true;
}

int period2rat_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> value;
    if (!decimal_term_value(in, operand(*term, 0), value)) {
        report(in, kMessage, "\n period2rat_can with invalid arguments");
        return 0;
    }
    in.assign(*term, value);
    return 0;
}

int rat2period_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    if (x && is_decimal_mark(in, x->mark())) return 0;
    mpq_class q;
    if (!value_to_convert(in, x, q)) {
        report(in, kMessage, "\n rat2period_can with invalid arguments");
        return 0;
    }
    // Long division: the digits before the period are as many as the larger power of 2 or 5 in the
    // denominator; the period closes when the remainder it began with comes back.
    mpz_class n = abs(q.get_num()), d = q.get_den();
    mpz_class whole = n / d, r = n % d;
    std::size_t before =
        std::max(mpz_remove(mpz_class().get_mpz_t(), d.get_mpz_t(), mpz_class(2).get_mpz_t()),
                 mpz_remove(mpz_class().get_mpz_t(), d.get_mpz_t(), mpz_class(5).get_mpz_t()));
    std::string F, P;
    TimeLimit limit(in);
    auto next_digit = [&] {
        limit();
        r *= 10;
        mpz_class digit = r / d;
        r %= d;
        return static_cast<char>('0' + digit.get_ui());
    };
    while (F.size() < before && F.size() <= kMaxDecimalDigits) F += next_digit();
    mpz_class start = r;
    if (start != 0) {
        do P += next_digit();
        while (r != start && F.size() + P.size() <= kMaxDecimalDigits);
    }
    if (F.size() + P.size() > kMaxDecimalDigits) {
        report(in, kMessage, "\n rat2period_can: the expansion is longer than %zu digits", kMaxDecimalDigits);
        return 0;
    }
    std::string W = (sgn(q) < 0 ? "-" : "") + whole.get_str(10);
    if (!P.empty())
        in.assign(*term, in.make_node(in.mk.PeriodNum,
                                      {in.make_string(W), in.make_string(F), in.make_string("(" + P + ")")}));
    else if (!F.empty())
        in.assign(*term, real_num(in, W, F));
    else
        in.assign(*term, in.mpz_to_node(mpz_class(W, 10)));
    return 1;
}

int realcheck_can(Handle<Interpreter>* interp, Handle<node>* term) {
    Interpreter& in = **interp;
    Handle<node> x = operand(*term, 0);
    std::string text;
    if (in.is_int(x)) {
        text = TermStore::int_to_mpz(x).get_str(10);
    } else if (in.is_float(x)) {
        text = in.float_to_text(in.float_of(x)->value);
    } else if (is_decimal_source(in, x)) {
        // The digits as written, the period (if any) appended without parentheses: the inspection finds it.
        Handle<node> rest = operand(x, 1), C = rest, W;
        if (x->aryty() >= 3)
            W = x->arg(2);
        else if (rest && rest->mark() == in.marks.comma && rest->aryty() == 2)
            C = operand(rest, 0), W = operand(rest, 1);
        std::string F, P;
        if (!group_text(in, operand(x, 0), true, text) || !group_text(in, C, false, F) ||
            (W && !group_text(in, W, false, P))) {
            report(in, kMessage, "\n realcheck_can with invalid arguments");
            return 0;
        }
        if (!F.empty() || !P.empty()) text += "." + F + (P == "0" ? "" : P);
    } else {
        report(in, kMessage, "\n realcheck_can with invalid arguments");
        return 0;
    }
    // The search compares every start with every length.
    if (text.size() > kMaxDecimalDigits) {
        report(in, kMessage, "\n realcheck_can: more than %zu digits", kMaxDecimalDigits);
        return 0;
    }
    in.assign(*term, decimal_text_value(in, find_period(text)));
    return 0;
}

int conv2real_prog(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count != 1) {
        report(in, kMessage, "\n Invalid arguments in conv2real_prog");
        return 0;
    }
    if (!in.is_float(args[0])) return 1;
    std::string text = in.float_to_text(in.float_of(args[0])->value);
    std::size_t dot = text.find('.');
    if (dot == std::string::npos)
        in.set_out(in.mpz_to_node(mpz_class(text, 10)));
    else
        in.set_out(real_num(in, text.substr(0, dot), text.substr(dot + 1)));
    args[0] = in.result;
    return 1;
}

}  // namespace ovr
