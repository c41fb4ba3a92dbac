/*
 * Reads lexeme text into formulas and checks the elements that result, the text written back and
 * the errors raised. Most tests go through the Formula fixture, whose constructor does the
 * reading, so a refused text throws before any element can be looked at. The writing side is
 * tested on elements built by hand, because a character that would be taken as a mark cannot be
 * brought in by reading. The message language is shared by all tests, so the one that changes it
 * sets it back to English.
 */
#include <gtest/gtest.h>

#include "characters.h"
#include "formula_fixture.h"
#include "fp_exception.h"
#include "messages.h"

namespace formulapad {
namespace {

// The kinds of the first line's elements: "n" number, "p" periodic number, "b" bracket character,
// "s" sign, "c" other character, "t<code>" template, "|" a further line.
std::string Shape(Formula& formula) {
    std::string shape;
    // Each part of the root is one line. The separator is added only once something has been
    // written, so "a@#b" gives "c|c" and an empty first line leaves no trace.
    for (CRow* line : formula.root->Parts()) {
        if (!shape.empty()) shape += "|";
        for (CLexem* element : line->Elements()) {
            // The placeholder is left out, which is why an empty formula has an empty shape.
            if (element->Kind() == kPlaceholderKind) continue;
            if (!shape.empty() && shape.back() != '|') shape += " ";
            // The order of the tests matters: a periodic number is recognised by its class first,
            // so it gives "p" whatever subkind it carries.
            if (dynamic_cast<CPeriodNumLexem*>(element)) {
                shape += "p";
            } else if (element->Subkind() == kNumberSub) {
                shape += "n";
            } else if (element->Subkind() == kBracketSub) {
                shape += "b";
            } else if (element->Kind() == kSpecialKind) {
                // "o" stands for an element of the special kind, such as the operator read from
                // "@spec$<=#".
                shape += "o";
            } else if (element->Kind() == kCharacterKind && element->Subkind() == kSignSub) {
                shape += "s";
            } else if (element->Kind() == kCharacterKind) {
                shape += "c";
            } else {
                // For templates the subkind is the code itself: a horizontal fraction gives "t7",
                // a simple fraction "t18".
                shape += "t" + std::to_string(element->Subkind());
            }
        }
    }
    return shape;
}

TEST(LexemText, ReadingAndWritingBack) {
    struct Case {
        const char* text;
        const char* shape;
        // Differs from the text where reading settles on one form: "@mixed_frac$$3$4#" has no
        // whole part and is written as "@simple_frac$3$4#", "@bool$7#" becomes "@bool$1#", and the
        // brackets round plain digits in "@mixed_frac$(2)$(3)$4#" are dropped.
        const char* written;
    } cases[] = {
        {"", "", ""},
        {"@hor_frac$1$x#", "t7", "@hor_frac$1$x#"},
        {"0,1(6)", "p", "0,1(6)"},
        {"12,(3)", "p", "12,(3)"},
        {"12,()", "p", "12,()"},
        {"12(3)", "n b n b", "12(3)"},
        {"1,2,3", "n c n", "1,2,3"},
        {"12,", "n c", "12,"},
        {"a@#b", "c|c", "a@#b"},
        {"#a$", "c c c", "#a$"},
        {"@bool$7#", "t28", "@bool$1#"},
        {"@mixed_frac$$3$4#", "t18", "@simple_frac$3$4#"},
        {"@simple_frac$$#", "t18", "@simple_frac$$#"},  // just inserted: the snapshot reads back
        {"@mixed_frac$$$#", "t18", "@simple_frac$$#"},
        {"@simple_frac$$3#", "t18", "@simple_frac$$3#"},
        {"@mixed_frac$(2)$(3)$4#", "t17", "@mixed_frac$2$3$4#"},
        {"@hor_frac$a$b$c#", "t7", "@hor_frac$a$b$c#"},
        {"@hor _frac$1$2#", "t7", "@hor_frac$1$2#"},
        {"@interval$0$1$-@spec_atom$inf#$3#", "t27", "@interval$0$1$-@spec_atom$inf#$3#"},
        {"@index_updn$x$2$1#", "t12", "@index_updn$x$2$1#"},
        {"@index$x$$1#", "t11", "@index_dn$x$1#"},
        {"@index$y$$#", "t9", "@index$y$$#"},
        {"@progmem$a$n+1#", "t13", "@progmem$a$n+1#"},
        {"@system$x=1$y=2#", "t15", "@system$x=1$y=2#"},
        {"@union$a$b$c#", "t16", "@union$a$b$c#"},
        {"@func$7$x#", "t2", "@func$7$x#"},
        {"@func$q$x#", "t2", "@func$0$x#"},
        {"@spec$<=#@spec$blng#", "o o", "@spec$<=#@spec$blng#"},
        {"@spec_atom$nothing#", "c", "@spec_atom$Unknown#"},
        {"@br_persist_rr$a#@br_row_abs$b#@br_row_figur$1#@br_row_square$c#", "t19 t21 t22 t23",
         "@br_persist_rr$a#@br_row_abs$b#@br_row_figur$1#@br_row_square$c#"},
        {"@sqrroot$2#@sqrtcan$3#", "t24 t25", "@sqrroot$2#@sqrtcan$3#"},
    };
    for (const auto& c : cases) {
        Formula formula(c.text);
        // Shape and text are compared separately because equal text can hide a different reading:
        // "12,(3)" is one periodic number, while "12(3)" without the comma is a number, a bracket,
        // a number and a bracket.
        EXPECT_EQ(Shape(formula), c.shape) << c.text;
        EXPECT_EQ(formula.Text(), c.written) << c.text;
    }
}

TEST(LexemText, TheLastArgumentKeepsItsDollars) {
    Formula formula("@hor_frac$a$b$c#");
    // The cast is unchecked and relies on the text making a fraction the first element. Only the
    // first "$" separates here: the numerator is "a" and all of "b$c" goes to the denominator.
    auto* fraction = static_cast<CFracTemplate*>(formula.At(0));
    EXPECT_EQ(fraction->Numerator().GetLexemText(), "a");
    EXPECT_EQ(fraction->Denominator().Elements().size(), 4u);  // placeholder, b, $, c
}

TEST(LexemText, SpecialOperatorsAreIdentifiedBySign) {
    // Each "@spec" text makes exactly one element, so At(0), At(1) and At(2) follow the order of
    // the text.
    Formula formula("@spec$<=#@spec$>=#@spec$intsct#");
    EXPECT_EQ(static_cast<CSpecOperatorLexem*>(formula.At(0))->Glyph(), 0xA3);
    EXPECT_EQ(static_cast<CSpecOperatorLexem*>(formula.At(1))->Glyph(), 0xB3);
    EXPECT_EQ(static_cast<CSpecOperatorLexem*>(formula.At(2))->Glyph(), 0xC7);
}

struct ErrorCase {
    const char* text;
    // The code is what the exception carries; the id picks the message its text must equal, so
    // several faults can share a code and still be told apart.
    int code;
    int id;
};

// clang-format off
const ErrorCase kErrors[] = {
    {"@nosuch$a#", 3, 1011},
    {"@aggregat$a#", 3, 1011},
    {"@UNKNOWN_TEMPLATE_NAME_OR_INVALID_TEMPLATE$a$#", 3, 1011},
    {"@hor 1frac$1$2#", 3, 1011},
    {"@hor_frac", 3, 1013},
    {"@hor_frac$a", 3, 1013},
    {"@hor_frac$a#", 3, 1014},
    {"@hor_frac$a$b", 3, 1016},
    {"@system$a$b", 3, 1016},
    {"@simple_frac$1+2$3#", 3, 1017},
    {"@simple_frac$1$2+3#", 3, 1017},
    {"@simple_frac$x$3#", 3, 1018},
    {"a\x01", 5, 1036},
    {"\xc3\xa4", 5, 1036},
    {"@hor_frac$\x80$1#", 5, 1036},
    {"@hor\x80" "frac$1$2#", 3, 1011},
    {"@spec$!=#", 3, 1011},
    {"@spec$nosuch#", 3, 1011},
    {"@spec$alpha#", 3, 1011},
};
// clang-format on

TEST(LexemText, ErrorsHaveTheirCodesAndTextsInEachLanguage) {
    for (Language language : {Language::english, Language::russian, Language::ukrainian}) {
        // The reader is not told the language; it must follow this setting. The expected text is
        // looked up with the language given outright, so a message that ignored the setting would
        // fail.
        SetMessageLanguage(language);
        for (const auto& c : kErrors) {
            try {
                // Reading happens in the constructor, so the next line is reached only when a text
                // that must be refused was accepted.
                Formula formula(c.text);
                ADD_FAILURE() << "accepted " << c.text;
            } catch (const CFPException& error) {
                EXPECT_EQ(error.Code(), c.code) << c.text;
                EXPECT_EQ(error.Text(), MessageText(c.id, language)) << c.text;
            }
        }
    }
    // The setting outlasts the test, and the lookup of 1014 below names no language and depends on
    // it.
    SetMessageLanguage(Language::english);
    EXPECT_EQ(MessageText(1014), "Syntax error: separation symbol not found.");
    EXPECT_EQ(MessageText(1016, Language::ukrainian),
              "Синтаксична помилка: не знайдено кінець останнього аргументу шаблона. Очікується символ кінця шаблону.");
}

TEST(LexemText, CreateLexListConsumesTheTextAndKeepsWhatWasReadBeforeAnError) {
    CLexTranslator reader;
    std::string text = "ab@hor_frac$1$2#";
    LexList list;
    reader.CreateLexList(text, list);
    EXPECT_TRUE(text.empty());
    // The two letters and the fraction; a list read this way has no placeholder, unlike a line of
    // a formula.
    EXPECT_EQ(list.size(), 3u);
    std::string bad = "xy@nosuch$1#";
    LexList partial;
    EXPECT_THROW(reader.CreateLexList(bad, partial), CFPException);
    // "x" and "y" were read before the unknown template and stay in the caller's list.
    EXPECT_EQ(partial.size(), 2u);
}

TEST(LexemText, NestingIsBounded) {
    // Two levels give "@br_row_round$@br_row_round$x##": the openings come first, then one "#" for
    // each.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "@br_row_round$";
        text += "x";
        for (int i = 0; i < levels; ++i) text += "#";
        return text;
    };
    // The bound is inclusive: exactly kMaxNesting levels are read and written back, one more is
    // refused.
    Formula deepest(nested(CLexTranslator::kMaxNesting));
    EXPECT_EQ(deepest.Text(), nested(CLexTranslator::kMaxNesting));
    FixedMetricSurface dc;
    deepest.root->LayoutWithFont(dc, 0, 100);
    deepest.root->DrawWithFont(dc);
    // Layout and drawing recurse as deep as reading does, so both counters must still be 0 after
    // the deepest formula that can be read.
    EXPECT_EQ(deepest.context.Tools().Refused(), 0);
    EXPECT_EQ(deepest.context.Tools().Depth(), 0);
    try {
        Formula too_deep(nested(CLexTranslator::kMaxNesting + 1));
        ADD_FAILURE() << "accepted";
    } catch (const CFPException& error) {
        EXPECT_EQ(error.Code(), 3);
        EXPECT_EQ(error.Text(), MessageText(1035));
    }
}

bool Writable(const CLexem& element) {
    try {
        element.GetLexemText();
        return true;
    } catch (const CFPException& error) {
        // Only code 3 is the expected refusal. Another code fails the test but still answers
        // false, so the case runs on.
        EXPECT_EQ(error.Code(), 3);
        return false;
    }
}

// Characters that the reader would take as marks are refused when the text is written, so that a text
// that is written always reads back as the same formula.
TEST(LexemText, MarkCharactersAreRefusedExactlyWhereTheyWouldBeReadAsMarks) {
    struct Case {
        int place;  // 0 top of a line, 1 content of brackets (last argument), 2 numerator (middle argument),
                    // 3 line of a system
        char c;
        bool writable;
    } cases[] = {
        {0, '#', true},  {0, '$', true},  {0, '@', false},
        {1, '$', true},  {1, '#', false}, {1, '@', false},
        {2, '$', false}, {2, '#', false}, {2, 'a', true},
        {3, '$', false}, {3, 'a', true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CLexem> element;
        // A borrowed pointer into the element. It stays valid when the owner is moved into
        // element, since moving a unique_ptr leaves the object where it is.
        CRow* row = nullptr;
        if (c.place == 0) {
            auto line = std::make_unique<CLineRow>();
            row = line.get();
            element = std::move(line);
        } else if (c.place == 1) {
            auto brackets = std::make_unique<CBracketTemplate>(CBracketTemplate::kRoundKind, false);
            row = &brackets->Content();
            element = std::move(brackets);
        } else if (c.place == 2) {
            auto fraction = std::make_unique<CFracTemplate>();
            // The denominator holds a plain "1", so a refusal can come only from the numerator.
            fraction->Denominator().Add(new CSymbolLexemEx('1'));
            row = &fraction->Numerator();
            element = std::move(fraction);
        } else {
            auto system = std::make_unique<CSystemTemplate>(true, false);
            row = system->FirstLine();
            element = std::move(system);
        }
        row->Add(new CSymbolLexemEx('x'));
        // With "$" in the numerator the text would be "@hor_frac$x$$1#", which reads back with the
        // numerator "x" alone, so writing must refuse it. In brackets, a last argument, "x$" reads
        // back whole and is allowed.
        row->Add(new CSymbolLexemEx(c.c));
        EXPECT_EQ(Writable(*element), c.writable) << c.place << " " << c.c;
    }
}

}  // namespace
}  // namespace formulapad
