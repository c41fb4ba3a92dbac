/*
 * Checks user text and joins the checked pieces into request texts. The two From functions are the
 * only way to obtain an EngineName or an EngineTerm from raw text, and the Format functions accept
 * nothing else besides AxisNames, which is itself empty or built from names. They can therefore
 * concatenate without checking again and have no failure path. Changing what From accepts changes
 * what can stand in each of these requests.
 */
#include "engine_requests.h"

#include "text_encoding.h"

namespace {

bool latin_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// The Cyrillic letters code page 1251 holds: А..я, Ё ё, Ґ ґ, Є є, І і, Ї ї, Ў ў and the Serbian ones.
bool cyrillic_letter(char32_t c) { return c >= 0x0400 && c <= 0x04FF && platform::cp1251_byte_of(c); }

// Before a task names its axes this gives "(,)", so the group keeps its place in the request.
std::string axis_group(const AxisNames& axes) { return "(" + axes.abscissa() + "," + axes.ordinate() + ")"; }

}  // namespace

std::optional<EngineName> EngineName::From(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool first = true;
    for (std::size_t at = 0; at < text.size();) {
        auto [c, length] = platform::decode_utf8(text, at);
        // A length of 0 means nothing was decoded; going on would also leave the loop standing
        // still.
        if (length == 0) return std::nullopt;
        bool letter = latin_letter(c) || cyrillic_letter(c);
        bool follower = (c >= U'0' && c <= U'9') || c == U'_';
        // Digits and "_" count only after the first character: "a_2" passes, "2a" does not.
        if (!letter && (first || !follower)) return std::nullopt;
        first = false;
        at += length;
    }
    return EngineName(text);
}

std::optional<EngineTerm> EngineTerm::From(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // One counter serves all three bracket kinds, so the half-open "[0,1)" balances, and its comma
    // passes because it stands at depth 1.
    int depth = 0;
    bool quoted = false;
    for (char c : text) {
        // Tested before the quotes, so these characters are refused inside strings too. The cast
        // keeps UTF-8 bytes from 0x80 up from comparing as negative numbers below 0x20.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\' || c == '\'') return std::nullopt;
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            // The digits of the editor's decimals, RealNum("2","25"): nothing in a string counts.
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            // Refused at once, since ")(" would end at depth 0 and still close a bracket of the
            // request around it.
            if (--depth < 0) return std::nullopt;
        } else if ((c == ',' || c == ';') && depth == 0) {
            return std::nullopt;
        }
    }
    if (depth != 0 || quoted) return std::nullopt;
    return EngineTerm(text);
}

std::string FormatExprRequest(const EngineTerm& expression, const AxisNames& axes) {
    return "(" + expression.text() + ")," + axis_group(axes);
}

std::string FormatPairRequest(const EngineTerm& a, const EngineTerm& b, const AxisNames& axes) {
    return "(" + a.text() + "," + b.text() + ")," + axis_group(axes);
}

std::string FormatTripleRequest(const EngineTerm& a, const EngineTerm& b, const EngineTerm& c,
                                const AxisNames& axes) {
    return "(" + a.text() + "," + b.text() + "," + c.text() + ")," + axis_group(axes);
}

std::string FormatLineRequest(const EngineName& first, const EngineName& second, const EngineName& name,
                              const EngineTerm& first_form, const EngineTerm& second_form,
                              const AxisNames& axes) {
    // For name l and points A and B the text begins "(l(A,B),", followed by the two forms and the
    // axis group.
    return "(" + name.text() + "(" + first.text() + "," + second.text() + ")," + first_form.text() + "," +
           second_form.text() + ")," + axis_group(axes);
}

std::string FormatPointRequest(const EngineName& name, const EngineName& first, const EngineName& second,
                               const EngineTerm& first_form, const EngineTerm& second_form,
                               const AxisNames& axes) {
    // The name moves from first to third argument. All three are EngineName, so the compiler would
    // not notice a wrong order.
    return FormatLineRequest(first, second, name, first_form, second_form, axes);
}

std::string FormatListRequest(const EngineTerm& value, const EngineName& variable, const AxisNames& axes) {
    return variable.text() + "," + value.text() + "," + axes.abscissa() + "," + axes.ordinate();
}

std::string FormatUnionRequest(const EngineName& name, const EngineTerm& first, const EngineTerm& second) {
    return name.text() + "(" + first.text() + "|!" + second.text() + ")";
}

std::string FormatIntersectionRequest(const EngineName& name, const EngineTerm& first,
                                      const EngineTerm& second) {
    return name.text() + "(" + first.text() + "&!" + second.text() + ")";
}
