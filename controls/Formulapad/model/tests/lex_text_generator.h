// Random lexeme texts for the property tests of the formula model.
#pragma once

#include <random>
#include <string>

namespace formulapad {

// Random lexeme texts that name every element kind: characters of every class, numbers, periodic
// numbers, line breaks and every template, nested a few levels deep.
class TextGenerator {
public:
    // The seed fixes the whole sequence of draws, so a failing text can be produced again by
    // running with the same seed.
    explicit TextGenerator(unsigned seed) : random_(seed) {}

    std::string Row(int depth) {
        std::string text;
        // Zero to three items, so a row, and with it a template argument, may be empty.
        int items = Pick(4);
        for (int i = 0; i < items; ++i) text += Item(depth);
        return text;
    }

private:
    // Answers 0 to n - 1; n must be at least 1, or the distribution's range is invalid.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <size_t N>
    const char* OneOf(const char* const (&choices)[N]) {
        return choices[Pick(int(N))];
    }

    std::string Digits() {
        std::string digits;
        // The length, one to three digits, is drawn once in the initializer; drawn in the
        // condition it would change on every pass. Leading zeros occur.
        for (int i = 0, n = 1 + Pick(3); i < n; ++i) digits += char('0' + Pick(10));
        return digits;
    }

    std::string Item(int depth) {
        // Loose marks such as "$" and "#" can fall inside an argument and end it early, so some
        // texts are refused by the reader; RoundTripFault counts those as keeping the law.
        static const char* const kAtoms[] = {"a", "x", "+", "-", "*", "/", ":", "=", "<", ">", "%", "?", "(",
                                              ")", "[", "]", "{", "}", " ", ";", ",", "!", "$", "#", "2", "15",
                                              "3,25", "0,1(6)", "12,(3)", "7(8)", "@#"};
        // The depth test ends the recursion: rows at depth 3 hold atoms only, so at most three
        // templates lie inside one another.
        if (depth >= 3 || Pick(3) == 0) return OneOf(kAtoms);
        // Both rows are drawn whether or not the chosen template uses them. Separate statements
        // keep their order fixed, which calls within one expression would not.
        std::string a = Row(depth + 1);
        std::string b = Row(depth + 1);
        switch (Pick(16)) {
            case 0: return "@hor_frac$" + a + "$" + b + "#";
            case 1: return "@diag_frac$" + a + "$" + b + "#";
            case 2: return "@index_up$" + a + "$" + b + "#";
            case 3: return "@index_dn$" + a + "$" + Digits() + "#";
            case 4: return "@index_updn$" + a + "$" + b + "$" + Digits() + "#";
            case 5: return "@progmem$" + a + "$" + b + "#";
            case 6: return std::string("@") + OneOf({"system", "union"}) + "$" + a + "$" + b + "#";
            // Half of the time the whole part is empty, the form that the reader turns into a
            // simple fraction.
            case 7: return "@mixed_frac$" + (Pick(2) ? Digits() : "") + "$" + Digits() + "$" + Digits() + "#";
            case 8: return "@simple_frac$" + Digits() + "$" + Digits() + "#";
            case 9:
                return std::string("@") +
                       OneOf({"br_row_round", "br_persist_rr", "br_row_abs", "br_row_figur", "br_row_square"}) +
                       "$" + a + "#";
            case 10: return std::string("@") + OneOf({"sqrroot", "sqrtcan"}) + "$" + a + "#";
            case 11: return "@func$" + std::to_string(Pick(8)) + "$" + a + "#";
            case 12:
                return "@spec$" + std::string(OneOf({"<=", ">=", "nequ", "perp", "corn", "deg", "+-", "intsct",
                                                      "unite", "blng", "nblng", "dbarrow", "rlarrow", "lrarrow"})) +
                       "#";
            case 13:
                return "@spec_atom$" + std::string(OneOf({"inf", "real", "eset", "alpha", "betta", "gamma", "pi"})) +
                       "#";
            case 14: return "@interval$" + std::to_string(Pick(2)) + "$" + std::to_string(Pick(2)) + "$" + a + "$" + b + "#";
            default: return "@bool$" + std::to_string(Pick(3)) + "#";
        }
    }

    std::mt19937 random_;
};

}  // namespace formulapad
