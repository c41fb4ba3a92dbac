/*
 * Walks a formula recursively and appends its engine text to one string held by Writer. Element
 * picks the form by kind or type, rows hand their children to Range, and templates write their
 * parts back through Element. Range handles what depends on neighbours: implied products, a number
 * followed by a fraction, and signs merged into their operands. Its helpers therefore answer the
 * position after what they consumed. Write and WriteRange each use a fresh Writer, so no state
 * passes between calls.
 */
#include "engine_text_writer.h"

#include "arg_row.h"
#include "characters.h"
#include "lexem_predicates.h"
#include "templates.h"

namespace formulapad {
namespace {

constexpr const char* kNotImplemented = " (NotImplemented) ";
// Must equal the Priority() of plus and minus signs. With another value they would be copied by
// Character, and a minus would not become "+!" and a negated operand.
constexpr int kSumPriority = 57;

// The glyph is an unsigned char because codes from 0x80 up are negative where char is signed and
// would then match no case.
const char* SpecialOperatorText(unsigned char glyph) {
    switch (glyph) {
        case 0x5E: return " perp ";
        case 0xA3: return "<=!";
        case 0xB0: return " deg ";
        case 0xB1: return "+-";
        case 0xB3: return ">=!";
        case 0xB9: return " <>! ";
        case 0xC7: return " &! ";
        case 0xC8: return " |! ";
        case 0xCE: return " || ";
        case 0xCF: return " ||! ";
        case 0xD0: return " corn ";
        case 0xDB: return " dbarrow ";
        case 0xDC: return " rlarrow ";
        case 0xDE: return " lrarrow ";
        default: return "???";
    }
}

const char* SpecialAtomText(unsigned char glyph) {
    switch (glyph) {
        case 0xA5: return " Sets(InfSet) ";
        case 0xC2: return " Sets(NumLine) ";
        case 0xC6: return " Sets(EmptySet) ";
        case 0x61: return "alpha";
        case 0x62: return "betta";
        case 0x67: return "gamma";
        case 0x70: return "pi";
        default: return kNotImplemented;
    }
}

bool IsMinus(const CLexem& element) {
    auto* sign = dynamic_cast<const CSymbolLexem*>(&element);
    return sign != nullptr && element.Kind() == kCharacterKind && sign->Char() == '-';
}

bool IsSumSign(const CLexem& element) {
    auto* sign = dynamic_cast<const CSymbolLexem*>(&element);
    return sign != nullptr && element.Subkind() == kSignSub && sign->Priority() == kSumPriority;
}

// A number written directly before a numeric fraction is a mixed number.
bool StartsMixedNumber(const CLexem& element, const CLexem* next) {
    return element.Subkind() == kNumberSub && next != nullptr && IsNumericFraction(*next);
}

// The nearest element before the position that is not a blank is an operator sign.
bool FollowsOperator(EngineTextWriter::Position first, EngineTextWriter::Position at) {
    // Blanks are stepped over; a position with nothing but blanks before it answers false.
    while (at != first) {
        --at;
        if (!IsBlank(**at)) return (*at)->Subkind() == kSignSub;
    }
    return false;
}

struct NumberParts {
    std::string integer, fraction, period;
    bool decimal = false;
    bool periodic = false;
};

// "3,25" -> 3 and 25; "0,1(6)" -> 0, 1 and (6); "12,(3)" -> 12, nothing and (3).
NumberParts SplitNumber(const std::string& text) {
    NumberParts parts;
    size_t comma = text.find(',');
    parts.integer = text.substr(0, comma);
    // A text such as ",5" has nothing before the comma and is split into 0 and 5.
    if (parts.integer.empty()) parts.integer = "0";
    if (comma == std::string::npos) return parts;
    parts.decimal = true;
    std::string rest = text.substr(comma + 1);
    size_t open = rest.find('(');
    parts.fraction = rest.substr(0, open);
    if (open != std::string::npos) {
        parts.periodic = true;
        parts.period = rest.substr(open);
    }
    return parts;
}

class Writer {
public:
    void Element(const CLexem& element);
    void Range(EngineTextWriter::Position first, EngineTextWriter::Position end);
    std::string Take() { return std::move(out_); }

private:
    using Position = EngineTextWriter::Position;

    void Character(const CSymbolLexemEx& element);
    void Number(const CLexem& element, bool negative);
    void Row(const CRow& row);
    void Template(const CTemplate& element);
    void Lines(const CAggregatTemplate& aggregate, const char* open, const char* separator,
               const char* close);
    void Enclosed(const char* open, const CRow& row, const char* close);
    // The fraction's numerator and denominator as "n//d".
    void NumericFraction(const CLexem& fraction, bool negative);
    void MixedNumber(const CLexem& number, const CLexem& fraction);
    // Writes the sign and its operand; answers the position after what it consumed.
    Position SignedOperand(Position sign, Position first, Position end);
    // The operand at the position by the number rule or its own text; answers the position after it.
    Position Operand(Position at, Position end);

    std::string out_;
};

void Writer::Element(const CLexem& element) {
    if (element.Kind() == kPlaceholderKind) return;
    // Special operators and atoms come before the general symbol case: they are CSymbolLexemEx
    // too, and Character would copy the raw glyph code instead of a name.
    if (element.Kind() == kSpecialKind) {
        out_ += SpecialOperatorText((unsigned char)static_cast<const CSymbolLexemEx&>(element).Char());
        return;
    }
    if (element.Subkind() == kAtomSub) {
        out_ += SpecialAtomText((unsigned char)static_cast<const CSymbolLexemEx&>(element).Char());
        return;
    }
    if (auto* ch = dynamic_cast<const CSymbolLexemEx*>(&element)) {
        Character(*ch);
        return;
    }
    if (element.Subkind() == kNumberSub && dynamic_cast<const CNumberLexem*>(&element)) {
        Number(element, false);
        return;
    }
    if (auto* row = dynamic_cast<const CRow*>(&element)) {
        Row(*row);
        return;
    }
    if (auto* t = dynamic_cast<const CTemplate*>(&element)) {
        Template(*t);
        return;
    }
    out_ += kNotImplemented;
}

void Writer::Character(const CSymbolLexemEx& element) {
    char c = element.Char();
    if (element.Subkind() != kSignSub) {
        out_ += c == ';' ? ',' : c;
        return;
    }
    // SignedOperand rewrites a minus that has an operand, so the bare "-" is for one with nothing
    // after it or one passed to Write directly.
    if (c == '-') {
        out_ += "-";
    } else if (c == ':') {
        out_ += "/!";
    } else {
        out_ += c;
        out_ += '!';
    }
}

void Writer::Number(const CLexem& element, bool negative) {
    std::string text = element.GetLexemText();
    if (dynamic_cast<const CRealNumLexem*>(&element)) {
        out_ += negative ? "(-" + text + ")" : text;
        return;
    }
    NumberParts parts = SplitNumber(text);
    std::string minus = negative ? "-" : "";
    // Periodic is tested first because SplitNumber sets decimal for such numbers as well. The
    // minus goes inside the first string: -3,25 becomes RealNum("-3","25"), and -0,5 keeps its
    // sign as "-0".
    if (parts.periodic) {
        out_ += "PeriodNum(\"" + minus + parts.integer + "\",\"" + parts.fraction + "\",\"" + parts.period +
                "\")";
    } else if (parts.decimal) {
        out_ += "RealNum(\"" + minus + parts.integer + "\",\"" + parts.fraction + "\")";
    } else {
        out_ += negative ? "(-" + text + ")" : text;
    }
}

// Numerators, denominators, radicands, index bases and exponents are bracketed once they hold an operator.
bool BracketedInEngineText(const CRow& row) {
    // The presence of an operator is judged by the count alone: a row of fewer than three elements
    // is written bare, whatever it holds.
    return (row.EngineBracketing() || dynamic_cast<const CExponentRow*>(&row)) && row.Elements().size() >= 3;
}

void Writer::Row(const CRow& row) {
    bool brackets = dynamic_cast<const CArgRow*>(&row) && BracketedInEngineText(row);
    if (brackets) out_ += "(";
    Range(row.Elements().begin(), row.Elements().end());
    if (brackets) out_ += ")";
}

void Writer::Range(Position first, Position end) {
    const CLexem* previous = nullptr;
    for (Position at = first; at != end;) {
        const CLexem& element = **at;
        // Written before the element so that the sign lands between the two texts; the null start
        // value keeps a range from opening with "*!".
        if (previous != nullptr && IsImpliedProduct(*previous, element)) out_ += "*!";
        Position next = IsSumSign(element) ? SignedOperand(at, first, end) : Operand(at, end);
        // A step may consume a sign, blanks and two elements of a mixed number, so the next
        // product test needs the last element consumed. Both helpers advance by at least one,
        // which ends the loop.
        previous = *std::prev(next);
        at = next;
    }
}

Writer::Position Writer::Operand(Position at, Position end) {
    const CLexem& element = **at;
    Position next = std::next(at);
    // Looking one element ahead keeps a number and its fraction together: 2 followed by 1/3
    // becomes (2#!(1//3)). Otherwise Range would handle them as two separate operands.
    if (next != end && StartsMixedNumber(element, *next)) {
        MixedNumber(element, **next);
        return std::next(next);
    }
    Element(element);
    return next;
}

Writer::Position Writer::SignedOperand(Position sign, Position first, Position end) {
    Position at = std::next(sign);
    while (at != end && IsBlank(**at)) ++at;
    if (at == end) {
        Element(**sign);
        return std::next(sign);
    }
    const CLexem& operand = **at;
    bool minus = IsMinus(**sign);
    // Infinity takes the sign into its name, so this comes before the plus and minus rules and no
    // "+!" is written.
    if (IsInfinity(operand)) {
        out_ += minus ? " MinusInfSet " : " PlusInfSet ";
        return std::next(at);
    }
    if (!minus) {
        Element(**sign);
        return Operand(at, end);
    }
    // After a product or a quotient sign the minus is not leading, yet no "+!" may stand between the two.
    bool leading = sign == first || static_cast<const CSymbolLexem&>(**sign).IsLeadingSign() ||
                   FollowsOperator(first, sign);
    // For example, a-3 becomes a+!(-3), while -3 at the start of the range is just (-3). In
    // WriteRange that start is the start of the selection, whatever precedes it in the row.
    if (!leading) out_ += "+!";
    Position next = std::next(at);
    // Tested before the plain number, which would otherwise take the minus alone and leave the
    // fraction behind as a separate operand.
    if (next != end && StartsMixedNumber(operand, *next)) {
        out_ += "(-1)*";
        MixedNumber(operand, **next);
        return std::next(next);
    }
    if (operand.Subkind() == kNumberSub && dynamic_cast<const CNumberLexem*>(&operand)) {
        Number(operand, true);
    } else if (IsNumericFraction(operand)) {
        NumericFraction(operand, true);
    } else if (operand.Subkind() == kMixedFrac) {
        // Here the mixed number is a single template of integer, numerator and denominator, and
        // the minus goes to the integer: 2 1/3 after a leading minus gives ((-2)#!(1//3)).
        auto parts = static_cast<const CTemplate&>(operand).Parts();
        out_ += "((-" + parts[0]->GetLexemText() + ")#!(" + parts[1]->GetLexemText() + "//" +
                parts[2]->GetLexemText() + "))";
    } else {
        // An operand that matches none of the numeric forms is multiplied by minus one: a leading
        // -x becomes (-1)*!x.
        out_ += "(-1)*!";
        Element(operand);
    }
    return next;
}

void Writer::NumericFraction(const CLexem& fraction, bool negative) {
    // The last two parts: a mixed number's integer part comes first.
    auto parts = static_cast<const CTemplate&>(fraction).Parts();
    const CRow* numerator_row = parts[parts.size() - 2];
    auto single = [](const CRow* row) {
        const CLexem* only = row->SingleElement();
        return only ? only->GetLexemText() : row->GetLexemText();
    };
    std::string numerator = single(numerator_row);
    // Only the numerator takes the minus: -5/6 is written (-5)//6.
    out_ += (negative ? "(-" + numerator + ")" : numerator) + "//" + single(parts.back());
}

void Writer::MixedNumber(const CLexem& number, const CLexem& fraction) {
    out_ += "(";
    Element(number);
    out_ += "#!(";
    NumericFraction(fraction, false);
    out_ += "))";
}

void Writer::Enclosed(const char* open, const CRow& row, const char* close) {
    out_ += open;
    Element(row);
    out_ += close;
}

void Writer::Lines(const CAggregatTemplate& aggregate, const char* open, const char* separator,
                   const char* close) {
    out_ += open;
    bool first = true;
    for (const CRow* line : aggregate.Parts()) {
        if (!first) out_ += separator;
        first = false;
        // Each line gets its own parentheses, so operators inside it stay apart from the
        // separator: a system of a and b becomes System((a) &! (b)).
        Enclosed("(", *line, ")");
    }
    out_ += close;
}

void Writer::Template(const CTemplate& element) {
    auto parts = element.Parts();
    if (dynamic_cast<const CFormulaRoot*>(&element)) {
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) out_ += ",";
            Element(*parts[i]);
        }
        return;
    }
    switch (element.Code()) {
        case kSystem: Lines(static_cast<const CAggregatTemplate&>(element), "System(", " &! ", ")"); return;
        case kUnion: Lines(static_cast<const CAggregatTemplate&>(element), "Union(", " |! ", ")"); return;
        case kHorFrac:
        case kDiagFrac:
            // Numbers 5 over 6 give 5//6, while a over b gives (a/!b), whose outer brackets keep
            // the quotient whole inside a larger product.
            if (static_cast<const CFracTemplate&>(element).IsNumeric()) {
                NumericFraction(element, false);
            } else {
                Enclosed("(", *parts[0], "/!");
                Enclosed("", *parts[1], ")");
            }
            return;
        // Falls through because NumericFraction reads the last two parts, which leaves only the
        // integer part to write here.
        case kMixedFrac: out_ += parts[0]->GetLexemText() + "#!"; [[fallthrough]];
        case kSimpleFrac: NumericFraction(element, false); return;
        case kIndexNone:
        case kIndexUp:
        case kIndexDn:
        case kIndexUpDn: {
            auto& index = static_cast<const CIndexTemplate&>(element);
            const CRow& base = *parts[0];
            const auto& items = base.Elements();
            bool bare = items.size() == 2 && items.back()->Kind() == kCharacterKind;
            if (!bare) out_ += "(";
            // Range is called directly because going through Element would let Row add brackets of
            // its own to those written here.
            Range(items.begin(), items.end());
            if (!bare) out_ += ")";
            if (index.LowerIndex()) Element(*index.LowerIndex());
            if (index.UpperIndex()) {
                out_ += "^!";
                Element(*index.UpperIndex());
            }
            return;
        }
        case kProgmem:
            Enclosed("i_name(", *parts[0], ",");
            if (parts.size() > 1) Element(*parts[1]);
            out_ += ")";
            return;
        case kBrRowRound:
        case kBrPersistRr:
        case kBrRowSquare: Enclosed("(", *parts[0], ")"); return;
        case kBrRowAbs: Enclosed("_abs(", *parts[0], ")"); return;
        case kBrRowFigur:
            if (dynamic_cast<const CRangeTemplate*>(&element)) {
                const auto& items = parts[0]->Elements();
                out_ += "_range((";
                Range(items.begin(), items.end());
                out_ += "))";
            } else {
                Enclosed("{", *parts[0], "}");
            }
            return;
        case kSqrRoot:
        case kSqrtCan: Enclosed("_sqrt(", *parts[0], ")"); return;
        case kInterval: {
            auto& interval = static_cast<const CIntervalTemplate&>(element);
            // Only a square bracket counts as closed: from a to b, square on the left and round on
            // the right, gives Interval(1,0,a,b).
            auto closed = [](int kind) { return kind == CBracketTemplate::kSquareKind ? "1" : "0"; };
            out_ += std::string("Interval(") + closed(interval.LeftKind()) + "," +
                    closed(interval.RightKind()) + ",";
            Enclosed("", *parts[0], ",");
            Enclosed("", *parts[1], ")");
            return;
        }
        case kFunc: {
            std::string name = static_cast<const CFuncTemplate&>(element).Name();
            // A function without a name leaves the switch and is written as not implemented, since
            // its brackets alone would read as a plain group.
            if (name.empty()) break;
            Enclosed((name + "(").c_str(), *parts[0], ")");
            return;
        }
        case kBool: out_ += static_cast<const CBoolLexem&>(element).Value() ? "True" : "False"; return;
        default:
            // Aggregates other than a system or a union get no keyword: two lines a and b give
            // (a),(b).
            if (element.Family() == CTemplate::kAggregateFamily) {
                Lines(static_cast<const CAggregatTemplate&>(element), "", ",", "");
                return;
            }
    }
    out_ += kNotImplemented;
}

}  // namespace

std::string EngineTextWriter::Write(const CLexem& element) {
    Writer writer;
    writer.Element(element);
    return writer.Take();
}

std::string EngineTextWriter::WriteRange(Position first, Position end) {
    Writer writer;
    // An empty range gives an empty string. Both positions must come from the same list, since
    // Range steps from the first until it meets the end.
    writer.Range(first, end);
    return writer.Take();
}

}  // namespace formulapad
