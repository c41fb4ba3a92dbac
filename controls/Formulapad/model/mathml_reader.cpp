/*
 * Turns MathML-like XML into lexeme text and hands that text to CLexTranslator to build the
 * formula. One recursive walk goes through the parsed document and appends to a single output
 * string, choosing the form by element name. A function name opens a template that stays open
 * until a later row supplies its argument, so the walk keeps a stack of open functions. Every part
 * of a template has to leave that stack as it found it, or the closing marks would land in the
 * wrong place.
 */
#include "mathml_reader.h"

#include <optional>
#include <vector>

#include "fp_exception.h"
#include "lex_reader.h"
#include "templates.h"
#include "xml_document.h"

namespace formulapad {
namespace {

using platform::xml::Node;

constexpr std::string_view kMiddleDot = "\xC2\xB7";

struct CharType {
    const char* type;
    const char* lexeme_text;
};

// Looked up by exact, case-sensitive type. The texts go to the output directly, not through
// ConvertText, which would reject their "@", "$" and "#".
constexpr CharType kCharTypes[] = {
    {"true", "@bool$1#"},
    {"false", "@bool$0#"},
    {"less", "<"},
    {"more", ">"},
    {"LessEqual", "@spec$<=#"},
    {"MoreEqual", "@spec$>=#"},
    {"Perpendicular", "@spec$perp#"},
    {"smartPerpendicular", "@spec$perp#"},
    {"smartLH", "@spec$blng#"},
    {"smartNotLH", "@spec$nblng#"},
    {"NotE", "@spec$nequ#"},
    {"smartGradus", "@spec$deg#"},
    {"smartAngle", "@spec$corn#"},
    {"smartVOO", "@spec$dbarrow#"},
    {"smartLO", "@spec$rlarrow#"},
    {"smartRO", "@spec$lrarrow#"},
    {"smartUnion", "@spec$unite#"},
    {"smartCross", "@spec$intsct#"},
    {"PlusMinus", "@spec$+-#"},
    {"saInf", "@spec_atom$inf#"},
    {"saEset", "@spec_atom$eset#"},
    {"saReal", "@spec_atom$real#"},
    {"saAlpha", "@spec_atom$alpha#"},
    {"saBetta", "@spec_atom$betta#"},
    {"saGamma", "@spec_atom$gamma#"},
    {"saPi", "@spec_atom$pi#"},
};

// Elements whose children are a template's arguments, in order: element name, template name, count.
struct ArgumentTemplate {
    const char* element;
    const char* name;
    size_t arguments;
};

constexpr ArgumentTemplate kArgumentTemplates[] = {
    {"mfrac", "hor_frac", 2}, {"mtsf", "simple_frac", 2}, {"mtmf", "mixed_frac", 3}, {"msup", "index_up", 2},
    {"msq", "progmem", 2},    {"msub", "index_dn", 2},    {"mroot", "sqrroot", 1},
};

// Function templates are numbered from 0.
constexpr int kFunctionCount = 8;

CFPException Untranslatable() { return MakeException(2, 1020); }

// Text becomes lexeme text as it stands, so the characters that mark templates there cannot be read.
std::string ConvertText(std::string text) {
    // Passing one of these through would open, split or close a template that the document does
    // not contain.
    if (text.find_first_of("@#$") != std::string::npos) throw Untranslatable();
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // Two-byte signs are tried before single bytes: "a<=b" becomes "a@spec$<=#b". Other bytes
        // are copied one at a time, which leaves longer UTF-8 sequences intact.
        std::string_view rest = std::string_view(text).substr(i);
        if (rest.starts_with("<=") || rest.starts_with(">=")) {
            out += rest[0] == '<' ? "@spec$<=#" : "@spec$>=#";
            i += 2;
        } else if (rest.starts_with(kMiddleDot)) {
            out += '*';
            i += kMiddleDot.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The walk of one document. Functions wait on a stack for the row that is their argument.
class Walk {
public:
    void Convert(const Node& node, int depth);
    std::string Take() { return std::move(out_); }

private:
    struct PendingFunction {
        // Set once a row has started to supply the argument, so that rows nested inside it do not
        // claim the same function again.
        bool claimed = false;
    };

    void Children(const Node& node, int depth);
    // Converts a template's part: a function inside it whose argument never came is closed, empty.
    void ConvertPart(const Node& node, int depth);
    void CloseFunctions(size_t keep);
    void Row(const Node& node, int depth);
    void Fence(const Node& node, int depth);
    void CharacterType(const Node& node);
    void Interval(const Node& node, int depth);
    void Template(const Node& node, const ArgumentTemplate& row, int depth);
    void Lines(const Node& table, const char* separator, int depth);

    std::vector<PendingFunction> functions_;
    std::string out_;
};

void Walk::Convert(const Node& node, int depth) {
    // Bounds the recursion, so deeply nested input ends in an exception and not in an exhausted
    // stack.
    if (depth > MathMLReader::kMaxDepth) throw MakeException(2, 1019);
    std::vector<Node> children = node.children();
    if (children.empty() && node.kind() != platform::xml::NodeKind::element) out_ += ConvertText(node.text());
    // A node that is not an element gets an empty name, which matches no branch and ends in
    // Children.
    std::string name = node.kind() == platform::xml::NodeKind::element ? node.name() : "";
    for (const auto& row : kArgumentTemplates) {
        if (name == row.element) {
            Template(node, row, depth);
            return;
        }
    }
    if (name == "msubsup") {
        // Base, lower and upper index; lexeme text lists the upper index before the lower one.
        if (children.size() < 3) throw MakeException(0, 1020);
        // With base x, lower index 1 and upper index 2 the output is "@index_updn$x$2$1#".
        out_ += "@index_updn$";
        ConvertPart(children[0], depth + 1);
        out_ += "$";
        ConvertPart(children[2], depth + 1);
        out_ += "$";
        ConvertPart(children[1], depth + 1);
        out_ += "#";
    } else if (name == "mi") {
        std::string text = node.text();
        // A one-character name is never compared with the function names, so it stays an ordinary
        // letter.
        for (int number = 0; text.size() > 1 && number < kFunctionCount; ++number) {
            if (text != CFuncTemplate(number).Name()) continue;
            // The template is left without its "#": Row writes it after the argument, or
            // CloseFunctions does when no row comes.
            out_ += "@func$" + std::to_string(number) + "$";
            functions_.push_back({});
            return;
        }
        Children(node, depth);
    } else if (name == "mrow") {
        Row(node, depth);
    } else if (name == "mfenced") {
        Fence(node, depth);
    } else if (name == "char" || (name == "mo" && children.size() == 1 && children[0].name() == "char")) {
        CharacterType(name == "char" ? node : children[0]);
    } else if (name == "interval") {
        Interval(node, depth);
    } else {
        // An element with no rule of its own adds nothing itself; only its children are converted.
        Children(node, depth);
    }
}

// The children in order; a function among them whose argument never came is closed here, empty.
void Walk::Children(const Node& node, int depth) {
    // The stack size on entry marks which functions belong to outer levels; those must stay open,
    // as their argument may still follow.
    size_t pending = functions_.size();
    for (const Node& child : node.children()) Convert(child, depth + 1);
    CloseFunctions(pending);
}

// Without the closing here, the "$" or "#" that the caller writes next would be read as part of
// the open function.
void Walk::ConvertPart(const Node& node, int depth) {
    size_t pending = functions_.size();
    Convert(node, depth);
    CloseFunctions(pending);
}

void Walk::CloseFunctions(size_t keep) {
    while (functions_.size() > keep) {
        out_ += "#";
        functions_.pop_back();
    }
}

void Walk::Template(const Node& node, const ArgumentTemplate& row, int depth) {
    std::vector<Node> children = node.children();
    // Too few children is an error; children beyond the count are not read.
    if (children.size() < row.arguments) throw MakeException(0, 1020);
    out_ += std::string("@") + row.name + "$";
    for (size_t i = 0; i < row.arguments; ++i) {
        if (i > 0) out_ += "$";
        ConvertPart(children[i], depth + 1);
    }
    out_ += "#";
}

void Walk::Row(const Node& node, int depth) {
    std::vector<Node> children = node.children();
    // Only the innermost function can be claimed, and only by the first row that meets it. For
    // function 2, a following row that holds x in parentheses gives "@func$2$" and then "x#".
    bool claims = !functions_.empty() && !functions_.back().claimed;
    if (claims) {
        functions_.back().claimed = true;
        if (children.empty()) {
            CloseFunctions(functions_.size() - 1);  // an empty argument
            return;
        }
    }
    if (claims && children.size() == 1 && children[0].name() == "mfenced") {
        // The function's own parentheses: only its argument is read.
        Children(children[0], depth + 1);
    } else if (children.size() >= 2 && children[0].name() == "mo" && children[1].name() == "mtable") {
        // Lines a and b become "@system$a$b#", or the same with "@union$" when the sign is "[". A
        // table alone in its row has no template around it and gives "a@#b".
        out_ += children[0].text() == "[" ? "@union$" : "@system$";
        Lines(children[1], "$", depth + 1);
        out_ += "#";
    } else if (children.size() == 1 && children[0].name() == "mtable") {
        Lines(children[0], "@#", depth + 1);
    } else {
        Children(node, depth);
    }
    if (claims) {
        // The top of the stack is again the function claimed above, because whatever was opened
        // inside the argument has been closed by now.
        out_ += "#";
        functions_.pop_back();
    }
}

void Walk::Lines(const Node& table, const char* separator, int depth) {
    bool first = true;
    for (const Node& line : table.children()) {
        if (!first) out_ += separator;
        first = false;
        // Each line is converted as a part, so a function left open in one line cannot run into
        // the next.
        ConvertPart(line, depth + 1);
    }
}

void Walk::Fence(const Node& node, int depth) {
    std::string open = node.attribute("open").value_or("");
    // A missing or empty attribute counts as a round bracket.
    char c = open.empty() ? '(' : open[0];
    std::string parent = node.parent().name();
    const char* name = nullptr;
    // Tested before the parent, so an absolute value directly under an index keeps its template,
    // while other brackets there are dropped and only their content is written.
    if (c == '|') {
        name = "br_row_abs";
    } else if (parent == "msup" || parent == "msub" || parent == "msubsup") {
        Children(node, depth);  // the parenthesised base of an index
        return;
    } else {
        name = c == '[' ? "br_row_square" : c == '{' ? "br_row_figur" : "br_persist_rr";
    }
    out_ += std::string("@") + name + "$";
    Children(node, depth);
    out_ += "#";
}

void Walk::CharacterType(const Node& node) {
    std::string type = node.attribute("type").value_or("");
    for (const auto& row : kCharTypes) {
        if (type == row.type) {
            out_ += row.lexeme_text;
            return;
        }
    }
    // A missing type ends here too, since the empty string is not in the table.
    throw Untranslatable();
}

void Walk::Interval(const Node& node, int depth) {
    // Either direction of a bracket gives the same code, so "[" and "]" are both 1; an empty value
    // gives 0, like a round bracket.
    auto kind = [](const std::string& bracket) {
        char c = bracket.empty() ? '\0' : bracket[0];
        return c == '[' || c == ']' ? "1" : c == '{' || c == '}' ? "3" : c == '|' ? "4" : "0";
    };
    std::optional<std::string> open = node.attribute("open");
    std::optional<std::string> close = node.attribute("close");
    std::vector<Node> children = node.children();
    // Both attributes must be present, though they may be empty. An interval from 1 to 5 with "["
    // and ")" becomes "@interval$1$0$1$5#".
    if (!open || !close || children.size() != 2) throw Untranslatable();
    out_ += std::string("@interval$") + kind(*open) + "$" + kind(*close) + "$";
    ConvertPart(children[0], depth + 1);
    out_ += "$";
    ConvertPart(children[1], depth + 1);
    out_ += "#";
}

}  // namespace

std::string MathMLReader::ToLexemText(std::string_view text) {
    // The size is checked before parsing, so oversized text is never handed to the XML parser.
    if (text.size() > kMaxText) throw MakeException(2, 1019);
    std::string error;
    std::optional<platform::xml::Document> document = platform::xml::Document::load_text(text, {}, &error);
    if (!document) throw MakeException(2, 1019);
    try {
        Walk walk;
        walk.Convert(document->as_node().first_child(), 0);
        return walk.Take();
    } catch (const CFPException&) {
        throw;
    } catch (const std::exception&) {
        throw MakeException(0, 1020);
    }
}

std::unique_ptr<CFormulaRoot> MathMLReader::ReadFormula(std::string_view text) {
    return CLexTranslator().ReadFormula(ToLexemText(text));
}

}  // namespace formulapad
