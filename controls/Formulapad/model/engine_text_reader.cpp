#include "engine_text_reader.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "fp_exception.h"
#include "lex_reader.h"
#include "templates.h"

namespace formulapad {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLatin(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
        out.append(text, start, at - start);
        out += to;
    }
    out.append(text, start);
    text = std::move(out);
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// The arguments of the term whose "(" is at `open`: each runs to the next "," or ")" outside nested
// parentheses, and the ")" that ends an argument ends the term. False when no ")" ends it.
bool TakeTermArguments(const std::string& text, size_t open, std::vector<std::string>& arguments,
                       size_t& end) {
    arguments.clear();
    size_t start = open + 1;
    int depth = 0;
    for (size_t i = start; i < text.size(); ++i) {
        char c = text[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if ((c == ',' || c == ')') && depth == 0) {
            arguments.push_back(text.substr(start, i - start));
            start = i + 1;
            if (c == ')') {
                end = i + 1;
                return true;
            }
        }
    }
    return false;
}

// Rewrites every "<name>(arguments)" term; a term without an end, or one the rewrite declines (answering
// false), is kept as it stands.
template <typename Rewrite>
std::string RewriteTerms(const std::string& text, std::string_view name, Rewrite rewrite) {
    std::string out;
    std::vector<std::string> arguments;
    size_t start = 0;
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        size_t open = at + name.size();
        size_t end = 0;
        if (at < start || open >= text.size() || text[open] != '(') continue;
        if (!TakeTermArguments(text, open, arguments, end)) continue;
        std::string replaced;
        if (!rewrite(arguments, replaced)) continue;
        out.append(text, start, at - start);
        out += replaced;
        start = end;
    }
    out.append(text, start);
    return out;
}

struct RelationRow {
    const char* keyword;
    const char* op;
};

constexpr RelationRow kRelations[] = {
    {"eqls", "<="},     {"eqmr", ">="},          {"nequ", "nequ"},        {"blng", "blng"},
    {"nblng", "nblng"}, {"unificSets", "unite"}, {"crossSets", "intsct"},
};

std::string ConvertRelations(const std::string& text) {
    return RewriteTerms(text, "spec_equ", [](const std::vector<std::string>& arguments, std::string& out) {
        if (arguments.size() != 3) return false;
        for (const auto& row : kRelations) {
            if (arguments[0] != row.keyword) continue;
            out = ConvertRelations(arguments[1]) + "@spec$" + row.op + "#" + ConvertRelations(arguments[2]);
            return true;
        }
        return false;
    });
}

struct TemplateKey {
    std::string key;
    std::string name;
};

// Longer keys first where one begins another ("spec_atom" before "spec").
const TemplateKey kNamedTemplates[] = {
    {"mixed_frac", "mixed_frac"},
    {"simple_frac", "simple_frac"},
    {"hor_frac", "hor_frac"},
    {"index_up", "index_up"},
    {"br_persist_rr", "br_persist_rr"},
    {"sqrroot", "sqrroot"},
    {"br_row_abs", "br_row_abs"},
    {"spec_atom", "spec_atom"},
    {"spec", "spec"},
    {"system", "system"},
    {"union", "union"},
    {"_bool", "bool"},
    {"i_name", "progmem"},
    {"interval", "interval"},
    {"ppnt", "point"},
    {"_sqrt", "sqrroot"},
    {"_abs", "br_row_abs"},
};

// The named templates, then the function terms that the editor writes, each the function template of its
// number.
const std::vector<TemplateKey>& TemplateKeys() {
    static const std::vector<TemplateKey> keys = [] {
        std::vector<TemplateKey> all(std::begin(kNamedTemplates), std::end(kNamedTemplates));
        for (size_t number = 0; number < kFunctionNames.size(); ++number)
            all.push_back({kFunctionNames[number], "func$" + std::to_string(number)});
        return all;
    }();
    return keys;
}

size_t MatchingParenthesis(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string::npos;
}

// "(a+!b)" -> "a+!b" when the first parenthesis closes at the end; any other text as it is.
std::string WithoutOuterParentheses(const std::string& text) {
    if (text.size() < 2 || text.front() != '(' || MatchingParenthesis(text, 0) != text.size() - 1)
        return text;
    return text.substr(1, text.size() - 2);
}

std::string ConvertTemplateTerms(const std::string& text) {
    std::string out;
    std::vector<std::string> arguments;
    size_t i = 0;
    while (i < text.size()) {
        bool converted = false;
        for (const auto& row : TemplateKeys()) {
            std::string_view key = row.key;
            size_t open = i + key.size();
            if (text.compare(i, key.size(), key) != 0 || open >= text.size() || text[open] != '(') continue;
            size_t end = 0;
            if (!TakeTermArguments(text, open, arguments, end)) break;
            for (auto& argument : arguments) {
                // The editor writes a radicand of more than one element in brackets of its own.
                if (key == "_sqrt") argument = WithoutOuterParentheses(argument);
                argument = ConvertTemplateTerms(argument);
            }
            out += "@" + row.name + "$" + Join(arguments, "$") + "#";
            i = end;
            converted = true;
            break;
        }
        if (!converted) out += text[i++];
    }
    return out;
}

// "@point$A$x#" becomes "A(x)"; any other head starting "@point", or one without its "#", is refused.
void ConvertPoints(std::string& text) {
    for (size_t at; (at = text.find("@point")) != std::string::npos;) {
        size_t name_end = text.find_first_of("$#@", at + 1);
        if (name_end == std::string::npos || text.compare(at + 1, name_end - at - 1, "point") != 0 ||
            text[name_end] != '$') {
            throw MakeException(5, 1010);
        }
        std::vector<std::string> arguments;
        size_t start = name_end + 1;
        int depth = 0;
        size_t end = std::string::npos;
        for (size_t i = start; i < text.size() && end == std::string::npos; ++i) {
            char c = text[i];
            if (c == '@') {
                ++depth;
            } else if (c == '#' && depth > 0) {
                --depth;
            } else if ((c == '$' || c == '#') && depth == 0) {
                arguments.push_back(text.substr(start, i - start));
                start = i + 1;
                if (c == '#') end = i + 1;
            }
        }
        if (end == std::string::npos) throw MakeException(5, 1010);
        if (arguments.size() < 2) throw MakeException(3, 1014);
        if (arguments.size() > 2) throw MakeException(3, 1016);
        text.replace(at, end - at, arguments[0] + "(" + arguments[1] + ")");
    }
}

// "@name$...#" spanning the whole text, for one of the names.
bool IsSingleTemplate(std::string_view text, std::initializer_list<std::string_view> names) {
    if (text.size() < 2 || text.front() != '@' || text.back() != '#') return false;
    size_t name_end = text.find('$');
    if (name_end == std::string_view::npos) return false;
    std::string_view name = text.substr(1, name_end - 1);
    bool known = false;
    for (auto candidate : names) known = known || candidate == name;
    if (!known) return false;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '@') ++depth;
        if (text[i] == '#' && --depth == 0) return i + 1 == text.size();
    }
    return false;
}

// A decimal: digits, a point or comma, digits, and an optional parenthesised period.
bool IsDecimal(std::string_view text) {
    size_t i = 0;
    auto digits = [&] {
        size_t from = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        return i > from;
    };
    if (!digits() || i == text.size() || (text[i] != '.' && text[i] != ',')) return false;
    ++i;
    digits();
    if (i < text.size() && text[i] == '(') {
        ++i;
        if (!digits() || i >= text.size() || text[i] != ')') return false;
        ++i;
    }
    return i == text.size();
}

bool IsSimpleOperand(std::string_view text) {
    if (IsSingleTemplate(text, {"mixed_frac", "simple_frac", "index_up", "hor_frac", "sqrroot"})) return true;
    bool alphanumeric = !text.empty();
    for (char c : text) alphanumeric = alphanumeric && (IsLatin(c) || IsDigit(c));
    return alphanumeric || IsDecimal(text);
}

// "mns(x)" is the minus of x, bracketed as "(-x)" where an operand stands directly before it.
void ConvertMinusTerms(std::string& text) {
    // A rewrite never forms a new "mns" before its own position, so the search goes on from there.
    for (size_t at = 0; (at = text.find("mns", at)) != std::string::npos;) {
        size_t open = at + 3;
        if (open >= text.size() || text[open] != '(') break;
        size_t close = MatchingParenthesis(text, open);
        if (close == std::string::npos) break;
        std::string argument = text.substr(open + 1, close - open - 1);
        if (!IsSimpleOperand(argument)) argument = "(" + argument + ")";
        bool operand_before =
            at >= 2 && std::string_view(" #$(+,-;").find(text[at - 1]) == std::string_view::npos;
        text.replace(at, close + 1 - at, operand_before ? "(-" + argument + ")" : "-" + argument);
    }
    ReplaceAll(text, "mns", "-");
}

// Rewrites every match of a pattern that the matcher measures (0 for no match at the position).
template <typename Match>
void RewriteMatches(std::string& text, Match match) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        std::string replaced;
        size_t length = match(std::string_view(text).substr(i), replaced);
        if (length == 0) {
            out += text[i++];
            continue;
        }
        out += replaced;
        i += length;
    }
    text = std::move(out);
}

// IntNum("123") -> 123, IntNum("-123") -> (-123).
size_t MatchIntNum(std::string_view text, std::string& out) {
    constexpr std::string_view head = "IntNum(\"";
    if (!text.starts_with(head)) return 0;
    size_t i = head.size();
    bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    size_t digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == digits || text.substr(i, 2) != "\")") return 0;
    std::string number(text.substr(digits, i - digits));
    out = negative ? "(-" + number + ")" : number;
    return i + 2;
}

// "\"12\"" and "\"-12\"" lose their quotes.
size_t MatchQuotedInteger(std::string_view text, std::string& out) {
    if (text.empty() || text[0] != '"') return 0;
    size_t i = 1;
    if (i < text.size() && text[i] == '-') ++i;
    size_t digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == digits || i >= text.size() || text[i] != '"') return 0;
    out = std::string(text.substr(1, i - 1));
    return i + 1;
}

// "\"(3)\"" loses its quotes; "\"\"" becomes 0.
size_t MatchQuotedPeriod(std::string_view text, std::string& out) {
    if (text.starts_with("\"\"")) {
        out = "0";
        return 2;
    }
    if (!text.starts_with("\"(")) return 0;
    size_t i = 2;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == 2 || text.substr(i, 2) != ")\"") return 0;
    out = std::string(text.substr(1, i));
    return i + 2;
}

// "x12" becomes x with the lower index 12.
size_t MatchIndexedName(std::string_view text, std::string& out) {
    if (text.size() < 2 || !IsLatin(text[0]) || !IsDigit(text[1])) return 0;
    size_t i = 1;
    while (i < text.size() && IsDigit(text[i])) ++i;
    out = "@index_dn$" + std::string(1, text[0]) + "$" + std::string(text.substr(1, i - 1)) + "#";
    return i;
}

// The editor writes the ";" of a point "A(1;2)" as a comma; a comma without blanks (a decimal comma that a
// module prints has them) inside the brackets after a lone letter is that ";" again.
void ConvertPointSeparators(std::string& text) {
    for (size_t at = text.find('('); at != std::string::npos; at = text.find('(', at + 1)) {
        if (at == 0 || !IsLatin(text[at - 1])) continue;
        if (at >= 2 && (IsLatin(text[at - 2]) || IsDigit(text[at - 2]) || text[at - 2] == '_')) continue;
        size_t close = MatchingParenthesis(text, at);
        int depth = 0;
        for (size_t i = at; i < close && close != std::string::npos; ++i) {
            if (text[i] == '(') ++depth;
            if (text[i] == ')') --depth;
            if (text[i] == ',' && depth == 1 && text[i - 1] != ' ' && text[i + 1] != ' ') text[i] = ';';
        }
    }
}

size_t DigitsEnd(const std::string& text, size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

// Digits that begin a number rather than continue a name or a quoted part.
bool NumberStartsAt(const std::string& text, size_t at) {
    if (at >= text.size() || !IsDigit(text[at])) return false;
    return at == 0 || !(IsLatin(text[at - 1]) || IsDigit(text[at - 1]) || text[at - 1] == '"');
}

// The fraction of integers "@hor_frac$n$d#" at the position: its parts and the position after it.
bool NumericFractionAt(const std::string& text, size_t at, std::string& numerator, std::string& denominator,
                       size_t& end) {
    constexpr std::string_view head = "@hor_frac$";
    if (text.compare(at, head.size(), head) != 0) return false;
    size_t n = at + head.size();
    size_t n_end = DigitsEnd(text, n);
    if (n_end == n || n_end >= text.size() || text[n_end] != '$') return false;
    size_t d_end = DigitsEnd(text, n_end + 1);
    if (d_end == n_end + 1 || d_end >= text.size() || text[d_end] != '#') return false;
    numerator = text.substr(n, n_end - n);
    denominator = text.substr(n_end + 1, d_end - n_end - 1);
    end = d_end + 1;
    return true;
}

// The editor's numeric fractions "n//d".
void ConvertNumericFractions(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (!NumberStartsAt(text, i)) {
            out += text[i++];
            continue;
        }
        size_t numerator_end = DigitsEnd(text, i);
        size_t denominator_end =
            text.compare(numerator_end, 2, "//") == 0 ? DigitsEnd(text, numerator_end + 2) : 0;
        if (denominator_end > numerator_end + 2) {
            out += "@hor_frac$" + text.substr(i, numerator_end - i) + "$" +
                   text.substr(numerator_end + 2, denominator_end - numerator_end - 2) + "#";
            i = denominator_end;
        } else {
            out.append(text, i, numerator_end - i);
            i = numerator_end;
        }
    }
    text = std::move(out);
}

// The editor's mixed numbers "w#!n//d", and "(w#!(n//d))" for a number written before a fraction, once their
// fractions are read.
void ConvertMixedNumbers(std::string& text) {
    for (size_t at = text.find("#!"); at != std::string::npos; at = text.find("#!", at + 1)) {
        size_t start = at;
        while (start > 0 && IsDigit(text[start - 1])) --start;
        if (start == at || !NumberStartsAt(text, start)) continue;
        bool bracketed = start > 0 && text[start - 1] == '(' && text.compare(at + 2, 1, "(") == 0;
        std::string numerator, denominator;
        size_t end = 0;
        if (!NumericFractionAt(text, at + 2 + (bracketed ? 1 : 0), numerator, denominator, end)) continue;
        if (bracketed) {
            if (text.compare(end, 2, "))") != 0) continue;
            --start;
            end += 2;
        }
        std::string whole = text.substr(start + (bracketed ? 1 : 0), at - start - (bracketed ? 1 : 0));
        std::string mixed = "@mixed_frac$" + whole + "$" + numerator + "$" + denominator + "#";
        text.replace(start, end - start, mixed);
        at = start + mixed.size() - 1;
    }
}

// The partner of every bracket: of "(" and ")", and of the "@" and "#" around a template; npos for any
// other character and for a bracket without one.
std::vector<size_t> Partners(const std::string& text) {
    std::vector<size_t> partner(text.size(), std::string::npos);
    std::vector<size_t> parentheses, templates;
    for (size_t i = 0; i < text.size(); ++i) {
        std::vector<size_t>* open = text[i] == '(' || text[i] == ')'   ? &parentheses
                                    : text[i] == '@' || text[i] == '#' ? &templates
                                                                       : nullptr;
        if (open == nullptr) continue;
        if (text[i] == '(' || text[i] == '@') {
            open->push_back(i);
        } else if (!open->empty()) {
            partner[i] = open->back();
            partner[open->back()] = i;
            open->pop_back();
        }
    }
    return partner;
}

bool IsNameCharacter(char c) { return IsLatin(c) || IsDigit(c); }

// Operands as the editor writes them: a parenthesised group, a template "@...#", or a run of letters and
// digits. The start of the one that ends just before `end`, npos when there is none.
size_t OperandStart(const std::string& text, const std::vector<size_t>& partner, size_t end) {
    if (end == 0) return std::string::npos;
    if (text[end - 1] == ')' || text[end - 1] == '#') return partner[end - 1];
    size_t start = end;
    while (start > 0 && IsNameCharacter(text[start - 1])) --start;
    return start == end ? std::string::npos : start;
}

// The end of the operand that starts at `start`, npos when there is none.
size_t OperandEnd(const std::string& text, const std::vector<size_t>& partner, size_t start) {
    if (start >= text.size()) return std::string::npos;
    if (text[start] == '(' || text[start] == '@')
        return partner[start] == std::string::npos ? std::string::npos : partner[start] + 1;
    size_t end = start;
    while (end < text.size() && IsNameCharacter(text[end])) ++end;
    return end == start ? std::string::npos : end;
}

// The editor's powers "b^!e", read in one pass. Base and exponent come in brackets of the editor's own once
// they hold more than one element; a name with digits is an indexed letter ("x1^!2" is x with the index 1
// squared). Powers bind to the right: in "a^!b^!c" the second power is the exponent of the first, so each
// power closes where the chain of powers after it ends.
void ConvertPowers(std::string& text) {
    constexpr size_t npos = std::string::npos;
    if (text.find("^!") == npos) return;
    std::vector<size_t> partner = Partners(text);
    // Texts put before a position (closings first, the innermost power's first, then heads), and characters
    // left out.
    std::vector<std::pair<size_t, std::string>> closings, heads;
    std::vector<bool> dropped(text.size(), false);
    std::vector<size_t> chain_end(text.size(), npos);  // by the position of a "^!" read as a power
    auto drop_brackets = [&](size_t start, size_t end) {
        if (text[start] == '(' && partner[start] == end - 1) dropped[start] = dropped[end - 1] = true;
    };
    for (size_t at = text.rfind("^!"); at != npos; at = at == 0 ? npos : text.rfind("^!", at - 1)) {
        size_t start = OperandStart(text, partner, at);
        size_t end = OperandEnd(text, partner, at + 2);
        if (start == npos || end == npos) continue;
        bool chained = end < text.size() && chain_end[end] != npos;
        if (!chained) drop_brackets(at + 2, end);
        drop_brackets(start, at);
        chain_end[at] = chained ? chain_end[end] : end;
        dropped[at] = dropped[at + 1] = true;
        heads.emplace_back(at, "$");
        std::string_view base = std::string_view(text).substr(start, at - start);
        bool indexed = base.size() >= 2 && IsLatin(base[0]) &&
                       std::all_of(base.begin() + 1, base.end(), [](char c) { return IsDigit(c); });
        if (indexed) {
            heads.emplace_back(start, "@index_updn$" + std::string(1, base[0]));
            for (size_t i = start; i < at; ++i) dropped[i] = true;
            closings.emplace_back(chain_end[at], "$" + std::string(base.substr(1)) + "#");
        } else {
            heads.emplace_back(start, "@index_up$");
            closings.emplace_back(chain_end[at], "#");
        }
    }
    // Found from the right: the closings of inner powers come first already; heads keep that order too,
    // and a head never shares its position with another.
    std::stable_sort(closings.begin(), closings.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::stable_sort(heads.begin(), heads.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string out;
    out.reserve(text.size() * 2);
    auto closing = closings.begin();
    auto head = heads.begin();
    for (size_t i = 0; i <= text.size(); ++i) {
        for (; closing != closings.end() && closing->first == i; ++closing) out += closing->second;
        for (; head != heads.end() && head->first == i; ++head) out += head->second;
        if (i < text.size() && !dropped[i]) out += text[i];
    }
    text = std::move(out);
}

// The editor writes "*!" also between the factors of a product written without a sign; the sign goes where
// the factors around it read as such a product again: a number, a name, a bracket or a template before a
// letter, a bracket or a template. Not between letters (one name), between a name and a bracket (a point or
// a call), before a fraction of integers after a number (a mixed number), nor after a negated number or the
// "(-1)" that the editor writes for a minus.
void ConvertImpliedProducts(std::string& text) {
    if (text.find("*!") == std::string::npos) return;
    std::vector<size_t> partner = Partners(text);
    std::string numerator, denominator;
    size_t fraction_end = 0;
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "*!") != 0) {
            out += text[at];
            continue;
        }
        size_t end = at;
        while (end > 0 && text[end - 1] == ' ') --end;
        size_t next = text.find_first_not_of(' ', at + 2);
        size_t start = OperandStart(text, partner, end);
        bool implied = start != std::string::npos && next != std::string::npos;
        if (implied) {
            char left = text[start];
            char right = text[next];
            bool name = IsLatin(left);
            implied = (IsLatin(right) || right == '(' || right == '@') && text.compare(start, 2, "(-") != 0 &&
                      !(name && right != '@') &&
                      !(IsDigit(left) && NumericFractionAt(text, next, numerator, denominator, fraction_end));
        }
        if (implied)
            ++at;
        else
            out += text[at];
    }
    text = std::move(out);
}

void CheckBounds(std::string_view text) {
    if (text.size() > EngineTextReader::kMaxText) throw MakeException(3, 1011);
    int depth = 0;
    for (char c : text) {
        if (c == '(' && ++depth > EngineTextReader::kMaxDepth) throw MakeException(3, 1035);
        if (c == ')' && depth > 0) --depth;
    }
}

std::string Convert(std::string text);

std::string ConvertRanges(const std::string& text) {
    return RewriteTerms(text, "_range", [](std::vector<std::string>& arguments, std::string& out) {
        for (auto& argument : arguments) argument = Convert(argument);
        out = "@br_row_figur$" + Join(arguments, ";") + "#";
        return true;
    });
}

std::string Convert(std::string text) {
    ReplaceAll(text, "|!", ";");
    ReplaceAll(text, "||", "$");
    ReplaceAll(text, "plus_inf", "+@spec_atom$inf#");
    ReplaceAll(text, "minus_inf", "-@spec_atom$inf#");
    ReplaceAll(text, "shp", "#");
    RewriteMatches(text, MatchIntNum);
    text = ConvertRanges(text);
    text = ConvertRelations(text);
    text = ConvertTemplateTerms(text);
    ConvertPoints(text);
    ConvertMinusTerms(text);
    ConvertPointSeparators(text);
    ConvertNumericFractions(text);
    ConvertMixedNumbers(text);
    ConvertPowers(text);
    ConvertImpliedProducts(text);
    ReplaceAll(text, "nln", "@#");
    ReplaceAll(text, "\";\"", ";");
    RewriteMatches(text, [](std::string_view rest, std::string& out) -> size_t {
        if (rest.size() < 2 || rest[1] != '!' ||
            std::string_view("*+-<>").find(rest[0]) == std::string_view::npos) {
            return 0;
        }
        out = rest.substr(0, 1);
        return 2;
    });
    RewriteMatches(text, MatchQuotedInteger);
    RewriteMatches(text, MatchQuotedPeriod);
    ReplaceAll(text, "mrk_comma", ",");
    for (const char* word : {"Intr_No", "EmptySet"}) ReplaceAll(text, word, "@spec_atom$eset#");
    for (const char* word : {"Intr_All", "InfSet"}) ReplaceAll(text, word, "@spec_atom$inf#");
    ReplaceAll(text, " more ", ">");
    ReplaceAll(text, " less ", "<");
    std::erase(text, ' ');
    RewriteMatches(text, MatchIndexedName);
    return text;
}

}  // namespace

std::string EngineTextReader::ToLexemText(std::string_view text) {
    CheckBounds(text);
    return Convert(std::string(text));
}

std::unique_ptr<CFormulaRoot> EngineTextReader::ReadFormula(std::string_view text) {
    return CLexTranslator().ReadFormula(ToLexemText(text));
}

}  // namespace formulapad
