/*
 * Turns short texts into tokens and compares the tokens, and the messages written on the way, with
 * expected strings. tokens() reads a text from memory and again through BytewiseSource, so a token
 * cut at a refill must come out the same. describe() flattens the lexer's current token to a word
 * and its text, so a whole text compares as one line. Messages gather in the fixture's err until
 * take_err() removes them, so a test takes them before it reads the next text.
 */
#include "lexer.h"

#include "fixture.h"

namespace ovr::testing {
namespace {

using namespace reader;

// Hands out its text a byte at a time, as a file does: no token is ever seen whole in memory.
class BytewiseSource final : public InputSource {
  public:
    explicit BytewiseSource(std::string text) : InputSource("string", false), text_(std::move(text)) {}
    std::filesystem::path folder() const override { return {}; }

  private:
    // The cast keeps bytes from 0x80 up positive where char is signed: \xB3 is handed out as 179,
    // not -77, and \xFF as 255, which would otherwise equal the -1 that marks the end.
    int refill() override { return next_ < text_.size() ? static_cast<unsigned char>(text_[next_++]) : -1; }
    std::string text_;
    std::size_t next_ = 0;
};

class LexerTest : public ReaderTest {
  protected:
    // The tokens of the text in one context, described as "kind text", joined by " | ". The text is read
    // whole from memory and again byte by byte: tokens and messages must agree.
    std::string tokens(const std::string& text, Context context = Context::kTerm,
                       bool comma_separator = false) {
        std::string in_memory = tokens_of(make_text_source(text, "string"), context, comma_separator);
        // Taken before the second reading starts, so that the messages of the two readings can be
        // compared.
        std::string messages = take_err();
        EXPECT_EQ(tokens_of(std::make_unique<BytewiseSource>(text), context, comma_separator), in_memory)
            << text;
        EXPECT_EQ(take_err(), messages) << text;
        // Both readings' messages are taken by now; one copy goes back so that the calling test
        // can take and check it.
        err << messages;
        return in_memory;
    }

    // The context and the comma rule are set once and hold for the whole text, unlike in a parser,
    // which may change the context between tokens.
    std::string tokens_of(std::unique_ptr<InputSource> source, Context context, bool comma_separator) {
        Lexer lex(ts, std::move(source));
        lex.set_context(context);
        lex.set_comma_separator(comma_separator);
        std::string out;
        for (int t = lex.next(); t != kEnd; t = lex.next()) out += (out.empty() ? "" : " | ") + describe(lex);
        return out;
    }

    static std::string describe(const Lexer& lex) {
        switch (lex.token()) {
            case kAtom:
                return "atom " + lex.text();
            case kInteger:
                // A value too large for a machine word is held as a multiprecision integer. Both
                // branches print the value, not the spelling, so 007 gives "int 7".
                return "int " +
                       (lex.integer_in_word() ? std::to_string(lex.word_integer()) : lex.integer().get_str());
            case kFloat:
                return "float " + lex.text();
            case kName:
                return "name " + lex.text();
            case kMark:
                return "mark " + lex.text();
            case kInfix:
                // Shows the name of the mark, not the sign that was read: with ":=" declared for
                // ASS, the sign gives "infix ASS".
                return "infix " + std::string(lex.token_mark()->text->c_str());
            case kString:
                return "string " + lex.text();
            case kAssign:
                return ":=";
            case kNil:
                return "NIL";
            case kVal:
                return "VAL";
            case kArray:
                return "ARRAY";
            default:
                // The remaining tokens are single characters whose token number is the character
                // code, such as '(' or ';'.
                return std::string(1, static_cast<char>(lex.token()));
        }
    }
};

TEST_F(LexerTest, AssignmentSignOnlyAfterTheNameThatBeginsASentence) {
    // Makes x a known name beforehand; an undeclared word would come out as an atom.
    ts.get_name("x");
    Lexer lex(ts, make_text_source("x:=1", "string"));
    // The context is set before each next(), since it decides how the token about to be read is
    // taken.
    lex.set_context(Context::kSentenceStart);
    EXPECT_EQ(lex.next(), kName);
    lex.set_context(Context::kAfterName);
    EXPECT_EQ(lex.next(), kAssign);
    lex.set_context(Context::kTerm);
    EXPECT_EQ(lex.next(), kInteger);

    // Under kTerm the sign is an ordinary atom, and once a mark declares it as infix text it
    // becomes that mark.
    EXPECT_EQ(tokens("x:=1"), "name x | atom := | int 1");
    source("MARKS ASS(2, 10, \":=\");");
    EXPECT_EQ(tokens("x:=1"), "name x | infix ASS | int 1");
}

TEST_F(LexerTest, TokensAndTheirMessages) {
    // The cases below rely on f being a mark and n a name. A mark word counts as a mark only with
    // '(' right after it: "f(a)" starts with a mark, "f (a)" with an atom.
    source("MARKS f(1); NAMES n;");
    struct Case {
        const char* text;
        const char* tokens;
        const char* message;
    } cases[] = {
        {"2e5 1. 1.5E-3 007", "float 2e5 | float 1. | float 1.5E-3 | int 7", ""},
        {"1.5+2 3e1x 40", "float 1.5 | atom + | int 2 | float 3e1 | atom x | int 40", ""},
        {"12345678901234567890", "int 12345678901234567890", ""},
        {"2e x", "atom x", "invalid float value 2e, ignored"},
        {"2e+", "", "invalid float value 2e+, ignored"},
        {"1e10000 2", "int 2", "float value out of range 1e10000, ignored"},
        {"a /* note */ b", "atom a | atom b", ""},
        {"/** x */", "atom /** | atom x | atom */", ""},
        {"a /* open", "atom a", "not closed comment"},
        {") a", "atom a", "unexpected ')', ignored"},
        {"(a) )", "( | atom a | )", "unexpected ')', ignored"},
        {"a\x01\x7f b", "atom a | atom b", "unacceptable symbol(s) : '\x01\x7f', ignored"},
        {"NIL VAL VALUE ARRAY n", "NIL | VAL | VAL | ARRAY | name n", ""},
        {"f(a) f (a) f", "mark f | ( | atom a | ) | atom f | ( | atom a | ) | atom f", ""},
        {"a,b;c", "atom a | atom , | atom b | ; | atom c", ""},
        {"(a;b)", "( | atom a | atom ; | atom b | )", ""},
        {"\"q\\\"b\\\\s\\n\\65\\x\"", "string q\"b\\s\nA\\x", ""},
        {"\"a\\0b\"", "string a\\0b", "invalid character code in string: '\\0'"},
        {"\"ab\ncd\"", "string ab | atom cd", "new line in string"},
        {"\"ab", "", "unexpected EOF before end of string"},
        // Every code page 1251 letter is a letter: і ї є ґ ё Ї Ґ, and ј ѕ.
        {"\xB3\xBF\xBA\xB4\xB8 \xAF\xA5 \xBC\xBE",
         "atom \xB3\xBF\xBA\xB4\xB8 | atom \xAF\xA5 | atom \xBC\xBE", ""},
        {"\"\xB3\xBF\xB8\"", "string \xB3\xBF\xB8", ""},
        {"a\xB0"
         "b",
         "atom a | atom b", "unacceptable symbol(s) : '\xC2\xB0', ignored"},  // shown in UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens(c.text), c.tokens) << c.text;
        std::string message = take_err();
        // An empty expectation demands complete silence; any other is looked for inside the
        // message, which also holds the marker line and the position.
        if (*c.message)
            EXPECT_NE(message.find(c.message), std::string::npos) << c.text << "\n" << message;
        else
            EXPECT_EQ(message, "") << c.text;
    }
}

TEST_F(LexerTest, CommaSeparatesOnlyInArgumentLists) {
    // The last argument turns the separator on, so the comma is a token of its own. Without it the
    // comma is an atom, or the infix mark declared for it.
    EXPECT_EQ(tokens("a,b", Context::kTerm, true), "atom a | , | atom b");
    source("MARKS comma(2, 5, \",\");");
    EXPECT_EQ(tokens("a,b"), "atom a | infix comma | atom b");
}

// Columns count from 1 and a tab advances to the next multiple of 8. In "ab\t)" the tab fills
// columns 3 to 8, so ')' stands at column 9 with eight dashes before the caret.
TEST_F(LexerTest, MessagesPointAtTheTokenWithTabStops) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"ab\t)", "--------^\nError(line 1, col 9) - unexpected ')', ignored\n"},
        {"ab  +  ) c", "-------^\nError(line 1, col 8) - unexpected ')', ignored\n"},
        {"ab )", "---^\nError(line 1, col 4) - unexpected ')', ignored\n"},
        {"\t\t)", "----------------^\nError(line 1, col 17) - unexpected ')', ignored\n"},
        {"a\n  )", "--^\nError(line 2, col 3) - unexpected ')', ignored\n"},
        {"a\r\n)", "^\nError(line 2, col 1) - unexpected ')', ignored\n"},
    };
    for (const Case& c : cases) {
        // The tokens are of no interest here; the call leaves its messages in err for the next
        // line.
        tokens(c.text);
        EXPECT_EQ(take_err(), c.where) << c.text;
    }
}

TEST_F(LexerTest, OverlongTokensAreRefusedWhole) {
    const std::string fits(Lexer::kMaxToken, 'w');
    EXPECT_EQ(tokens(fits), "atom " + fits);
    EXPECT_EQ(take_err(), "");
    // One character each of a word, a number and an operator, as the limit has to hold for all
    // three. The z shows that the token is skipped to its end and that reading resumes there.
    for (char c : {'w', '7', '+'}) {
        std::string text(Lexer::kMaxToken + 1, c);
        EXPECT_EQ(tokens(text + " z"), "atom z") << c;
        EXPECT_NE(take_err().find("token longer than 1023 characters, ignored"), std::string::npos) << c;
    }
    // A string is cut at the limit; what follows is read on as tokens.
    EXPECT_EQ(tokens("\"" + fits + "vv\""), "string " + fits + " | atom vv");
    EXPECT_NE(take_err().find("too long string"), std::string::npos);
}

}  // namespace
}  // namespace ovr::testing
