/*
 * Turns the characters of a source, and of the files it includes, into tokens. next() first tries
 * scan_in_window(), which handles a token lying whole in the source's buffered window, then falls
 * back to scan(), which reads through next_char(). Either may answer kReadOn, meaning no token
 * yet. Words and operators pass through resolve(), which reads them by context_, and the token's
 * value stays in members such as text_, mark_, name_ and atom_. An INCLUDE stacks a new source
 * that next_char() reads to its end before it returns to the one below. report() counts messages
 * and stop() ends all reading.
 */
#include "lexer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "codepage.h"
#include "reader_memo.h"

namespace ovr::reader {
namespace {

enum class CharClass : uint8_t { kEnd, kBlank, kPunctuation, kOperator, kDigit, kLetter, kUnacceptable };

constexpr std::array<CharClass, 256> kClasses = [] {
    std::array<CharClass, 256> classes{};
    // Bytes that no line below names, such as 0x01 or 0xB0, stay unacceptable.
    classes.fill(CharClass::kUnacceptable);
    classes[0] = CharClass::kEnd;
    for (unsigned char c : std::string_view("\t\n\r ")) classes[c] = CharClass::kBlank;
    for (unsigned char c : std::string_view("\"(),;[]")) classes[c] = CharClass::kPunctuation;
    for (unsigned char c : std::string_view("!#$%&'*+-./:<=>?\\^`{|}~@")) classes[c] = CharClass::kOperator;
    for (int c = '0'; c <= '9'; ++c) classes[c] = CharClass::kDigit;
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] = classes[c + 'a' - 'A'] = CharClass::kLetter;
    classes['_'] = CharClass::kLetter;
    // Every letter of code page 1251, the Ukrainian ones among 0xB0 to 0xBF included.
    for (int c = 0x80; c <= 0xAF; ++c) classes[c] = CharClass::kLetter;
    for (int c : {0xB2, 0xB3, 0xB4, 0xB8, 0xBA, 0xBC, 0xBD, 0xBE, 0xBF}) classes[c] = CharClass::kLetter;
    for (int c = 0xC0; c <= 0xFF; ++c) classes[c] = CharClass::kLetter;
    return classes;
}();

// Reading a long text looks at the request's time limit now and then.
constexpr unsigned kCharsBetweenLooks = 1u << 16;

// The cast matters where char is signed: a Cyrillic byte would otherwise be a negative index.
CharClass class_of(int c) { return kClasses[static_cast<unsigned char>(c)]; }
bool is_digit(int c) { return class_of(c) == CharClass::kDigit; }

// The decimal exponent of a float text, saturated well beyond any accepted one.
long exponent_of(std::string_view number) {
    std::size_t e = number.find_first_of("eE");
    if (e == std::string_view::npos) return 0;
    // number() lets a text through only when a digit follows the "e" or its sign, so this index
    // exists.
    bool negative = number[e + 1] == '-';
    long value = 0;
    // Once the value passes kMaxExponent no more digits are added. It can't overflow however long
    // the text is, and number() still sees it as out of range. The sign is skipped as a non-digit.
    for (char c : number.substr(e + 1))
        if (is_digit(c) && value <= Lexer::kMaxExponent) value = value * 10 + (c - '0');
    return negative ? -value : value;
}

}  // namespace

// Made on first use and kept by the store, so lexers that follow one another on the same store
// share the remembered lookups.
ReaderMemo& reader_memo_of(TermStore& ts) {
    if (!ts.reader_memo) ts.reader_memo = std::make_shared<ReaderMemo>();
    return *static_cast<ReaderMemo*>(ts.reader_memo.get());
}

// Delegates with a reference before the pointer is moved into owned_. The source object itself
// does not move, so outer_ and current_ stay valid.
Lexer::Lexer(TermStore& ts, std::unique_ptr<InputSource> source) : Lexer(ts, *source) {
    owned_ = std::move(source);
}

Lexer::Lexer(TermStore& ts, InputSource& source)
    : ts_(ts), found_texts_(reader_memo_of(ts).found_texts), outer_(source), current_(&source) {}

// Returns the next byte, or 0 once the whole input has ended, and sets char_line_ and char_column_
// to where that byte stands. The end of an included source is not seen by callers: the loop goes
// on in the including one, so a token may even continue across it.
int Lexer::next_char() {
    if (pushed_) [[unlikely]] {
        Pushed p = *pushed_;
        pushed_.reset();
        char_line_ = p.line;
        char_column_ = p.column;
        return p.c;
    }
    count_chars(1);
    while (!ended_) {
        InputSource& s = *current_;
        char_line_ = s.line;
        char_column_ = s.column;
        int c = s.get();
        // Past '\r' every byte takes one column.
        if (c > '\r') [[likely]] {
            ++s.column;
            return c;
        }
        // A NUL byte ends its source like the end of the file.
        if (c > 0) {
            if (c == '\n') {
                ++s.line;
                s.column = 1;
            } else if (c == '\t') {
                // Moves to the next tab stop, eight columns apart: from column 1 or 8 to 9, from
                // column 9 to 17.
                s.column = ((s.column - 1) / 8 + 1) * 8 + 1;
            } else if (c != '\r') {
                ++s.column;
            }
            return c;
        }
        if (included_.empty()) {
            // Later calls return 0 without touching the source again.
            ended_ = true;
        } else {
            included_.pop_back();
            // The pop destroyed the source current_ pointed to, so it must be set anew before the
            // loop reads on.
            current_ = included_.empty() ? &outer_ : included_.back().get();
        }
    }
    return 0;
}

int Lexer::peek_char() {
    // A NUL in the window is left to next_char(), which treats it as the end of the source and may
    // go on in the including one.
    if (std::string_view w = window(); !w.empty() && w[0] != 0) return static_cast<unsigned char>(w[0]);
    int c = next_char();
    push_back(c);
    return c;
}

// Empty while a character is pushed back, because that character comes before the window; callers
// then go through next_char().
std::string_view Lexer::window() const { return pushed_ || ended_ ? std::string_view() : current_->window(); }

// Takes n bytes of the window at one column each, so they must hold no tab, line end or NUL. Both
// callers stop at such bytes.
void Lexer::skip(std::size_t n) {
    InputSource& s = *current_;
    s.skip(n);
    s.column += static_cast<int>(n);
    count_chars(n);
}

void Lexer::count_chars(std::size_t n) {
    chars_read_ += static_cast<unsigned>(n);
    // Asks for the time once in 65536 characters. When time is out, stop() sets ended_ and the
    // next read returns 0, which unwinds the scanning loops as the end of input does.
    if (chars_read_ >= kCharsBetweenLooks) [[unlikely]] {
        chars_read_ = 0;
        if (ts_.timed_out()) stop("time is out");
    }
}

int Lexer::next_significant_char() {
    int c;
    do c = next_char();
    while (class_of(c) == CharClass::kBlank);
    return c;
}

void Lexer::add(int c) {
    // Keeps one character more than allowed: that extra one tells too_long() that the limit was
    // passed, and memory stays bounded however long the run is.
    if (text_.size() <= kMaxToken) text_ += static_cast<char>(c);
}

bool Lexer::too_long() {
    if (text_.size() <= kMaxToken) return false;
    report(1, "token longer than " + std::to_string(kMaxToken) + " characters, ignored: '" +
                  text_.substr(0, 40) + "...'");
    return true;
}

// Comments, includes and rejected input give kReadOn and are passed over here, so the caller gets
// real tokens or kEnd.
int Lexer::next() {
    int t = scan_in_window();
    while (t == kReadOn) t = scan();
    return token_ = t;
}

int Lexer::scan() {
    int c = next_significant_char();
    token_line_ = char_line_;
    token_column_ = char_column_;
    text_.clear();
    CharClass kind = class_of(c);
    if (kind == CharClass::kEnd) return kEnd;
    if (kind == CharClass::kPunctuation) return punctuation(c);
    if (kind == CharClass::kDigit) return number(c);

    // A maximal run of one class: word characters, operator characters or unacceptable ones.
    auto belongs = [kind](int d) {
        CharClass k = class_of(d);
        return kind == CharClass::kLetter ? k == CharClass::kLetter || k == CharClass::kDigit : k == kind;
    };
    for (; belongs(c); c = next_char()) add(c);
    // The run ends one character late; that character belongs to the next token and goes back.
    push_back(c);
    if (kind == CharClass::kUnacceptable) {
        report(1, "unacceptable symbol(s) : '" + text_.substr(0, 40) + "', ignored");
        return kReadOn;
    }
    if (too_long()) return kReadOn;
    if (text_ == "/*") return skip_comment() ? kReadOn : kEnd;
    return resolve(kind == CharClass::kLetter);
}

// The fast path for a token whose end is visible in the window. Until skip() nothing is consumed,
// so a kReadOn before it lets scan() start again at the same character. Only spaces are passed
// over here; tabs and line ends move line and column in other ways and are left to next_char().
int Lexer::scan_in_window() {
    std::string_view w = window();
    std::size_t start = 0;
    while (start < w.size() && w[start] == ' ') ++start;
    if (start == w.size()) return kReadOn;
    unsigned char c = static_cast<unsigned char>(w[start]);
    CharClass kind = class_of(c);
    std::size_t end = start + 1;
    switch (kind) {
        case CharClass::kPunctuation:
            break;
        case CharClass::kLetter:
            while (end < w.size() &&
                   (class_of(w[end]) == CharClass::kLetter || class_of(w[end]) == CharClass::kDigit))
                ++end;
            break;
        case CharClass::kOperator:
            while (end < w.size() && class_of(w[end]) == CharClass::kOperator) ++end;
            break;
        case CharClass::kDigit:
            while (end < w.size() && is_digit(w[end])) ++end;
            break;
        default:
            return kReadOn;
    }
    // The token must end inside the window, or at the end of the input, as a plain integer, short enough
    // and no comment.
    bool at_end = end == w.size();
    // A token that touches the end of the window may continue in bytes not yet loaded. In an
    // included source it may continue in the including one, so the end of the window counts as the
    // token's end only in the outermost source.
    if ((at_end && !(current_->window_is_rest() && included_.empty())) || end - start > kMaxToken)
        return kReadOn;
    // "12.5" and "1e3" begin like integers but belong to number().
    if (kind == CharClass::kDigit && !at_end && (w[end] == '.' || w[end] == 'e' || w[end] == 'E'))
        return kReadOn;
    if (kind == CharClass::kOperator && w.substr(start, end - start) == "/*") return kReadOn;
    // The position is taken before skip() moves the column; `start` adds the blanks in front of
    // the token.
    token_line_ = current_->line;
    token_column_ = current_->column + static_cast<int>(start);
    skip(end);
    if (kind == CharClass::kPunctuation) return punctuation(c);
    text_.assign(w.substr(start, end - start));
    if (kind == CharClass::kDigit) return integer_token();
    return resolve(kind == CharClass::kLetter);
}

int Lexer::integer_token() {
    // Numbers of up to 18 digits are taken into a word; longer ones go through GMP.
    constexpr std::size_t kWordDigits = 18;
    // Eighteen nines are below 2^63, about 9.22e18, so the sum can't overflow. The flag tells
    // which of word_integer_ and integer_ holds the value.
    integer_in_word_ = text_.size() <= kWordDigits;
    if (integer_in_word_) {
        uint64_t whole = 0;
        for (char d : text_) whole = whole * 10 + static_cast<unsigned>(d - '0');
        word_integer_ = static_cast<int64_t>(whole);
    } else {
        integer_.set_str(text_, 10);
    }
    return kInteger;
}

int Lexer::punctuation(int c) {
    text_.assign(1, static_cast<char>(c));
    switch (c) {
        case '(':
            ++depth_;
            return c;
        case ')':
            // A stray ")" sets the depth back to 0, so that a later ";" is still taken as one
            // outside brackets.
            if (--depth_ < 0) {
                report(1, "unexpected ')', ignored");
                depth_ = 0;
                return kReadOn;
            }
            return c;
        case ',':
            // A comma that does not separate is looked up like any operator text, and so is a ";"
            // inside round brackets.
            return comma_separator_ ? c : resolve(false);
        case ';':
            return depth_ == 0 ? c : resolve(false);
        case '"':
            return string();
        default:  // [ and ]
            return c;
    }
}

int Lexer::number(int c) {
    auto digits = [&] {
        for (; is_digit(c); c = next_char()) add(c);
    };
    digits();
    bool real = false;
    // A point after the digits makes a float even when no digit follows, as in "12.".
    if (c == '.') {
        real = true;
        add(c);
        c = next_char();
        digits();
    }
    if (c == 'e' || c == 'E') {
        real = true;
        add(c);
        c = next_char();
        if (c == '+' || c == '-') {
            add(c);
            c = next_char();
        }
        // For "1e+x" the text "1e+" is dropped with an error and "x" goes back to start the next
        // token.
        if (!is_digit(c)) {
            push_back(c);
            report(1, "invalid float value " + text_ + ", ignored");
            return kReadOn;
        }
        digits();
    }
    push_back(c);
    if (too_long()) return kReadOn;
    if (!real) return integer_token();
    // Checked before the text reaches GMP, so an exponent beyond the limit is refused without
    // being converted.
    long exponent = exponent_of(text_);
    if (exponent > kMaxExponent || exponent < -kMaxExponent) {
        report(1, "float value out of range " + text_ + ", ignored");
        return kReadOn;
    }
    if (real_)
        real_->set_prec(ts_.float_precision);
    else
        real_.emplace(0, ts_.float_precision);
    real_->set_str(text_, 10);
    return kFloat;
}

// Reads on from behind the opening quote, which the caller has consumed. The clear removes that
// quote from text_, where punctuation() put it.
int Lexer::string() {
    text_.clear();
    for (;;) {
        // Plain characters in the window are taken at once, up to the longest string.
        auto plain = [](char b) { return static_cast<unsigned char>(b) > '\r' && b != '"' && b != '\\'; };
        std::string_view w = window();
        // The inner min keeps the subtraction from wrapping: an invalid code kept as written adds
        // four characters at once and can carry text_ past kMaxToken.
        std::size_t room = std::min(w.size(), kMaxToken - std::min(text_.size(), kMaxToken)), n = 0;
        while (n < room && plain(w[n])) ++n;
        text_.append(w.substr(0, n));
        // Tested before the length limit, so a string of exactly kMaxToken characters still closes
        // normally.
        if (n < w.size() && w[n] == '"') {
            skip(n + 1);
            return kString;
        }
        skip(n);
        int c = next_char();
        if (c == 0) {
            report(1, "unexpected EOF before end of string");
            return kEnd;
        }
        if (c == '"') return kString;
        // The string ends with its line and is handed on as read so far, so one missing quote does
        // not swallow the sentences below.
        if (c == '\n') {
            report(1, "new line in string");
            return kString;
        }
        if (text_.size() >= kMaxToken) {
            report(1, "too long string");
            push_back(c);
            return kString;
        }
        if (c != '\\') {
            text_ += static_cast<char>(c);
            continue;
        }
        int e = next_char();
        // The place found here is the index into the list of values below: for "n" both have place
        // 4, the line feed. At the end of input e is 0, which is not in the list; it goes back and
        // ends the string on the next pass.
        std::size_t known = std::string_view("\"abfnrtv\\").find(static_cast<char>(e));
        if (known != std::string_view::npos) {
            text_ += "\"\a\b\f\n\r\t\v\\"[known];
        } else if (is_digit(e)) {
            std::string code(1, static_cast<char>(e));
            while (code.size() < 3 && is_digit(c = next_char())) code += static_cast<char>(c);
            if (code.size() < 3) push_back(c);  // the character after the digits
            int value = std::stoi(code);
            if (value >= 1 && value <= 255) {
                text_ += static_cast<char>(value);
            } else {
                // Neither a NUL, which would cut the text, nor a code beyond one byte: kept as written.
                report(0, "invalid character code in string: '\\" + code + "'");
                text_ += '\\' + code;
            }
        } else {
            // The backslash stays, and the character after it is read as any other.
            text_ += '\\';
            push_back(e);
        }
    }
}

bool Lexer::skip_comment() {
    for (int previous = 0, c; (c = next_char()) != 0; previous = c)
        if (previous == '*' && c == '/') return true;
    report(1, "not closed comment");
    return false;
}

// Reserved words hold only in their context: MARK is special at the start of a sentence, ":="
// after a name, UNDEF among mark parameters. Elsewhere the same text falls through to the lookup
// for terms.
int Lexer::resolve(bool word) {
    switch (context_) {
        case Context::kSentenceStart:
            if (!word) break;
            if (text_ == "MARK" || text_ == "MARKS") return kMarksWord;
            if (text_ == "NAME" || text_ == "NAMES") return kNamesWord;
            if (text_ == "ATOM" || text_ == "ATOMS") return kAtomsWord;
            if (text_ == "INCLUDE") {
                include();
                return kReadOn;
            }
            break;
        case Context::kAfterName:
            if (text_ == ":=") return kAssign;
            break;
        case Context::kMarkDeclaration:
            // A mark declared again is the same mark, reused with a warning; for a statement mark
            // the warning is left out.
            mark_ = ts_.find_mark(text_);
            if (!mark_)
                mark_ = ts_.get_mark(text_);
            else if (!ts_.is_statement_mark(mark_))
                report(0, "redefinition of mark '" + text_ + "'");
            return kNewMark;
        case Context::kMarkParameters:
            if (text_ == "UNDEF" || text_ == "UNDEFINED") return kUndef;
            break;
        case Context::kNameDeclaration:
            name_ = ts_.find_name(text_);
            if (name_)
                report(0, "redefinition of name '" + text_ + "'");
            else
                name_ = ts_.get_name(text_);
            return kNewName;
        case Context::kTerm:
            break;
    }
    return resolve_in_term(word);
}

int Lexer::resolve_in_term(bool word) {
    // Compared as views, which look at the length first.
    std::string_view text = text_;
    if (word && text == "NIL") return kNil;
    if (word && text == "ARRAY") return kArray;
    if (word && (text == "VAL" || text == "VALUE")) return kVal;
    // The order decides between several uses of one text: name first, then a mark followed by "(",
    // then infix, then atom. A text with no use yet becomes a new atom.
    Found found = look_up();
    if (found.as_name != nullptr) {
        name_ = Handle<name>(found.as_name);
        return kName;
    }
    // A mark's name applies the mark only when "(" follows at once: "f (x)" is f juxtaposed with (x),
    // as the printer writes an atom f applied to a bracketed term.
    if (found.as_mark != nullptr && peek_char() == '(') {
        mark_ = Handle<mark>(found.as_mark);
        return kMark;
    }
    if (found.as_infix != nullptr) {
        mark_ = Handle<mark>(found.as_infix);
        return kInfix;
    }
    atom_ = found.as_atom != nullptr ? Handle<atom>(found.as_atom) : ts_.get_atom(text_);
    return kAtom;
}

Lexer::Found Lexer::look_up() {
    // The key needs at least one character, and a slot has room for kMaxLength; other texts go
    // straight to the store.
    if (text_.empty() || text_.size() > FoundText::kMaxLength) return look_up_in_store();
    // The length and the first, middle and last characters tell apart the few texts met in requests.
    std::size_t size = text_.size();
    auto at = [this](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
    // For "abc" the four bytes are length 3, "a", "b" and "c", giving 0x63626103. Different texts
    // can share a key or a slot, so a hit is still compared character by character, and a newcomer
    // overwrites the slot.
    uint32_t key = static_cast<uint32_t>(size) ^ at(0) << 8 ^ at(size / 2) << 16 ^ at(size - 1) << 24;
    FoundText& slot = found_texts_.slots[(key * 0x9E3779B1u) >> (32 - FoundTexts::kSlotBits)];
    auto same_text = [&] {
        for (std::size_t i = 0; i < size; ++i)
            if (slot.text[i] != text_[i]) return false;
        return true;
    };
    // An entry counts only while the store's symbols_changed is the value it was made under; after
    // a change the slot is filled again.
    if (slot.symbols_changed == ts_.symbols_changed && slot.length == size && same_text()) {
        // A module may have taken the infix use from its mark without a definition.
        const mark* infix = slot.found.as_infix;
        if (infix == nullptr || (infix->is_infix() && infix->infix.get() == slot.infix_text))
            return slot.found;
    }
    Found found = look_up_in_store();
    slot.symbols_changed = ts_.symbols_changed;
    slot.length = static_cast<uint8_t>(text_.size());
    std::memcpy(slot.text, text_.data(), text_.size());
    slot.found = found;
    // Remembered so that a later hit can tell whether the mark still has this infix text.
    slot.infix_text = found.as_infix != nullptr ? found.as_infix->infix.get() : nullptr;
    return found;
}

Lexer::Found Lexer::look_up_in_store() {
    return {ts_.find_name(text_).get(), ts_.find_mark(text_).get(), ts_.find_mark_by_infix(text_).get(),
            ts_.find_atom(text_).get()};
}

void Lexer::include() {
    int c = next_significant_char();
    int close = c == '"' ? '"' : c == '<' ? '>' : 0;
    // With neither a quote nor "<" the rest of the line is dropped without a message.
    if (close == 0) {
        while (c != '\n' && c != 0) c = next_char();
        return;
    }
    std::string file;
    for (c = next_char(); c != close; c = next_char()) {
        if (c == '\n' || c == 0) {
            report(1, "syntax error : '" + file + "'");
            return;
        }
        if (file.size() <= kMaxToken) file += static_cast<char>(c);
    }
    if (file.size() > kMaxToken) {
        report(1, "INCLUDE file name longer than " + std::to_string(kMaxToken) + " characters");
        return;
    }
    // The limit also ends a file that includes itself.
    if (included_.size() + 1 > kMaxIncludeDepth) {
        report(1, "INCLUDE nested too deeply: '" + file + "'");
        return;
    }
    // Built at the first INCLUDE from the folder of the outermost source and then kept, so nested
    // files are held to the same folders; just the relative lookup below starts from the current
    // source.
    if (!include_path_) include_path_.emplace(outer_.folder(), ts_.include_folders);
    std::filesystem::path path = include_path_->locate(file, close == '>', current_->folder());
    // Must come before the file is opened, as locate() also returns paths that lead out through
    // ".." or an absolute name.
    if (!include_path_->contains(path)) {
        report(1, "INCLUDE outside the include path: '" + file + "'");
        return;
    }
    if (std::unique_ptr<InputSource> source = open_file_source(path, ts_.err_stream()))
        current_ = included_.emplace_back(std::move(source)).get();
}

void Lexer::report(int level, std::string_view message) {
    if (stopped_) return;
    // The error that passes the limit is not shown itself; it stops the reading. Surplus warnings
    // only go unshown, after a single notice at kMaxWarnings + 1.
    if (level > 0 && ++errors_ > kMaxErrors) {
        stop("too many errors");
        return;
    }
    if (level == 0 && ++warnings_ > kMaxWarnings) {
        if (warnings_ == kMaxWarnings + 1)
            ts_.err_stream() << "Warning - too many warnings, the rest not shown\n" << std::flush;
        return;
    }
    const InputSource& source = *current_;
    // One write for the whole message.
    std::string text;
    // For a source without file style the marker points at the token's column: column 5 gives
    // "----^" on a line of its own.
    if (!source.file_style && token_column_ <= kMaxMarkerColumn) text.append(token_column_ - 1, '-') += "^\n";
    text += level > 0 ? "Error(" : "Warning(";
    if (source.file_style) text += source.name + " ";
    text += "line " + std::to_string(token_line_) + ", col " + std::to_string(token_column_) + ") - ";
    text += cp1251_to_utf8(message);
    ts_.err_stream() << text << '\n' << std::flush;
}

void Lexer::stop(std::string_view reason) {
    stopped_ = ended_ = true;
    // next_char() hands out a pushed character before it looks at ended_, so one left here would
    // still be read after the stop.
    pushed_.reset();
    ts_.err_stream() << "Error - " << reason << ", reading stopped\n" << std::flush;
}

}  // namespace ovr::reader
