/*
 * Writes an element tree as MathML text in one recursive walk. Writer::Element picks the form of
 * an element from its kind, subkind and class, and hands rows to Row and templates to Template,
 * which both come back to Element for what they contain. The text only grows at the end of out_,
 * so the order of calls is the order of the markup. A template tells its parts apart by position,
 * so a part has to come out as a single child; NeedsRowElement decides when an mrow is required
 * for that. Write starts a fresh Writer for each call, so no state passes between calls.
 */
#include "mathml_writer.h"

#include "arg_row.h"
#include "characters.h"
#include "templates.h"

namespace formulapad {
namespace {

// Spelled as its two UTF-8 bytes, so the output does not depend on the encoding of the source
// file.
constexpr const char* kMiddleDot = "\xC2\xB7";

// Null means that the glyph has no named type, and Element then writes a question mark instead.
// The parameter is unsigned because most of the codes lie above 0x7F: a plain char may be negative
// there and would match no case.
const char* SpecialOperatorType(unsigned char glyph) {
    switch (glyph) {
        case 0x5E: return "smartPerpendicular";
        case 0xA3: return "LessEqual";
        case 0xB0: return "smartGradus";
        case 0xB1: return "PlusMinus";
        case 0xB3: return "MoreEqual";
        case 0xB9: return "NotE";
        case 0xC7: return "smartCross";
        case 0xC8: return "smartUnion";
        case 0xCE: return "smartLH";
        case 0xCF: return "smartNotLH";
        case 0xD0: return "smartAngle";
        case 0xDB: return "smartVOO";
        case 0xDC: return "smartLO";
        case 0xDE: return "smartRO";
        default: return nullptr;
    }
}

// Unlike SpecialOperatorType this never returns null, so its result can go straight into
// CharElement.
const char* SpecialAtomType(unsigned char glyph) {
    switch (glyph) {
        case 0xA5: return "saInf";
        case 0xC6: return "saEset";
        case 0xC2: return "saReal";
        case 0x61: return "saAlpha";
        case 0x62: return "saBetta";
        case 0x67: return "saGamma";
        case 0x70: return "saPi";
        default: return "SPEC_ATOM";
    }
}

// Opening and closing characters are looked up separately because the two ends of an interval may
// be of different kinds. An unlisted kind gives a question mark, which keeps the attribute well
// formed.
char OpeningChar(int kind) {
    switch (kind) {
        case CBracketTemplate::kRoundKind: return '(';
        case CBracketTemplate::kSquareKind: return '[';
        case CBracketTemplate::kCurlyKind: return '{';
        case CBracketTemplate::kBarsKind: return '|';
        default: return '?';
    }
}

char ClosingChar(int kind) {
    switch (kind) {
        case CBracketTemplate::kRoundKind: return ')';
        case CBracketTemplate::kSquareKind: return ']';
        case CBracketTemplate::kCurlyKind: return '}';
        case CBracketTemplate::kBarsKind: return '|';
        default: return '?';
    }
}

// The type must not be null and goes into the attribute without escaping, so it has to be a plain
// name such as those in the tables above.
std::string CharElement(const char* type) { return std::string("<char type=\"") + type + "\"/>"; }

class Writer {
public:
    void Element(const CLexem& element);
    void Lines(const CAggregatTemplate& aggregate);
    // Moves the text out, so it is the last call on a Writer.
    std::string Take() { return std::move(out_); }

private:
    void Character(const CSymbolLexemEx& element);
    void Row(const CRow& row);
    void Template(const CTemplate& element);
    // Both strings are raw markup and need not balance within one call: a fraction opens its
    // element in one call and closes it in the next.
    void Enclosed(const std::string& open, const CRow& row, const std::string& close);
    // The row inside the tag's element.
    void Wrapped(const char* tag, const CRow& row) {
        Enclosed(std::string("<") + tag + ">", row, std::string("</") + tag + ">");
    }

    std::string out_;
};

// The order of the tests matters. Special signs and atoms are also read through CSymbolLexemEx, so
// they must be caught before the general symbol test, which would write their glyph code as an
// ordinary character. What passes every test is cast to a template without a check.
void Writer::Element(const CLexem& element) {
    if (element.Kind() == kPlaceholderKind) return;
    if (element.Kind() == kSpecialKind) {
        const char* type =
            SpecialOperatorType((unsigned char)static_cast<const CSymbolLexemEx&>(element).Char());
        out_ += type ? "<mo>" + CharElement(type) + "</mo>" : "<mo>?</mo>";
        return;
    }
    if (element.Subkind() == kAtomSub) {
        out_ +=
            CharElement(SpecialAtomType((unsigned char)static_cast<const CSymbolLexemEx&>(element).Char()));
        return;
    }
    if (auto* ch = dynamic_cast<const CSymbolLexemEx*>(&element)) {
        Character(*ch);
        return;
    }
    if (element.Subkind() == kNumberSub && dynamic_cast<const CNumberLexem*>(&element)) {
        // An index read from text may hold more than digits; such a number is written element by element.
        std::string text = element.GetLexemText();
        // A number such as 12 becomes one mn element. If its text holds the template mark, the
        // element is not finished here but goes on to the row test below.
        if (text.find('@') == std::string::npos) {
            out_ += "<mn>" + text + "</mn>";
            return;
        }
    }
    if (auto* row = dynamic_cast<const CRow*>(&element)) {
        Row(*row);
        return;
    }
    Template(static_cast<const CTemplate&>(element));
}

void Writer::Character(const CSymbolLexemEx& element) {
    char c = element.Char();
    // Signs become mo and other characters mi, one element for each character. The characters that
    // XML reserves are replaced by entities, as a raw one would break the document.
    if (element.Subkind() == kSignSub) {
        out_ += "<mo>";
        if (c == '*') {
            out_ += kMiddleDot;
        } else if (c == '<') {
            out_ += "&lt;";
        } else if (c == '>') {
            out_ += "&gt;";
        } else {
            out_ += c;
        }
        out_ += "</mo>";
    } else if (element.Subkind() == kBracketSub) {
        out_ += std::string("<mo>") + c + "</mo>";
    } else if (c == ' ') {
        // A reader drops text of white space only unless told to keep it.
        out_ += "<mi xml:space=\"preserve\"> </mi>";
    } else {
        out_ += "<mi>" + (c == '&' ? std::string("&amp;") : std::string(1, c)) + "</mi>";
    }
}

// A row whose elements would stand as more than one element, or whose brackets the rule asks for, is one
// `mrow`: as a template's part it must stay one child (a row ending in an interval, an index base in typed
// brackets, a function, which writes its name and its argument side by side). A bracket template alone in
// a part of an index is one too, as the reader drops a fence standing directly in an index.
bool NeedsRowElement(const CRow& row) {
    size_t elements = 0;
    bool function = false;
    bool brackets = false;
    for (const CLexem* element : row.Elements()) {
        // Placeholders are not counted, since they write nothing: a row of a placeholder and one
        // letter counts as 1 and stays bare, while a+b counts as 3 and gets its mrow.
        elements += element->Kind() != kPlaceholderKind;
        function = function || (element->Kind() == kTemplateKind && element->Subkind() == kFunc);
        auto* t = dynamic_cast<const CTemplate*>(element);
        brackets = brackets || (t != nullptr && t->Family() == CTemplate::kBracketFamily);
    }
    // The container tells whether the row is a part of an index; elsewhere a lone bracket template
    // needs no mrow.
    bool in_index = dynamic_cast<const CIndexTemplate*>(row.Container()) != nullptr;
    return row.NeedsBrackets() || elements >= 2 || function || (brackets && in_index);
}

void Writer::Row(const CRow& row) {
    // A size of one is taken to be the placeholder alone. The empty mrow keeps the part's place:
    // without it, a fraction with an empty numerator would have its denominator as first child.
    if (row.Elements().size() <= 1) {
        out_ += "<mrow/>";
        return;
    }
    bool brackets = row.NeedsBrackets();
    bool wrap = brackets || NeedsRowElement(row);
    // The line breaks inside the mrow are the only thing that sets a row whose brackets the rule
    // asks for apart from one wrapped for its contents.
    if (wrap) out_ += brackets ? "<mrow>\n" : "<mrow>";
    for (const CLexem* element : row.Elements()) Element(*element);
    if (wrap) out_ += brackets ? "\n</mrow>" : "</mrow>";
}

void Writer::Enclosed(const std::string& open, const CRow& row, const std::string& close) {
    out_ += open;
    Element(row);
    out_ += close;
}

void Writer::Lines(const CAggregatTemplate& aggregate) {
    auto lines = aggregate.Parts();
    if (lines.size() == 1) {
        // A single line always ends up in an mrow, but Row may already write it. A lone x is
        // wrapped here, a+b is wrapped by Row, and an empty line gives an empty mrow inside
        // another.
        bool wrap = lines.front()->Elements().size() <= 1 || !NeedsRowElement(*lines.front());
        if (wrap) out_ += "<mrow>";
        Element(*lines.front());
        if (wrap) out_ += "</mrow>";
        return;
    }
    out_ += "<mrow><mtable>";
    for (const CRow* line : lines) {
        Enclosed("<mtr><mtd>", *line, "</mtd></mtr>");
    }
    out_ += "</mtable></mrow>";
}

// Parts are taken by fixed index without a size check, so a template must have its full number of
// parts before it is written. The formula root is handled before the switch, whatever its code is.
void Writer::Template(const CTemplate& element) {
    auto parts = element.Parts();
    if (dynamic_cast<const CFormulaRoot*>(&element)) {
        Lines(static_cast<const CAggregatTemplate&>(element));
        return;
    }
    switch (element.Code()) {
        case kSystem:
        case kUnion:
            // Only an opening bracket is written, and it alone tells a system from a union; the
            // table after it has one row for each line.
            out_ += element.Code() == kSystem ? "<mrow><mo>{</mo><mtable>" : "<mrow><mo>[</mo><mtable>";
            for (const CRow* line : parts) Enclosed("<mtr><mtd>", *line, "\n</mtd></mtr>");
            out_ += "</mtable></mrow>";
            return;
        case kHorFrac:
        // Both kinds of fraction give the same text, so the difference between them is not kept in
        // it.
        case kDiagFrac:
            Enclosed("<mfrac>", *parts[0], "");
            Enclosed("", *parts[1], "</mfrac>");
            return;
        case kMixedFrac:
            out_ += "<mtmf>";
            Wrapped("mtint", *parts[0]);
            Wrapped("mtnum", *parts[1]);
            Wrapped("mtden", *parts[2]);
            out_ += "</mtmf>";
            return;
        case kSimpleFrac:
            out_ += "<mtsf>";
            Wrapped("mtnum", *parts[0]);
            Wrapped("mtden", *parts[1]);
            out_ += "</mtsf>";
            return;
        case kIndexNone:
        case kIndexUp:
        case kIndexDn:
        case kIndexUpDn: {
            auto& index = static_cast<const CIndexTemplate&>(element);
            const CRow& base = *parts[0];
            const char* tag = index.Code() == kIndexUp   ? "msup"
                              : index.Code() == kIndexDn ? "msub"
                                                         : "msubsup";
            // The tag chosen above is not used for an index without upper and lower parts: the
            // base is written alone.
            if (index.Code() == kIndexNone) {
                Element(base);
                return;
            }
            out_ += std::string("<") + tag + ">";
            // Only a pure power puts a fence around its base: for (a+b) squared, msup holds the
            // mfenced with the row's mrow inside, then the exponent. With a lower index the base
            // is written as Row gives it.
            if (index.Code() == kIndexUp && base.NeedsBrackets()) {
                Enclosed("<mfenced open='(' close=')'>", base, "</mfenced>");
            } else {
                Element(base);
            }
            // The lower index must come before the upper one, because msubsup reads its children
            // as base, subscript, superscript.
            if (index.LowerIndex()) Element(*index.LowerIndex());
            if (index.UpperIndex()) Element(*index.UpperIndex());
            out_ += std::string("</") + tag + ">";
            return;
        }
        case kProgmem:
            out_ += "<msq>";
            for (const CRow* part : parts) Element(*part);
            out_ += "</msq>";
            return;
        case kFunc:
            Enclosed("<mi>" + static_cast<const CFuncTemplate&>(element).Name() +
                         "</mi><mrow><mfenced open=\"(\" close=\")\">",
                     *parts[0], "</mfenced></mrow>");
            return;
        case kSqrRoot:
        case kSqrtCan: Wrapped("mroot", *parts[0]); return;
        case kInterval: {
            auto& interval = static_cast<const CIntervalTemplate&>(element);
            // Each end has its own kind: square on the left and round on the right give open="["
            // and close=")".
            out_ += std::string("<interval open=\"") + OpeningChar(interval.LeftKind()) + "\" close=\"" +
                    ClosingChar(interval.RightKind()) + "\">";
            Element(*parts[0]);
            Element(*parts[1]);
            out_ += "</interval>";
            return;
        }
        case kBool:
            out_ += CharElement(static_cast<const CBoolLexem&>(element).Value() ? "true" : "false");
            return;
        default: break;
    }
    // Bracket templates are recognised by class after the switch, so their kind is read from the
    // object and not from the code.
    if (auto* brackets = dynamic_cast<const CBracketTemplate*>(&element)) {
        int kind = brackets->BracketKind();
        Enclosed(
            std::string("<mfenced open=\"") + OpeningChar(kind) + "\" close=\"" + ClosingChar(kind) + "\">",
            *parts[0], "</mfenced>");
        return;
    }
    // Other aggregates are written like the formula's own lines; a template that is none of these
    // adds nothing to the text.
    if (auto* aggregate = dynamic_cast<const CAggregatTemplate*>(&element)) Lines(*aggregate);
}

}  // namespace

std::string MathMLWriter::Write(const CLexem& element) {
    Writer writer;
    writer.Element(element);
    return writer.Take();
}

std::string MathMLWriter::WriteDocument(const CFormulaRoot& root) {
    return "<math display=\"block\" xmlns=\"http://www.w3.org/1998/Math/MathML\">" + Write(root) + "</math>";
}

}  // namespace formulapad
