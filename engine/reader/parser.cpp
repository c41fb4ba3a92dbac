#include "parser.h"

#include <algorithm>
#include <vector>

namespace ovr::reader {
namespace {

// Below every priority, so that a whole expression is read.
constexpr int kLowestLevel = -2;
// Associativity 2 of a mark declaration; kept for rule modules, neither reader nor printer uses it.
constexpr uint8_t kAssociativity2 = 4;

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

Handle<node> Parser::read_term() {
    lex_.set_context(Context::kTerm);
    lex_.set_comma_separator(false);
    lex_.next();
    Operand t = expression(primary());
    return abandoned_ ? Handle<node>() : t.term;
}

// ---- terms

Parser::Operand Parser::leaf(Handle<node> t) {
    lex_.next();
    return {std::move(t), 1};
}

Parser::Operand Parser::primary() {
    switch (lex_.token()) {
        case kName: {
            Handle<name> n = lex_.token_name();
            lex_.next();
            int k = index();
            if (k == kBadIndex) return {};
            return {ts_.make_name_node(n, k == kNoIndex ? 0 : k - 1), 1};
        }
        case kVal: {
            if (lex_.next() != kName) {
                lex_.error("VAL must be followed by name, " + quoted(lex_.text()) + " - incorrect");
                return {};
            }
            Handle<name> n = lex_.token_name();
            lex_.next();
            int i = element(n, index());
            // The very node the name holds, shared, not a copy.
            return i < 0 ? Operand() : Operand{ts_.element_of(n, i), 1};
        }
        case kAtom:
            return leaf(ts_.make_atom_node(lex_.token_atom()));
        case kNil:
            return leaf(ts_.make_nil());
        case kInteger:
            return leaf(ts_.mpz_to_node(lex_.integer()));
        case kFloat:
            return leaf(ts_.make_float(lex_.real()));
        case kString:
            return leaf(ts_.make_string(lex_.text()));
        case '(':
            return bracketed();
        case kMark:
        case kArray:
            return application();
        case kInfix:
            // A dash before a number negates it; any other operator lacks its left operand.
            if (lex_.text() == "-") {
                int t = lex_.next();
                if (t == kInteger) return leaf(ts_.mpz_to_node(-lex_.integer()));
                if (t == kFloat) return leaf(ts_.make_float(-lex_.real()));
            }
            lex_.error("syntax error " + quoted(lex_.text()));
            return {};
        case kEnd:
            lex_.error("unexpected EOF");
            return {};
        case ',':
        case ')':
        case ';':
            // Left in place: it ends the expression around the missing operand.
            lex_.error("syntax error " + quoted(lex_.text()));
            return {};
        default:
            lex_.error("syntax error " + quoted(lex_.text()));
            lex_.next();
            return {};
    }
}

Parser::Operand Parser::bracketed() {
    if (!enter()) return {};
    bool separator = lex_.comma_separator();
    lex_.set_comma_separator(false);
    Operand inner;
    if (lex_.next() != ')') inner = expression(primary());
    --nesting_;
    lex_.set_comma_separator(separator);
    if (abandoned_) return {};
    if (lex_.token() == ')')
        lex_.next();
    else
        lex_.error("missing ')'");
    return inner;
}

Parser::Operand Parser::application() {
    Handle<mark> m = lex_.token() == kArray ? ts_.mk.ARRAYMRK : lex_.token_mark();
    if (lex_.next() != '(') {
        lex_.error("missing '('");
        return {};
    }
    if (!enter()) return {};
    bool separator = lex_.comma_separator();
    lex_.set_comma_separator(true);
    lex_.next();
    Operand t = arguments(m);
    --nesting_;
    lex_.set_comma_separator(separator);
    if (abandoned_) return {};
    if (t.term && m != ts_.mk.ARRAYMRK && m->aryty() != -1 && m->aryty() != t.term->aryty())
        lex_.warning("mark " + quoted(ts_.text_of(m)->c_str()) + " defined with different aryty");
    lex_.next();
    return t;
}

// Starts after "(" and ends on ")", or on the end of input.
Parser::Operand Parser::arguments(const Handle<mark>& m) {
    std::vector<Operand> args;
    for (bool after_comma = false;;) {
        int t = lex_.token();
        if (t == ',') {  // an empty argument
            args.emplace_back();
            lex_.next();
            after_comma = true;
            continue;
        }
        if (t == ')') {
            if (!after_comma) {
                lex_.error("there must be one term at least");
                return {};
            }
            args.emplace_back();
            break;
        }
        if (t == kEnd) break;
        args.push_back(expression(primary()));
        if (abandoned_) return {};
        if (lex_.token() != ',') break;
        lex_.next();
        after_comma = true;
    }
    if (lex_.token() != ')') {
        lex_.error("unexpected EOF");
        return {};
    }
    if (args.size() > static_cast<std::size_t>(ts_.max_aryty)) {
        lex_.error("too many arguments in array or other mark");
        return {};
    }
    Operand result{ts_.make_node_with_mark(m, static_cast<int>(args.size())), 1};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].term) result.term->arg(static_cast<int>(i)) = args[i].term;
        result.depth = std::max(result.depth, std::max(args[i].depth, 1) + 1);
    }
    if (result.depth > kMaxDepth) abandon();
    return result;
}

// Operator precedence with an explicit stack, so that long chains do not recurse. An operator binds when
// its priority reaches the level; juxtaposed operands apply one to the next (APPLMRK, priority 255).
Parser::Operand Parser::expression(Operand current) {
    struct Pending {
        int level;
        Handle<mark> op;
        Operand left;
    };
    std::vector<Pending> pending;
    int level = kLowestLevel;
    for (;;) {
        if (abandoned_) return {};
        int t = lex_.token();
        bool ends = t == ',' || t == ')' || t == ';' || t == kEnd;
        Handle<mark> op = t == kInfix ? lex_.token_mark() : ts_.mk.APPLMRK;
        if (!ends && op->priority() >= level) {
            // Every pending operator becomes an ancestor of what follows.
            if (pending.size() >= static_cast<std::size_t>(kMaxDepth)) {
                abandon();
                return {};
            }
            pending.push_back({level, op, std::move(current)});
            // A left-associative operator takes as its right operand only what binds tighter, so that
            // a-b+c and a+b-c group to the left whichever marks share the priority.
            level = op->priority() + (op->left_assoc() ? 1 : 0);
            if (t == kInfix) lex_.next();
            current = primary();
            continue;
        }
        if (pending.empty()) return current;
        Pending p = std::move(pending.back());
        pending.pop_back();
        current = combine(p.op, p.left, current);
        level = p.level;
    }
}

Parser::Operand Parser::combine(const Handle<mark>& op, const Operand& left, const Operand& right) {
    Operand result{ts_.make_node(op, {left.term, right.term}), 1 + std::max({left.depth, right.depth, 1})};
    if (result.depth > kMaxDepth) abandon();
    return result;
}

int Parser::index() {
    if (lex_.token() != '[') return kNoIndex;
    int k = kBadIndex;
    int t = lex_.next();
    if (!small_integer(k) || k < 1 || k > ts_.max_aryty) {
        k = kBadIndex;
        lex_.error("invalid index of name: " + quoted(lex_.text()));
    }
    if (t != ']') t = lex_.next();
    if (t == ']')
        lex_.next();
    else
        lex_.error("missing ']'");
    return k;
}

int Parser::element(const Handle<name>& n, int k) {
    if (k == kBadIndex) return -1;
    if (k == kNoIndex) return 0;
    // Beyond the name's elements: refused rather than falling back to its value, element 0.
    if (k > n->aryty()) {
        lex_.error("invalid index of name: '" + std::to_string(k) + "'");
        return -1;
    }
    return k - 1;
}

bool Parser::small_integer(int& value) const {
    if (lex_.token() != kInteger || !lex_.integer().fits_sint_p()) return false;
    value = static_cast<int>(lex_.integer().get_si());
    return true;
}

bool Parser::enter() {
    if (nesting_ >= kMaxNesting) {
        abandon();
        return false;
    }
    ++nesting_;
    return true;
}

void Parser::abandon() {
    if (!abandoned_)
        lex_.error("term nested too deeply (more than " + std::to_string(kMaxNesting) + " brackets or " +
                   std::to_string(kMaxDepth) + " levels)");
    abandoned_ = true;
}

// ---- sentences

void Parser::read_sentences() {
    for (;;) {
        lex_.set_context(Context::kSentenceStart);
        lex_.set_comma_separator(true);
        lex_.reset_depth();
        switch (lex_.next()) {
            case kEnd:
                return;
            case kMarksWord:
                marks_sentence();
                break;
            case kNamesWord:
                names_sentence();
                break;
            case kAtomsWord:
                atoms_sentence();
                break;
            case kName:
                assignment();
                break;
            default:
                lex_.error("invalid begin of sentence: " + quoted(lex_.text()));
                skip_sentence();
        }
    }
}

// MARKS plus(2, 50, "+", 1), f(1), g;
void Parser::marks_sentence() {
    for (;;) {
        lex_.set_context(Context::kMarkDeclaration);
        if (lex_.next() != kNewMark) {
            lex_.error("there must be new mark instead of " + quoted(lex_.text()));
            skip_sentence();
            return;
        }
        Handle<mark> m = lex_.token_mark();
        lex_.set_context(Context::kMarkParameters);
        if (lex_.next() == '(') {
            if (!mark_parameters(m)) return;
            lex_.next();
        }
        if (lex_.token() == ';') return;
        if (lex_.token() != ',') {
            syntax_error("syntax error: ");
            return;
        }
    }
}

// (aryty, priority, infix text, associativity), each may be left out or UNDEF; starts on "(", ends on ")".
bool Parser::mark_parameters(const Handle<mark>& m) {
    int aryty = -1, priority = -1, associativity = 0;
    Handle<StringCell> infix;
    auto define = [&] {
        uint8_t flags = aryty == 2 ? mark::kInfix : 0;
        if (associativity == 1) flags |= mark::kLeftAssoc;
        if (associativity == 2) flags |= kAssociativity2;
        return ts_.define_mark(m, aryty, priority, flags, infix);
    };
    auto fail = [this] {
        syntax_error("syntax error: ");
        return false;
    };
    lex_.next();
    for (int* field : {&aryty, &priority}) {
        if (lex_.token() == ')') return define();
        if (lex_.token() == ',') {
            lex_.next();
            continue;
        }
        if (lex_.token() != kUndef && !small_integer(*field)) return fail();
        if (lex_.next() == ',') lex_.next();
    }
    bool fourth = false;
    if (lex_.token() == ',') {
        fourth = true;
        lex_.next();
    } else if (lex_.token() == kString || lex_.token() == kUndef) {
        if (lex_.token() == kString) infix = TermStore::make_text(lex_.text());
        if (lex_.next() == ',') {
            fourth = true;
            lex_.next();
        }
    }
    if (fourth && lex_.token() != ')') {
        if (!small_integer(associativity)) return fail();
        lex_.next();
    }
    if (lex_.token() == kUndef) lex_.next();
    if (lex_.token() != ')') return fail();
    return define();
}

// NAMES x, v[10];
void Parser::names_sentence() {
    for (;;) {
        lex_.set_context(Context::kNameDeclaration);
        if (lex_.next() != kNewName) {
            syntax_error("syntax error: ");
            return;
        }
        Handle<name> n = lex_.token_name();
        lex_.set_context(Context::kTerm);
        lex_.next();
        int k = index();
        if (k > 0) n->set_aryty(k);
        switch (lex_.token()) {
            case ',':
                continue;
            case ';':
                return;
            case kEnd:
                lex_.error("unexpected EOF");
                return;
            default:
                syntax_error("syntax error: ");
                return;
        }
    }
}

// ATOMS a, b; every new word is an atom already, so declaring is reading.
void Parser::atoms_sentence() {
    lex_.set_context(Context::kTerm);
    for (;;) {
        int t = lex_.next();
        if (t == ';') return;
        if (t != kAtom && t != ',') {
            syntax_error("syntax error ");
            return;
        }
    }
}

// x := a+b*c;  v[3] := f(x);
void Parser::assignment() {
    Handle<name> n = lex_.token_name();
    lex_.set_context(Context::kAfterName);
    lex_.next();
    int i = element(n, index());
    if (i < 0) {
        skip_sentence();
        return;
    }
    if (lex_.token() != kAssign) {
        syntax_error("syntax error ");
        return;
    }
    lex_.set_context(Context::kTerm);
    lex_.set_comma_separator(false);
    lex_.next();
    Operand t = expression(primary());
    if (abandoned_) {
        abandoned_ = false;
        skip_sentence();
        return;
    }
    // The token that ended the term is not examined: the next sentence starts after it.
    ts_.set_element(n, i, t.term ? t.term : ts_.make_nil());
}

void Parser::syntax_error(const char* prefix) {
    lex_.error(prefix + quoted(lex_.text()));
    skip_sentence();
}

// Up to and including the next ";" (the current token counts).
void Parser::skip_sentence() {
    lex_.set_context(Context::kTerm);
    while (lex_.token() != ';' && lex_.token() != kEnd) lex_.next();
}

}  // namespace ovr::reader
