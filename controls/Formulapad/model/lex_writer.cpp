/*
 * Writes an element tree as the text that the reader parses, walking it depth first into one
 * string. Element picks the text form by runtime type: rows expand in place, and templates get a
 * head and their rows as arguments, each of which goes through Element again. The Place handed
 * down says which characters would be taken as marks there. There is no escape for them, so such a
 * character ends the writing with an exception.
 */
#include "lex_writer.h"

#include "characters.h"
#include "fp_exception.h"
#include "templates.h"

namespace formulapad {
namespace {

// Where an element's text lands, which decides the characters the reader would take as marks there.
enum class Place { top, middle_argument, last_argument };

class Writer {
public:
    void Element(const CLexem& element, Place place);
    std::string Take() { return std::move(out_); }

private:
    void Character(char c, Place place);
    void Template(const CTemplate& element);
    void Head(const std::string& name) { out_ += "@" + name + "$"; }
    // The arguments in order, separated by "$", then the closing "#".
    void Arguments(const std::vector<const CRow*>& rows, bool as_lines);
    // Numbers come ahead of the rows, so "$" always fits as their end; the closing "#" is left to
    // Arguments.
    void Numeric(int value) { out_ += std::to_string(value) + "$"; }

    std::string out_;
};

void Writer::Character(char c, Place place) {
    unsigned char byte = (unsigned char)c;
    if (byte < 0x20 || byte > 0x7F) throw MakeException(5, 1036);
    // Only the innermost template matters, because the reader skips whatever stands in nested
    // ones. At the top a "#" reads back as a character, and in a last argument so does a "$".
    bool mark = c == '@' || (c == '#' && place != Place::top) || (c == '$' && place == Place::middle_argument);
    if (mark) throw MakeException(3, 1036);
    out_ += c;
}

void Writer::Element(const CLexem& element, Place place) {
    // An empty row thus writes nothing, and the reader gives back an empty argument.
    if (element.Kind() == kPlaceholderKind) return;
    if (auto* row = dynamic_cast<const CRow*>(&element)) {
        // A row adds no marks of its own, so its children stand in the same place as the row.
        for (const CLexem* child : row->Elements()) Element(*child, place);
        return;
    }
    if (auto* op = dynamic_cast<const CSpecOperatorLexem*>(&element)) {
        out_ += "@spec$" + op->Name() + "#";
        return;
    }
    if (auto* atom = dynamic_cast<const CSpecAtomLexem*>(&element)) {
        out_ += "@spec_atom$" + atom->Name() + "#";
        return;
    }
    if (auto* ch = dynamic_cast<const CSymbolLexemEx*>(&element)) {
        Character(ch->Char(), place);
        return;
    }
    // The cast is unchecked: an element class that is neither handled above nor a template needs a
    // case of its own before this.
    Template(static_cast<const CTemplate&>(element));
}

void Writer::Arguments(const std::vector<const CRow*>& rows, bool as_lines) {
    for (size_t i = 0; i < rows.size(); ++i) {
        bool last = i + 1 == rows.size();
        // In a system even the last line ends at a "$", so it is held to the rule for middle
        // arguments.
        Element(*rows[i], as_lines || !last ? Place::middle_argument : Place::last_argument);
        out_ += last ? "#" : "$";
    }
    if (rows.empty()) out_ += "#";
}

void Writer::Template(const CTemplate& element) {
    auto parts = element.Parts();
    std::vector<const CRow*> rows(parts.begin(), parts.end());
    if (auto* aggregate = dynamic_cast<const CAggregatTemplate*>(&element);
        aggregate && (aggregate->Code() == 0 || dynamic_cast<const CFormulaRoot*>(aggregate))) {
        // These aggregates have no head; their lines are parted by line breaks, so two lines a and
        // b give "a@#b".
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i > 0) out_ += "@#";
            Element(*rows[i], Place::top);
        }
        return;
    }
    switch (element.Code()) {
        case kFunc:
            Head("func");
            Numeric(static_cast<const CFuncTemplate&>(element).Number());
            break;
        case kBrRowRound:
            Head(static_cast<const CBracketTemplate&>(element).Persistent() ? "br_persist_rr" : "br_row_round");
            break;
        case kInterval: {
            auto& interval = static_cast<const CIntervalTemplate&>(element);
            Head("interval");
            Numeric(interval.LeftKind() == CBracketTemplate::kSquareKind ? 1 : 0);
            Numeric(interval.RightKind() == CBracketTemplate::kSquareKind ? 1 : 0);
            break;
        }
        case kBool:
            Head("bool");
            out_ += static_cast<const CBoolLexem&>(element).Value() ? "1#" : "0#";
            return;
        case kIndexNone:
            // No name of its own reads back as an index without indices; the generic head with two
            // empty indices does.
            Head("index");
            Element(*rows.front(), Place::middle_argument);
            // The base x comes out as "@index$x$$#", and the reader drops both empty indices for
            // this name.
            out_ += "$$#";
            return;
        default:
            Head(GetTemplateName(element.Code()));
    }
    bool lines = element.Code() == kSystem || element.Code() == kUnion;
    Arguments(rows, lines);
}

}  // namespace

std::string LexWriter::Write(const CLexem& element) {
    Writer writer;
    writer.Element(element, Place::top);
    return writer.Take();
}

}  // namespace formulapad
