// Cuts rule-module source and engine text into tokens, resolving every word against the term store:
// a word is a keyword, a name, a mark, the infix text of a mark, or else an atom (created when new).
#pragma once

#include <gmpxx.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "include_path.h"
#include "source.h"
#include "term_store.h"

namespace ovr::reader {

// Token kinds besides the punctuation characters ( ) , ; [ ], which stand for themselves.
enum Token : int {
    kEnd = 0,
    kNil = 256,
    kAtom,     // token_atom()
    kInteger,  // word_integer() or integer()
    kFloat,    // real()
    kName,     // token_name()
    kVal,      // VAL or VALUE
    kMark,     // a mark's name directly followed by "(": token_mark()
    kInfix,    // the infix text of a mark: token_mark()
    kArray,    // ARRAY
    kString,   // text()
    kMarksWord = 267,
    kNamesWord = 268,
    kAssign = 270,   // ":=" after the name that begins a sentence
    kNewMark = 272,  // the mark being declared: token_mark()
    kUndef = 274,    // UNDEF or UNDEFINED among mark parameters
    kNewName = 276,  // the name being declared: token_name()
    kAtomsWord = 277,
};

// What texts found in the store lately, kept with the store (reader_memo.h).
struct FoundTexts;

// What the parser expects next; it decides how words and operator runs are taken.
enum class Context { kTerm, kSentenceStart, kAfterName, kMarkDeclaration, kMarkParameters, kNameDeclaration };

class Lexer {
  public:
    // Longest word, operator run, number, string or INCLUDE file name.
    static constexpr std::size_t kMaxToken = 1023;
    static constexpr std::size_t kMaxIncludeDepth = 32;
    // Larger decimal exponents are refused: such floats could not even be printed.
    static constexpr long kMaxExponent = 9999;
    // Hostile text cannot flood the messages: the error after the last one shown stops reading, warnings
    // beyond their number are dropped, and no marker line is drawn under a token further right.
    static constexpr int kMaxErrors = 10;
    static constexpr int kMaxWarnings = 10;
    static constexpr int kMaxMarkerColumn = 120;

    // What a token text names as a name, as a mark, as an infix text and as an atom.
    struct Found {
        name* as_name = nullptr;
        mark* as_mark = nullptr;
        mark* as_infix = nullptr;
        atom* as_atom = nullptr;
    };

    Lexer(TermStore& ts, std::unique_ptr<InputSource> source);
    // Reads a source the caller keeps.
    Lexer(TermStore& ts, InputSource& source);

    // Reads the next token and returns its kind; it stays current until the next call.
    int next();
    int token() const { return token_; }
    const std::string& text() const { return text_; }
    const Handle<mark>& token_mark() const { return mark_; }
    const Handle<name>& token_name() const { return name_; }
    const Handle<atom>& token_atom() const { return atom_; }
    // An integer token of at most 18 digits is read into a word, any other into integer().
    bool integer_in_word() const { return integer_in_word_; }
    int64_t word_integer() const { return word_integer_; }
    const mpz_class& integer() const { return integer_; }
    const mpf_class& real() const { return *real_; }

    void set_context(Context c) { context_ = c; }
    // In an argument list "," separates; elsewhere it is an operator like any other.
    void set_comma_separator(bool separator) { comma_separator_ = separator; }
    bool comma_separator() const { return comma_separator_; }
    void reset_depth() { depth_ = 0; }

    // Messages about the current token, to the store's error stream.
    void error(std::string_view message) { report(1, message); }
    void warning(std::string_view message) { report(0, message); }
    int errors() const { return errors_; }
    // Reading was stopped (too many errors, or the request ran out of time): the input is refused, and
    // from here on every token is the end of input.
    bool stopped() const { return stopped_; }

  private:
    struct Pushed {
        int c, line, column;
    };
    static constexpr int kReadOn = -1;  // the piece read was skipped: read the next token

    int next_char();
    int peek_char();
    void push_back(int c) { pushed_ = Pushed{c, char_line_, char_column_}; }
    int next_significant_char();
    // The window of the source read now, or an empty one while a byte is pushed back or input has ended.
    std::string_view window() const;
    // Takes the bytes of the window as read; they hold no line end, tab or NUL.
    void skip(std::size_t n);
    // Counts characters read; now and then a long text looks at the request's time limit.
    void count_chars(std::size_t n);
    // Appends to the token text, which stops growing one character past the limit.
    void add(int c);
    bool too_long();

    // The next token when it lies whole in the window after spaces, taken at once; else kReadOn with
    // nothing read.
    int scan_in_window();
    // The next token read byte by byte, or kReadOn when what was read is skipped.
    int scan();
    int punctuation(int c);
    int number(int c);
    // The integer token of the text.
    int integer_token();
    int string();
    bool skip_comment();
    int resolve(bool word);
    int resolve_in_term(bool word);
    // What the token text names, remembered in the store while its symbols stay the same.
    Found look_up();
    Found look_up_in_store();
    void include();
    void report(int level, std::string_view message);
    void stop(std::string_view reason);

    TermStore& ts_;
    FoundTexts& found_texts_;
    std::unique_ptr<InputSource> owned_;
    InputSource& outer_;
    std::vector<std::unique_ptr<InputSource>> included_;  // the innermost INCLUDE last
    InputSource* current_;                                // the one read now
    std::optional<IncludePath> include_path_;             // made at the first INCLUDE
    std::optional<Pushed> pushed_;
    bool ended_ = false;
    bool stopped_ = false;
    int errors_ = 0, warnings_ = 0;
    unsigned chars_read_ = 0;  // counts up to the next look at the time limit
    int char_line_ = 1, char_column_ = 1;
    int token_line_ = 1, token_column_ = 1;

    Context context_ = Context::kTerm;
    bool comma_separator_ = false;
    int depth_ = 0;

    int token_ = kEnd;
    std::string text_;
    Handle<mark> mark_;
    Handle<name> name_;
    Handle<atom> atom_;
    bool integer_in_word_ = false;
    int64_t word_integer_ = 0;
    mpz_class integer_;
    std::optional<mpf_class> real_;  // made at the first float: most texts read have none
};

}  // namespace ovr::reader
