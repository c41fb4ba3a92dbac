#include "engine_text_reader.h"

#include <cctype>
#include <regex>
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
    const char* key;
    const char* name;
};

// Longer keys first where one begins another ("spec_atom" before "spec").
constexpr TemplateKey kTemplateKeys[] = {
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
    // The function terms that the editor writes become the function template of their number.
    {"sin", "func$0"},
    {"cos", "func$1"},
    {"tg", "func$2"},
    {"ctg", "func$3"},
    {"arcsin", "func$4"},
    {"arccos", "func$5"},
    {"arctg", "func$6"},
    {"arcctg", "func$7"},
};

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
    if (text.size() < 2 || text.front() != '(' || MatchingParenthesis(text, 0) != text.size() - 1) return text;
    return text.substr(1, text.size() - 2);
}

std::string ConvertTemplateTerms(const std::string& text) {
    std::string out;
    std::vector<std::string> arguments;
    size_t i = 0;
    while (i < text.size()) {
        bool converted = false;
        for (const auto& row : kTemplateKeys) {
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
            out += std::string("@") + row.name + "$" + Join(arguments, "$") + "#";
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

// The editor's numeric fractions "n//d" and mixed numbers "w#!n//d" and "(w#!(n//d))".
void ConvertNumericFractions(std::string& text) {
    static const std::regex fraction(R"((^|[^A-Za-z0-9"])(\d+)//(\d+))");
    static const std::regex mixed(R"(\((\d+)#!\(@hor_frac\$(\d+)\$(\d+)#\)\)|(^|[^A-Za-z0-9"])(\d+)#!@hor_frac\$(\d+)\$(\d+)#)");
    text = std::regex_replace(text, fraction, "$1@hor_frac$$$2$$$3#");
    text = std::regex_replace(text, mixed, "$4@mixed_frac$$$1$5$$$2$6$$$3$7#");
}

// The operand that ends just before `end`: a parenthesised group, a template "@...#", or a run of letters
// and digits; npos when there is none.
size_t OperandStart(const std::string& text, size_t end) {
    if (end == 0) return std::string::npos;
    char last = text[end - 1];
    if (last == ')' || last == '#') {
        char open = last == ')' ? '(' : '@';
        int depth = 0;
        for (size_t i = end; i-- > 0;) {
            if (text[i] == last) ++depth;
            if (text[i] == open && --depth == 0) return i;
        }
        return std::string::npos;
    }
    size_t start = end;
    while (start > 0 && (IsLatin(text[start - 1]) || IsDigit(text[start - 1]))) --start;
    return start == end ? std::string::npos : start;
}

// The end of the operand that starts at `start`, by the same forms; npos when there is none.
size_t OperandEnd(const std::string& text, size_t start) {
    if (start >= text.size()) return std::string::npos;
    char first = text[start];
    if (first == '(' || first == '@') {
        char close = first == '(' ? ')' : '#';
        int depth = 0;
        for (size_t i = start; i < text.size(); ++i) {
            if (text[i] == first) ++depth;
            if (text[i] == close && --depth == 0) return i + 1;
        }
        return std::string::npos;
    }
    size_t end = start;
    while (end < text.size() && (IsLatin(text[end]) || IsDigit(text[end]))) ++end;
    return end == start ? std::string::npos : end;
}

bool IsIndexedName(std::string_view text) {
    if (text.size() < 2 || !IsLatin(text[0])) return false;
    for (char c : text.substr(1)) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// The editor's powers "b^!e": the base and the exponent come in brackets of the editor's own once they hold
// more than one element; a name with digits is an indexed letter ("x1^!2" is x with the index 1 squared).
// The power binds to the right, so the last one is read first.
void ConvertPowers(std::string& text) {
    for (size_t at = text.rfind("^!"); at != std::string::npos;
         at = at == 0 ? std::string::npos : text.rfind("^!", at - 1)) {
        size_t start = OperandStart(text, at);
        size_t end = OperandEnd(text, at + 2);
        if (start == std::string::npos || end == std::string::npos) continue;
        std::string base = WithoutOuterParentheses(text.substr(start, at - start));
        std::string exponent = WithoutOuterParentheses(text.substr(at + 2, end - at - 2));
        ConvertPowers(base);
        ConvertPowers(exponent);
        std::string power = IsIndexedName(base) ? "@index_updn$" + base.substr(0, 1) + "$" + exponent + "$" +
                                                      base.substr(1) + "#"
                                                : "@index_up$" + base + "$" + exponent + "#";
        text.replace(start, end - start, power);
        at = start;
    }
}

// The editor writes "*!" also between the factors of a product written without a sign; the sign goes where
// the factors around it read as such a product again: a number, a name, a bracket or a template before a
// letter, a bracket or a template. Not between letters (one name), between a name and a bracket (a point or
// a call), before a fraction of integers after a number (a mixed number), nor after a negated number or the
// "(-1)" that the editor writes for a minus.
void ConvertImpliedProducts(std::string& text) {
    static const std::regex numeric_fraction(R"(@hor_frac\$\d+\$\d+#)");
    for (size_t at = text.find("*!"); at != std::string::npos; at = text.find("*!", at + 1)) {
        size_t end = at;
        while (end > 0 && text[end - 1] == ' ') --end;
        size_t next = text.find_first_not_of(' ', at + 2);
        size_t start = OperandStart(text, end);
        if (start == std::string::npos || next == std::string::npos) continue;
        std::string_view left = std::string_view(text).substr(start, end - start);
        char right = text[next];
        if (!IsLatin(right) && right != '(' && right != '@') continue;
        if (left.starts_with("(-")) continue;
        bool name = IsLatin(left.front());
        if (name && right != '@') continue;
        if (IsDigit(left.front()) && std::regex_search(text.begin() + next, text.end(), numeric_fraction,
                                                       std::regex_constants::match_continuous)) {
            continue;
        }
        text.erase(at, 2);
    }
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
