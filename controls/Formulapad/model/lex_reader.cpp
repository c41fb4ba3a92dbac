/*
 * Builds element trees from lexeme text by recursive descent over a view that each step shortens
 * from the front. ReadList alternates between plain runs, which ParseAtomRun splits into numbers
 * and single characters, and templates, whose arguments CreateTemplate cuts out and sends back
 * through ReadList one level deeper. The Take functions work by position alone, so they must be
 * called in the order in which the arguments stand in the text. Malformed text ends in an
 * exception that carries a code and a message number.
 */
#include "lex_reader.h"

#include <cctype>
#include <limits>

#include "characters.h"
#include "fp_exception.h"
#include "templates.h"

namespace formulapad {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "@hor_frac$..." -> "hor_frac"; blanks in the name are dropped; the stop character ("#", "$" or "@") is
// consumed with it. Without a stop the rest of the text is the name.
std::string TakeTemplateName(std::string_view& text) {
    if (text.empty() || text.front() != '@') throw MakeException(3, 1012);
    std::string name;
    size_t i = 1;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '#' || c == '$' || c == '@') {
            // The stop goes with the name, so "@#" gives an empty name and leaves the text right
            // behind it; ReadList takes that as a line break.
            text.remove_prefix(i + 1);
            return name;
        }
        if (c != ' ') name += c;
    }
    text = {};
    return name;
}

// Every argument but the last: up to the first "$" outside nested templates.
std::string_view TakeArgument(std::string_view& text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '@') {
            ++depth;
        } else if (c == '#') {
            // A "#" at depth 0 closes the template being read, so an argument is missing: in
            // "@hor_frac$1#" no "$" follows the 1.
            if (depth == 0) throw MakeException(3, 1014);
            --depth;
        } else if (c == '$' && depth == 0) {
            // With "@sqrroot$2#+1$3#" the first "$" stands at depth 1 and is passed over; the
            // argument is "@sqrroot$2#+1" and "3#" remains.
            std::string_view argument = text.substr(0, i);
            text.remove_prefix(i + 1);
            return argument;
        }
    }
    throw MakeException(3, 1013);
}

// The last argument, or a line of a system: up to the "#" that closes the template, or for a line also a
// "$" outside nested templates. `more` tells that a "$" ended it.
std::string_view TakeClosing(std::string_view& text, bool list_item, bool* more = nullptr) {
    // Starts at 1 for the template itself, whose "@" went with its name. A line break "@#" inside
    // the argument raises and lowers the depth again, so it does not end the argument.
    int depth = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool end = false;
        if (c == '@') {
            ++depth;
        } else if (c == '#') {
            end = --depth == 0;
        } else if (c == '$' && depth == 1 && list_item) {
            end = true;
        }
        if (end) {
            if (more) *more = c == '$';
            std::string_view argument = text.substr(0, i);
            text.remove_prefix(i + 1);
            return argument;
        }
    }
    throw MakeException(3, 1016);
}

// A decimal integer; text that is not one counts 0.
int DecimalValue(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return 0;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return 0;
        // Capped after every digit, so a long run of digits overflows neither the long long nor
        // the int returned.
        value = std::min<long long>(value * 10 + (text[i] - '0'), std::numeric_limits<int>::max());
    }
    return int(negative ? -value : value);
}

// A numeric-fraction argument without the parentheses of its leading run of digits and parentheses.
std::string StripParentheses(std::string_view text) {
    std::string out;
    size_t i = 0;
    // Only the leading run loses its parentheses: "(12)+(3)" becomes "12+(3)", because the run
    // ends at the "+".
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == '(' || text[i] == ')'); ++i) {
        if (IsDigit(text[i])) out += text[i];
    }
    out += text.substr(i);
    return out;
}

}  // namespace

bool IsAcceptedChar(char c) {
    unsigned char byte = (unsigned char)c;
    return byte >= 0x20 && byte <= 0x7F;
}

void CLexTranslator::CreateLexList(std::string& text, LexList& list, int nesting) {
    // The text is emptied before reading, so it is consumed even when ReadList throws; `keep` owns
    // the characters that the views point into.
    std::string keep = std::move(text);
    text.clear();
    std::string_view rest = keep;
    ReadList(rest, list, nesting);
}

std::unique_ptr<CFormulaRoot> CLexTranslator::ReadFormula(std::string_view text) {
    auto root = std::make_unique<CFormulaRoot>();
    // The line must be in the root before the list is appended: AppendList asks the line's
    // container for a new line at each null entry.
    root->AddLine(new CLineRow);
    LexList list;
    ReadList(text, list, 0);
    root->FirstLine()->AppendList(list);
    return root;
}

void CLexTranslator::ReadList(std::string_view& text, LexList& list, int depth) {
    while (!text.empty()) {
        if (text.front() != '@') {
            // A "#" met here closes nothing and is read as a character. It is taken by itself
            // because the search would find it at 0, take nothing and leave the loop running
            // forever.
            size_t end = text.front() == '#' ? 1 : text.find_first_of("@#");
            if (end == std::string_view::npos) end = text.size();
            std::string_view run = text.substr(0, end);
            for (char c : run) {
                if (!IsAcceptedChar(c)) throw MakeException(5, 1036);
            }
            text.remove_prefix(end);
            ParseAtomRun(run, list);
            continue;
        }
        std::string name = TakeTemplateName(text);
        if (name.empty()) {
            list.push_back(nullptr);
            continue;
        }
        // `depth` counts the templates around this text, so with kMaxNesting at 30 the 30th level
        // is still read and the 31st refused. Line breaks were handled above and do not count.
        if (depth >= kMaxNesting) throw MakeException(3, 1035);
        auto element = CreateTemplate(name, text, depth + 1);
        if (!element) throw MakeException(3, 1011);
        list.push_back(std::move(element));
    }
}

// Each round emits the characters before the next digit, then the longest number from there.
// "1,2,3" gives the number 1,2, then the character ",", then the number 3, since a number takes
// one comma at most.
void CLexTranslator::ParseAtomRun(std::string_view run, LexList& list) {
    while (!run.empty()) {
        size_t start = 0;
        while (start < run.size() && !IsDigit(run[start])) ++start;
        for (size_t i = 0; i < start; ++i) list.push_back(MakeCharElement(run[i]));
        if (start == run.size()) return;
        size_t end = start;
        bool comma = false;
        while (end < run.size()) {
            if (IsDigit(run[end])) {
                ++end;
            } else if (run[end] == kDecimalComma && !comma && end + 1 < run.size() && IsDigit(run[end + 1])) {
                comma = true;
                ++end;
            } else {
                break;
            }
        }
        // A parenthesised period: "0,1(6)" after a decimal, "12,(3)" after an integer (period may be empty).
        size_t period = end;
        if (comma && run.substr(end).starts_with("(")) {
            period = end + 1;
        } else if (!comma && run.substr(end).starts_with(",(")) {
            period = end + 2;
        }
        if (period != end) {
            size_t close = period;
            while (close < run.size() && IsDigit(run[close])) ++close;
            // A period that does not hold up falls through to the plain number: "0,1()" gives 0,1
            // and then "(" and ")" as characters.
            bool digits_ok = close > period || !comma;
            if (digits_ok && close < run.size() && run[close] == ')') {
                list.push_back(std::make_unique<CPeriodNumLexem>(run.substr(start, close + 1 - start)));
                run.remove_prefix(close + 1);
                continue;
            }
        }
        list.push_back(std::make_unique<CNumberLexem>(run.substr(start, end - start)));
        run.remove_prefix(end);
    }
}

// The argument is read completely before the row gets anything, so a throw leaves the row as it
// was.
void CLexTranslator::ReadInto(CRow& row, std::string_view argument, int depth) {
    LexList list;
    ReadList(argument, list, depth);
    row.AppendList(list);
}

// On entry `text` starts behind the name's stop. A branch that succeeds takes its arguments up to
// and including the closing "#", so ReadList goes on right behind the template. Null means that
// the name, or the operator named in it, is unknown; ReadList turns that into message 1011.
std::unique_ptr<CLexem> CLexTranslator::CreateTemplate(const std::string& name, std::string_view& text, int depth) {
    auto last = [&] { return TakeClosing(text, false); };
    if (name == "func") {
        int number = DecimalValue(TakeArgument(text));
        auto func = std::make_unique<CFuncTemplate>(number);
        ReadInto(func->Argument(), last(), depth);
        return func;
    }
    if (name == "spec") {
        std::string op(last());
        if (op.size() >= 2 && op[1] == '=') {
            // Only "<=" and ">=" have a sign; any other name of this form has none and is refused.
            if (op[0] == '<') return std::make_unique<CSpecOperatorLexem>(0xA3);
            if (op[0] == '>') return std::make_unique<CSpecOperatorLexem>(0xB3);
            return nullptr;
        }
        return CSpecOperatorLexem::FromName(op);
    }
    if (name == "spec_atom") return std::make_unique<CSpecAtomLexem>(CSpecAtomLexem::GlyphOf(std::string(last())));
    if (name == "hor_frac" || name == "diag_frac") {
        std::unique_ptr<CFracTemplate> fraction =
            name == "hor_frac" ? std::make_unique<CFracTemplate>() : std::make_unique<CDiagFracTemplate>();
        ReadInto(fraction->Numerator(), TakeArgument(text), depth);
        ReadInto(fraction->Denominator(), last(), depth);
        return fraction;
    }
    if (name == "index" || name == "index_up" || name == "index_dn" || name == "index_updn" || name == "progmem") {
        std::unique_ptr<CIndexTemplate> index =
            name == "progmem" ? std::make_unique<CProgmemTemplate>() : std::make_unique<CIndexTemplate>();
        // The upper index stands before the lower one, and whichever comes last is closed by "#"
        // instead of "$". "@index$x$2$#" gives the base x, the upper text "2" and an empty lower
        // text.
        bool has_upper = name == "index" || name == "index_up" || name == "index_updn";
        bool has_lower = name != "index_up";
        std::string_view base = TakeArgument(text);
        std::string_view upper = has_upper ? (has_lower ? TakeArgument(text) : last()) : std::string_view{};
        std::string_view lower = has_lower ? last() : std::string_view{};
        ReadInto(index->Base(), base, depth);
        auto read_index = [&](std::string_view argument, bool upper_index) {
            LexList list;
            ReadList(argument, list, depth);
            bool any = false;
            for (auto& element : list) any = any || element != nullptr;
            // Only the generic name drops an index without elements; "index_up" and the others
            // keep it as an empty row. A list of nothing but line breaks counts as empty too.
            if (!any && name == "index") return;
            if (upper_index) {
                index->SetUpperIndex(true);
                index->UpperIndex()->AppendList(list);
            } else {
                index->SetLowerIndex(true);
                index->LowerIndex()->AppendList(list);
            }
        };
        if (has_upper) read_index(upper, true);
        if (has_lower) read_index(lower, false);
        return index;
    }
    if (name == "system" || name == "union") {
        auto system = std::make_unique<CSystemTemplate>(name == "system", true);
        bool more = true;
        // Runs at least once, so a system without text still gets one empty line. TakeClosing sets
        // `more` each time or throws, which ends the loop.
        while (more) {
            auto* line = new CLineRow;
            system->AddLine(line);
            ReadInto(*line, TakeClosing(text, true, &more), depth);
        }
        return system;
    }
    if (name == "mixed_frac" || name == "simple_frac") {
        auto fraction = std::make_unique<CMixedFracTemplate>();
        // An empty argument leaves its part empty (a fraction just inserted and not yet typed into); an
        // empty integer part means there is none.
        auto read_number = [&](std::string_view argument, CRealNumLexem* target) {
            std::string stripped = StripParentheses(argument);
            std::string_view rest = stripped;
            LexList list;
            ReadList(rest, list, depth);
            if (list.empty()) return;
            // The argument must come to exactly one element: "(12)" is stripped to 12 and passes,
            // "1+2" gives three and is refused.
            if (list.size() != 1 || list.front() == nullptr) throw MakeException(3, 1017);
            if (list.front()->Subkind() != kNumberSub || list.front()->Kind() != kRowKind) throw MakeException(3, 1018);
            // A null target stands for the integer part, which is switched on only once a number
            // has been read for it.
            if (target == nullptr) {
                fraction->SetIntegerPart(true);
                target = fraction->IntegerPart();
            }
            target->AppendDigits(list.front()->GetLexemText());
        };
        if (name == "mixed_frac") read_number(TakeArgument(text), nullptr);
        read_number(TakeArgument(text), &fraction->Numerator());
        read_number(last(), &fraction->Denominator());
        return fraction;
    }
    if (name.starts_with("br_")) {
        std::unique_ptr<CBracketTemplate> brackets;
        if (name == "br_row_round") brackets = std::make_unique<CBracketTemplate>(CBracketTemplate::kRoundKind, false);
        if (name == "br_persist_rr") brackets = std::make_unique<CBracketTemplate>(CBracketTemplate::kRoundKind, true);
        if (name == "br_row_abs") brackets = std::make_unique<CBracketTemplate>(CBracketTemplate::kBarsKind, false);
        if (name == "br_row_square") brackets = std::make_unique<CBracketTemplate>(CBracketTemplate::kSquareKind, false);
        if (name == "br_row_figur") brackets = std::make_unique<CRangeTemplate>();
        // An unlisted "br_" name left the pointer null; it must be caught before Content() is
        // used.
        if (!brackets) return nullptr;
        ReadInto(brackets->Content(), last(), depth);
        return brackets;
    }
    if (name == "sqrroot" || name == "sqrtcan") {
        auto root = std::make_unique<CRootTemplate>(name == "sqrroot" ? kSqrRoot : kSqrtCan);
        ReadInto(root->Radicand(), last(), depth);
        return root;
    }
    if (name == "interval") {
        auto kind = [](std::string_view argument) {
            return DecimalValue(argument) == 0 ? CBracketTemplate::kRoundKind : CBracketTemplate::kSquareKind;
        };
        // Taken in statements of their own, since C++ leaves the order of evaluation open among
        // the arguments of one constructor call.
        int left_kind = kind(TakeArgument(text));
        int right_kind = kind(TakeArgument(text));
        auto interval = std::make_unique<CIntervalTemplate>(left_kind, right_kind, true);
        ReadInto(interval->LeftEnd(), TakeArgument(text), depth);
        ReadInto(interval->RightEnd(), last(), depth);
        return interval;
    }
    if (name == "bool") return std::make_unique<CBoolLexem>(DecimalValue(last()) != 0);
    return nullptr;
}

}  // namespace formulapad
