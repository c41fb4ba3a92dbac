/*
 * Builds terms from the lexer's tokens by operator precedence, and carries out the sentences of
 * rule modules on the term store. expression() is a loop over steps rather than a recursion, so
 * nested input grows the frame, pending and argument stacks and not the call stack. An operand
 * comes from primary(), operators are shifted or reduced against it, and a bracket or argument
 * list opens a frame that is later closed into an operand again. The lexer holds one current
 * token: context and comma mode must be set before the next() they are to affect, and values
 * needed later are copied before it. Errors go through the lexer and usually leave NIL in the gap,
 * while abandon() gives up the whole term.
 */
#include "parser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "reader_memo.h"

namespace ovr::reader {
namespace {

// Associativity 2 of a mark declaration; kept for rule modules, neither reader nor printer uses it.
constexpr uint8_t kAssociativity2 = 4;

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

// The three stack members are references into whichever set lend_stacks() picks, so the rest of
// the parser need not know whether it is the store's or its own.
Parser::Parser(TermStore& ts, Lexer& lexer)
    : ts_(ts),
      lex_(lexer),
      stacks_(lend_stacks(reader_memo_of(ts).stacks, own_stacks_)),
      frames_(stacks_.frames),
      pending_(stacks_.pending),
      arguments_(stacks_.arguments) {}

// The stacks are given back empty: the store must hold no term through them.
Parser::~Parser() {
    // Clearing also drops what an abandoned term left behind, since abandon() does not unwind the
    // stacks.
    frames_.clear();
    pending_.clear();
    arguments_.clear();
    stacks_.lent = false;
}

// The set kept with the store serves one parser at a time. A second parser alive on the same store
// finds it lent and gets a set of its own, held by `own`.
Parser::Stacks& Parser::lend_stacks(Stacks& kept, std::unique_ptr<Stacks>& own) {
    Stacks* stacks = &kept;
    if (stacks->lent) stacks = (own = std::make_unique<Stacks>()).get();
    stacks->lent = true;
    return *stacks;
}

// The token that ended the term stays current and is not checked here. A syntax error alone does
// not empty the result: "a+" reports the end of input and still gives a term with NIL on the
// right. The handle is empty when the term is refused, or when the input holds no operand, as in
// "()".
Handle<node> Parser::read_term() {
    lex_.set_context(Context::kTerm);
    lex_.set_comma_separator(false);
    lex_.next();
    Operand t = expression();
    return refused() ? Handle<node>() : t.term;
}

// ---- terms

Parser::Operand Parser::expression() {
    // The bottom frame stands for the expression itself and is no bracket; close() is not called
    // for it.
    frames_.assign(1, Frame());
    pending_.clear();
    arguments_.clear();
    ancestors_ = 0;
    Operand current;
    for (Step step = Step::kOperand;;) {
        // Looked at before every step, so a step that abandons the term may return any Step:
        // nothing more is done with it.
        if (refused()) return {};
        switch (step) {
            case Step::kOperand: {
                Handle<mark> m;
                // After a reported error primary() answers kNothing with `current` empty, and
                // parsing goes on as if an operand had been read.
                Opened opened = primary(current, m);
                if (opened == Opened::kNothing)
                    step = Step::kOperator;
                else if (!open(opened, std::move(m)))
                    return {};
                else if (opened == Opened::kArguments)
                    step = Step::kArgument;
                else  // "()" holds nothing
                    step = lex_.token() == ')' ? Step::kClose : Step::kOperand;
                break;
            }
            case Step::kOperator:
                step = shift_or_reduce(current);
                break;
            case Step::kClose:
                // With only the bottom frame left the whole expression is complete, and the token
                // that ended it, even a stray ")", is left to the caller.
                if (frames_.size() == 1) return current;
                step = close(current);
                break;
            case Step::kArgument:
                step = next_argument();
                break;
            case Step::kArgumentsEnd:
                current = end_arguments();
                step = Step::kOperator;
                break;
        }
    }
}

// The node is built as the argument, before next() replaces the token it is made from. A leaf
// counts as depth 1.
Parser::Operand Parser::leaf(Handle<node> t) {
    lex_.next();
    return {std::move(t), 1};
}

// Small values become int nodes, others go through mpz. The sign is applied before the range test,
// so -2147483648 is an int node while 2147483648 is not.
Handle<node> Parser::integer_leaf(bool negative) {
    if (!lex_.integer_in_word())
        return ts_.mpz_to_node(negative ? mpz_class(-lex_.integer()) : lex_.integer());
    // At most 18 digits stay below 10^18, so negation cannot overflow an int64_t.
    int64_t value = negative ? -lex_.word_integer() : lex_.word_integer();
    if (value >= INT32_MIN && value <= INT32_MAX) return ts_.make_int(static_cast<int32_t>(value));
    return ts_.mpz_to_node(mpz_class(static_cast<long>(value)));
}

// Takes one operand and leaves the token after it current. For a bracket or an argument list it
// stops on the "(", which open() passes over, and for the latter `m` receives the mark.
Parser::Opened Parser::primary(Operand& out, Handle<mark>& m) {
    out = {};
    switch (lex_.token()) {
        case kName: {
            Handle<name> n = lex_.token_name();
            lex_.next();
            int k = index();
            // Elements count from 0 in the node and from 1 in the text: x and x[1] both give 0,
            // v[3] gives 2. The index is held only to the range of index(), not to the elements
            // the name has, as element() does for VAL.
            if (k != kBadIndex) out = {ts_.make_name_node(n, k == kNoIndex ? 0 : k - 1), 1};
            break;
        }
        case kVal: {
            if (lex_.next() != kName) {
                lex_.error("VAL must be followed by name, " + quoted(lex_.text()) + " - incorrect");
                break;
            }
            Handle<name> n = lex_.token_name();
            // index() and element() report their own errors, so a negative result just leaves the
            // operand empty.
            lex_.next();
            // The very node the name holds, shared, not a copy.
            if (int i = element(n, index()); i >= 0) out = {ts_.element_of(n, i), 1};
            break;
        }
        case kAtom:
            out = leaf(ts_.make_atom_node(lex_.token_atom()));
            break;
        case kNil:
            out = leaf(ts_.make_nil());
            break;
        case kInteger:
            out = leaf(integer_leaf(false));
            break;
        case kFloat:
            out = leaf(ts_.make_float(lex_.real()));
            break;
        case kString:
            out = leaf(ts_.make_string(lex_.text()));
            break;
        case '(':
            return Opened::kBracket;
        case kMark:
        case kArray:
            // The mark is copied out before next() moves the lexer off it.
            m = lex_.token() == kArray ? ts_.mk.ARRAYMRK : lex_.token_mark();
            if (lex_.next() == '(') return Opened::kArguments;
            lex_.error("missing '('");
            break;
        case kInfix:
            // A dash before a number negates it; any other operator lacks its left operand.
            if (lex_.text() == "-") {
                // This case is met only where an operand is due, so the dash in a-2 is taken as an
                // operator elsewhere. The sign belongs to the number itself: -2*3 is (-2)*3.
                int t = lex_.next();
                if (t == kInteger) {
                    out = leaf(integer_leaf(true));
                    break;
                }
                if (t == kFloat) {
                    out = leaf(ts_.make_float(-lex_.real()));
                    break;
                }
            }
            // Any operator but a dash is still current here and is taken next as an infix with NIL
            // on its left. After a dash the token following it is current, and that is the one
            // quoted.
            lex_.error("syntax error " + quoted(lex_.text()));
            break;
        case kEnd:
            lex_.error("unexpected EOF");
            break;
        case ',':
        case ')':
        case ';':
            // Left in place: it ends the expression around the missing operand.
            lex_.error("syntax error " + quoted(lex_.text()));
            break;
        default:
            lex_.error("syntax error " + quoted(lex_.text()));
            // Passed over, because a token kept here would be taken for a juxtaposed operand and
            // reported again and again.
            lex_.next();
    }
    return Opened::kNothing;
}

// Starts on the "(" and reads the token after it.
bool Parser::open(Opened what, Handle<mark> m) {
    // The bottom frame is no bracket.
    if (static_cast<int>(frames_.size()) > kMaxNesting) {
        abandon();
        return false;
    }
    // Only an argument list adds a level to the term; plain brackets leave no node, so ((a)) has
    // depth 1 and is bounded by the number of frames alone.
    if (what == Opened::kArguments && !descend()) return false;
    Frame& f = frames_.emplace_back();
    // The stacks are shared by all frames. These bases mark where this frame's entries begin, so
    // an inner bracket cannot reduce operators or collect arguments of an outer one.
    f.pending_base = pending_.size();
    f.arguments_base = arguments_.size();
    f.saved_separator = lex_.comma_separator();
    if (what == Opened::kArguments) f.arguments_of = std::move(m);
    // Inside brackets "," is an operator again.
    lex_.set_comma_separator(what == Opened::kArguments);
    // Read after the comma mode is set, since the first token inside may itself be a comma.
    lex_.next();
    return true;
}

// Operator precedence: an operator binds when its priority reaches the level; juxtaposed operands apply
// one to the next (APPLMRK, priority 255).
Parser::Step Parser::shift_or_reduce(Operand& current) {
    // Either shifts the operator at the current token and asks for its right operand, or reduces
    // the last pending one and looks at the same token again with the level that held before it.
    Frame& f = frames_.back();
    int t = lex_.token();
    bool ends = t == ',' || t == ')' || t == ';' || t == kEnd;
    // Any token that neither ends the expression nor is an infix starts another operand, so f x is
    // read as an application.
    const Handle<mark>& op = t == kInfix ? lex_.token_mark() : ts_.mk.APPLMRK;
    if (!ends && op->priority() >= f.level) {
        // Every pending operator becomes an ancestor of what follows.
        if (!descend()) return Step::kOperator;
        pending_.push_back({f.level, op, std::move(current)});
        // A left-associative operator takes as its right operand only what binds tighter, so that
        // a-b+c and a+b-c group to the left whichever marks share the priority.
        f.level = op->priority() + (op->left_assoc() ? 1 : 0);
        // `op` refers to the lexer's own mark, so it had to be copied and its priority read before
        // this call. For juxtaposition nothing is read: the current token already begins the
        // operand.
        if (t == kInfix) lex_.next();
        return Step::kOperand;
    }
    // Nothing of this frame is left to reduce. An operator whose priority is below the frame's
    // starting level ends up here too.
    if (pending_.size() == f.pending_base) return Step::kClose;
    // In a-b+c with both marks left-associative at 50, "-" raises the level to 51. "+" does not
    // reach it, so a-b is combined here, the old level returns, and "+" is then shifted with a-b
    // as its left operand. Without left association the level stays 50, "+" is shifted at once,
    // and the grouping is a-(b+c).
    Pending& p = pending_.back();
    // Undoes the descend() made when this operator was shifted.
    --ancestors_;
    current = combine(p.op, std::move(p.left), std::move(current));
    f.level = p.level;
    pending_.pop_back();
    return Step::kOperator;
}

// The expression of the innermost bracket or argument is complete.
Parser::Step Parser::close(Operand& current) {
    // A frame with a mark is an argument list, one without is a plain bracket.
    Frame& f = frames_.back();
    if (f.arguments_of) {
        if (!add_argument(f, std::move(current)) || lex_.token() != ',') return Step::kArgumentsEnd;
        lex_.next();
        f.after_comma = true;
        return Step::kArgument;
    }
    // Restored before the token after ")" is read, because a comma there belongs to the
    // surrounding text.
    lex_.set_comma_separator(f.saved_separator);
    frames_.pop_back();
    if (lex_.token() == ')')
        lex_.next();
    else
        lex_.error("missing ')'");
    return Step::kOperator;
}

// At the start of an argument: empty ones are taken here, others are read as expressions.
Parser::Step Parser::next_argument() {
    // f(,a) and f(a,) both have two arguments, one of them empty, whereas f() is an error: an
    // empty last argument counts only after a comma.
    Frame& f = frames_.back();
    switch (lex_.token()) {
        case ',':
            if (!add_argument(f, {})) return Step::kArgumentsEnd;
            lex_.next();
            f.after_comma = true;
            return Step::kArgument;
        case ')':
            if (f.after_comma) {
                // The result can be ignored: the list ends here either way, and a refusal has
                // already abandoned the term.
                add_argument(f, {});
            } else {
                f.failed = true;
                lex_.error("there must be one term at least");
            }
            return Step::kArgumentsEnd;
        case kEnd:
            // Not reported here, since end_arguments() does so when it finds no ")".
            return Step::kArgumentsEnd;
        default:
            f.level = kLowestLevel;
            return Step::kOperand;
    }
}

// Ends on ")", or on the end of input; reads the token after the list.
Parser::Operand Parser::end_arguments() {
    // Moved out because the frame is popped before its mark, bases and flags are used.
    Frame f = std::move(frames_.back());
    frames_.pop_back();
    --ancestors_;
    lex_.set_comma_separator(f.saved_separator);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(f.pending_base), pending_.end());
    // The span points into the shared stack, so nothing may be pushed on arguments_ until it has
    // been emptied into the node.
    auto first = arguments_.begin() + static_cast<std::ptrdiff_t>(f.arguments_base);
    std::span<Operand> arguments(first, arguments_.end());
    Operand result;
    bool too_deep = false;
    if (f.failed) {
        // Reported already.
    } else if (lex_.token() != ')') {
        lex_.error("unexpected EOF");
    } else {
        const Handle<mark>& m = f.arguments_of;
        result = {ts_.new_node(m, static_cast<int>(arguments.size())), 1};
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            // An empty argument is NIL.
            Handle<node>& term = arguments[i].term;
            result.term->arg(static_cast<int>(i)) = term ? std::move(term) : ts_.make_nil();
            // One more than the deepest argument, an empty one counting as 1: g(b) has depth 2, so
            // f(a, g(b)) has 3.
            result.depth = std::max(result.depth, std::max(arguments[i].depth, 1) + 1);
        }
        too_deep = result.depth > kMaxDepth;
        if (too_deep) {
            abandon();
            // An aryty of -1 means none was declared. A mismatch only warns, and the term is kept
            // with the arguments it was given.
            result = {};
        } else if (m != ts_.mk.ARRAYMRK && m->aryty() != -1 && m->aryty() != result.term->aryty()) {
            lex_.warning("mark " + quoted(ts_.text_of(m)->c_str()) + " defined with different aryty");
        }
    }
    arguments_.erase(first, arguments_.end());
    if (too_deep) return {};
    lex_.next();
    return result;
}

Parser::Operand Parser::combine(const Handle<mark>& op, Operand&& left, Operand&& right) {
    Operand result{ts_.new_node(op, 2), 1 + std::max({left.depth, right.depth, 1})};
    // The operands move into their slots; a missing one (after a report) is NIL.
    int i = 0;
    for (Operand* operand : {&left, &right}) {
        Handle<node>& slot = result.term->aryty() == 2 ? result.term->arg(i++) : result.term->args().at(0);
        slot = operand->term ? std::move(operand->term) : ts_.make_nil();
    }
    // descend() cannot see this case. In a+b+c+d with a left-associative "+", each sum is reduced
    // before the next "+" is shifted, so ancestors_ stays low while the finished left operand
    // grows by one level each time.
    if (result.depth > kMaxDepth) abandon();
    return result;
}

// Refuses deep nesting while it is being read, before any node is built. With kMaxDepth-2
// ancestors one more is accepted, since a leaf below kMaxDepth-1 ancestors makes exactly kMaxDepth
// levels. Each success must be matched by one --ancestors_, in shift_or_reduce() or
// end_arguments().
bool Parser::descend() {
    // The term will be at least one deeper than its ancestors.
    if (ancestors_ + 1 >= kMaxDepth) {
        abandon();
        return false;
    }
    ++ancestors_;
    return true;
}

// Reads an optional [k] after a name and moves past it. Gives kNoIndex without moving when there
// is no "[", kBadIndex after a reported bad value, else k from 1 to max_aryty.
int Parser::index() {
    if (lex_.token() != '[') return kNoIndex;
    int k = kBadIndex;
    int t = lex_.next();
    if (!small_integer(k) || k < 1 || k > ts_.max_aryty) {
        k = kBadIndex;
        lex_.error("invalid index of name: " + quoted(lex_.text()));
    }
    // In v[] the token read as the index is already the "]", so no further one is fetched before
    // the test below.
    if (t != ']') t = lex_.next();
    if (t == ']')
        lex_.next();
    else
        lex_.error("missing ']'");
    return k;
}

// Turns a result of index() into an element number from 0, or -1 after an error: no index gives 0,
// v[3] gives 2. A bad index was reported by index() and is not reported twice.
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

// Neither moves the lexer nor touches `value` on failure, so callers can preset a default. Only
// the upper bound needs a test, as a minus sign is a token of its own.
bool Parser::small_integer(int& value) const {
    if (lex_.token() != kInteger) return false;
    if (!lex_.integer_in_word()) {
        // Leading zeros may leave a small value in a long text.
        if (!lex_.integer().fits_sint_p()) return false;
        value = static_cast<int>(lex_.integer().get_si());
        return true;
    }
    if (lex_.word_integer() > INT32_MAX) return false;
    value = static_cast<int>(lex_.word_integer());
    return true;
}

void Parser::abandon() {
    abandon("term nested too deeply (more than " + std::to_string(kMaxNesting) + " brackets or " +
            std::to_string(kMaxDepth) + " levels)");
}

// Only the first reason is reported. The flag outlives the term until assignment() clears it, and
// the stacks keep their contents until the next expression() or the destructor.
void Parser::abandon(std::string_view why) {
    if (!abandoned_) lex_.error(why);
    abandoned_ = true;
}

// The limit counts the arguments of this list alone, not those that outer lists have on the same
// stack.
bool Parser::add_argument(Frame& f, Operand argument) {
    // Refused at once: the list is not gathered any further.
    if (arguments_.size() - f.arguments_base >= static_cast<std::size_t>(ts_.max_aryty)) {
        abandon("too many arguments in array or other mark");
        return false;
    }
    arguments_.push_back(std::move(argument));
    return true;
}

// ---- sentences

void Parser::read_sentences() {
    // All modes are set afresh, as the previous sentence may have changed them. Each sentence
    // method must return with its ";" (or the end of input) current, so that next() here begins a
    // new sentence.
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
        // Set again for every mark in the list, because reading its parameters needs another
        // context.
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
    // -1 stands for a value left out or UNDEF. For plus(2, 50, "+", 1) the result is aryty 2,
    // priority 50, infix "+" and the flags kInfix and kLeftAssoc.
    int aryty = -1, priority = -1, associativity = 0;
    Handle<StringCell> infix;
    auto define = [&] {
        // The infix flag follows from an aryty of 2, whether or not an infix text is given.
        uint8_t flags = aryty == 2 ? mark::kInfix : 0;
        if (associativity == 1) flags |= mark::kLeftAssoc;
        if (associativity == 2) flags |= kAssociativity2;
        return ts_.define_mark(m, aryty, priority, flags, infix);
    };
    // Also skips the rest of the sentence, so marks_sentence() has only to return.
    auto fail = [this] {
        syntax_error("syntax error: ");
        return false;
    };
    lex_.next();
    // A comma found in place of a value means the field is left out: (,50) skips the first and
    // sets priority 50. A ")" defines the mark at once with what has been read so far.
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
    // The comma after the priority is already taken, so another one here means that the infix text
    // is left out, as in (2,50,,1).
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
        // Switched before reading on, so that the tokens after the name are not taken as a
        // declaration.
        lex_.set_context(Context::kTerm);
        lex_.next();
        int k = index();
        // v[10] gives the name aryty 10; a name without an index keeps the aryty it has.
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
    // Relies on the separator mode set by read_sentences() to get "," as a token of its own.
    // Commas are passed over without being counted, but a word that is a name or a mark is an
    // error, since it does not come back as an atom.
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
    // In this context ":=" is read as kAssign.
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
    // Both settings come before next(), which already reads the first token of the term; a comma
    // inside the value is an operator.
    lex_.set_context(Context::kTerm);
    lex_.set_comma_separator(false);
    lex_.next();
    Operand t = expression();
    // Only a refused term leaves the name unchanged. One with reported syntax errors is still
    // stored, with NIL for what was missing. The flag is cleared so that later assignments can be
    // read.
    if (refused()) {
        abandoned_ = false;
        skip_sentence();
        return;
    }
    // The token that ended the term is not examined: the next sentence starts after it.
    ts_.set_element(n, i, t.term ? t.term : ts_.make_nil());
}

void Parser::syntax_error(const char* prefix) {
    // Reported before skipping, which would replace the text being quoted.
    lex_.error(prefix + quoted(lex_.text()));
    skip_sentence();
}

// Up to and including the next ";" (the current token counts).
void Parser::skip_sentence() {
    // Leaves the declaration contexts, so that skipped words are not taken as new marks or names.
    // The ";" stays current and is passed by the next() in read_sentences().
    lex_.set_context(Context::kTerm);
    while (lex_.token() != ';' && lex_.token() != kEnd) lex_.next();
}

}  // namespace ovr::reader
