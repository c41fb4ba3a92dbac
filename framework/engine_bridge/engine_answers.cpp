/*
 * Finds an entry of a property-list answer by its key and turns the value into text or an exact
 * rational. The name and formula getters only build a key; GetAnswerValue scans the list and
 * cleans the value, and the numeric getters pass that text to a NumberReader, converting to double
 * or int as the last step. Failures end as an empty text, no number or 0, so a caller of the
 * double and int getters cannot tell a missing entry from a real 0.
 */
#include "engine_answers.h"

#include <climits>

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string indexed_key(std::string_view key, int n) {
    std::string indexed(key);
    if (n != 0) indexed += std::to_string(n);
    return indexed;
}

// A recursive reader over the text; every step skips blanks first.
class NumberReader {
  public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    // Succeeds only when the number uses up the whole text: "3 x" gives nothing. The position is
    // not reset, so a reader serves one call.
    std::optional<mpq_class> whole() {
        std::optional<mpq_class> value = number();
        skip_blanks();
        if (!value || at_ != text_.size()) return std::nullopt;
        return value;
    }

  private:
    struct Signed {
        mpq_class value;
        bool negative = false;  // kept apart from the value: "mns(0) , 5" is -0.5
    };

    // A primary, and when decimals are read and the primary is a whole number, a comma and its fraction
    // digits. The operands of simple_frac are read without: their comma separates them.
    std::optional<mpq_class> number(bool decimals = true) {
        std::optional<Signed> first = primary();
        if (!first) return std::nullopt;
        std::size_t before = at_;
        // A fraction takes no decimals: after "1/2" the comma stays unread, and whole() rejects
        // the text.
        if (decimals && first->value.get_den() == 1 && accept(",")) {
            skip_blanks();
            std::string_view digits = digit_run();
            if (!digits.empty()) {
                // The count of digits sets the scale, so leading zeros matter: "2 , 05" adds
                // 5/100, giving 41/20.
                mpz_class scale;
                mpz_ui_pow_ui(scale.get_mpz_t(), 10, digits.size());
                mpq_class fraction(mpz_class(std::string(digits), 10), scale);
                fraction.canonicalize();
                // The digits extend the magnitude and the sign comes last: "-2 , 5" is -(2 + 1/2)
                // = -5/2, where adding to -2 would give -3/2.
                mpq_class magnitude = abs(first->value) + fraction;
                return first->negative ? mpq_class(-magnitude) : magnitude;
            }
            // No digits follow, so the comma is handed back for the caller to judge.
            at_ = before;
        }
        return first->value;
    }

    std::optional<Signed> primary() {
        // Each bracket, "mns(" or "-" reaches its operand through another primary(), so depth_
        // counts the open levels. The innermost number takes one too: 63 brackets around a number
        // pass, 64 do not.
        if (depth_ == kMaxDepth) return std::nullopt;
        ++depth_;
        std::optional<Signed> value = bare_primary();
        --depth_;
        return value;
    }

    std::optional<Signed> bare_primary() {
        if (accept("-")) return negated(primary());
        if (accept("mns(")) return negated(as_signed(closed(number())));
        if (accept("(")) return as_signed(closed(number()));
        if (accept("simple_frac(")) {
            // Read without decimals, or "simple_frac(5,6)" would take "5,6" as one decimal. An
            // operand in its own brackets may still hold one, since the bracket branch reads
            // decimals again.
            std::optional<mpq_class> numerator = number(false);
            if (!numerator || !accept(",")) return std::nullopt;
            std::optional<mpq_class> denominator = closed(number(false));
            // GMP raises a division error on a zero divisor, so zero is refused before the
            // division.
            if (!denominator || *denominator == 0) return std::nullopt;
            return as_signed(mpq_class(*numerator / *denominator));
        }
        std::string_view digits = digit_run();
        if (digits.empty()) return std::nullopt;
        // The base is given because the default one would read a leading 0 as octal.
        mpq_class value{mpz_class(std::string(digits), 10)};
        std::size_t before = at_;
        if (accept("/")) {
            skip_blanks();
            std::string_view below = digit_run();
            // An empty run becomes 0 here, since GMP's constructor throws on an empty string; "3/"
            // and "3/0" then fail alike.
            mpz_class denominator = below.empty() ? mpz_class(0) : mpz_class(std::string(below), 10);
            if (denominator == 0) {
                at_ = before;
                return std::nullopt;
            }
            value = mpq_class(value.get_num(), denominator);
            // number() and GetAnswerInt test the denominator against 1, which needs lowest terms:
            // "4/2" has to count as the whole number 2.
            value.canonicalize();
        }
        return as_signed(value);
    }

    static std::optional<Signed> as_signed(std::optional<mpq_class> value) {
        if (!value) return std::nullopt;
        return Signed{*value, *value < 0};
    }
    static std::optional<Signed> negated(std::optional<Signed> value) {
        if (!value) return std::nullopt;
        return Signed{-value->value, !value->negative};
    }
    // The argument is evaluated first, so the ")" is looked for after the inner number has been
    // read.
    std::optional<mpq_class> closed(std::optional<mpq_class> value) {
        if (!value || !accept(")")) return std::nullopt;
        return value;
    }

    // A mismatch leaves the word unread but the blanks skipped; bare_primary relies on that when
    // it calls digit_run, which skips none itself.
    bool accept(std::string_view word) {
        skip_blanks();
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    std::string_view digit_run() {
        std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return text_.substr(start, at_ - start);
    }
    void skip_blanks() {
        while (at_ < text_.size() && kBlanks.find(text_[at_]) != std::string_view::npos) ++at_;
    }

    // Deep enough for any printed number; a text of nested brackets cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;
    std::string_view text_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

}  // namespace

void StripOuterParentheses(std::string& text) {
    // "(12)" becomes "12" while "(2)" keeps its brackets; ReadEngineNumber accepts both forms.
    if (text.size() > 3 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
}

std::optional<mpq_class> ReadEngineNumber(std::string_view text) { return NumberReader(text).whole(); }

std::string GetAnswerValue(std::string_view answer, std::string_view key) {
    constexpr std::string_view kOpen = " ={";
    std::size_t at = 0;
    while (at < answer.size()) {
        std::size_t open = answer.find(kOpen, at);
        if (open == std::string_view::npos) return "";
        std::size_t value_start = open + kOpen.size();
        std::size_t close = answer.find('}', value_start);
        if (close == std::string_view::npos) return "";
        if (trimmed(answer.substr(at, open - at)) == key) {
            std::string value(trimmed(answer.substr(value_start, close - value_start)));
            StripOuterParentheses(value);
            return value;
        }
        // The next entry starts after the comma that follows this one.
        at = close + 1;
        // The search starts behind the "}", so commas inside a value do not split it. With no
        // comma left, this was the last entry.
        std::size_t comma = answer.find(',', at);
        if (comma == std::string_view::npos) return "";
        at = comma + 1;
    }
    return "";
}

std::optional<mpq_class> GetAnswerNumber(std::string_view answer, std::string_view key) {
    return ReadEngineNumber(GetAnswerValue(answer, key));
}

double GetAnswerDouble(std::string_view answer, std::string_view key) {
    std::optional<mpq_class> number = GetAnswerNumber(answer, key);
    return number ? number->get_d() : 0.0;
}

int GetAnswerInt(std::string_view answer, std::string_view key) {
    std::optional<mpq_class> number = GetAnswerNumber(answer, key);
    // "6/2" was reduced to 3 and passes, "5/2" gives 0. The range is checked before the cast,
    // which could otherwise change the value.
    if (!number || number->get_den() != 1 || !number->get_num().fits_sint_p()) return 0;
    return static_cast<int>(number->get_num().get_si());
}

std::string GetAnswerName(std::string_view answer) { return GetAnswerValue(answer, "name"); }

std::string GetAnswerIndexedName(std::string_view answer, int n) {
    return GetAnswerValue(answer, indexed_key("name", n));
}

std::string GetAnswerEngineText(std::string_view answer, int n) {
    return GetAnswerValue(answer, indexed_key("cnf_ker", n));
}

std::string GetAnswerEditorText(std::string_view answer, int n) {
    return GetAnswerValue(answer, indexed_key("cnf_math", n));
}
