/*
 * Checks the three text functions under the option parser: the match of an abbreviated word, and
 * the taking of a one-letter or a long option out of a text. The two taking functions cut what
 * they find from the string passed in, so a case states both the returned argument and the text
 * left over.
 */
#include <gtest/gtest.h>

#include "options.h"

namespace ovr {
namespace {

TEST(OptionText, WordMatchesItsAbbreviationsDownToTheMinimum) {
    struct Case {
        const char* word;
        const char* typed;
        int min_length;
        bool matches;
    };
    // With a minimum of 4, "verb" is just long enough and "ver" too short; "verbosely" fails
    // because it runs past the word.
    const Case cases[] = {
        {"verbose", "verbose", 4, true}, {"verbose", "verb", 4, true},       {"verbose", "ver", 4, false},
        {"verbose", "verbx", 4, false},  {"verbose", "verbosely", 4, false}, {"input", "i", 1, true},
        {"help", "", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(option_word_matches(c.word, c.typed, c.min_length), c.matches)
            << c.word << " / " << c.typed;
}

struct TakeCase {
    const char* text;
    // nullopt means the option was not found and the text stays as it was; "" means it was found
    // without an argument.
    std::optional<std::string> argument;
    const char* rest;
};

TEST(OptionText, OneLetterSwitchTakesTheRestOfTheText) {
    struct Case {
        TakeCase take;
        char letter;
        bool with_argument;
    };
    // In "--c -c x" the search passes over "--c" and cuts two characters from the middle, which
    // leaves both blanks: "--c  x". Letters are matched by case, so 'C' does not find "-c".
    const Case cases[] = {
        // A path keeps its blanks, Windows or Linux.
        {{"-l C:\\Program Files\\lessons\\stepdesk.skein", "C:\\Program Files\\lessons\\stepdesk.skein", ""},
         'l',
         true},
        {{"-l /home/pupil/My Lessons/stepdesk.skein", "/home/pupil/My Lessons/stepdesk.skein", ""},
         'l',
         true},
        // The switch cuts everything after it; trailing blanks are no part of an argument.
        {{"-l module.skein -t solve", "solve", "-l module.skein "}, 't', true},
        {{"-l module.skein   ", "module.skein", ""}, 'l', true},
        {{"-lmatrix.skein", "matrix.skein", ""}, 'l', true},
        {{"x -t", "", "x "}, 't', true},
        // A hyphen inside a word is no switch, nor is a long option.
        {{"-l /srv/x-task/step-desk.skein", std::nullopt, "-l /srv/x-task/step-desk.skein"}, 't', true},
        {{"--c -c x", "", "--c  x"}, 'c', false},
        {{"-cx", "", "x"}, 'c', false},
        {{"-c", std::nullopt, "-c"}, 'C', true},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, since the call shortens it.
        std::string text = c.take.text;
        EXPECT_EQ(take_short_option(text, c.letter, c.with_argument), c.take.argument) << c.take.text;
        EXPECT_EQ(text, c.take.rest) << c.take.text;
    }
}

TEST(OptionText, LongOptionTakesOneWordOfArgument) {
    struct Case {
        TakeCase take;
        const char* word;
        int min_length;
        bool with_argument;
    };
    // Blanks and "=" before an argument are skipped, and the argument ends at the next blank. An
    // option without an argument leaves "=1" in the text. A longer word such as "--dumpling" is
    // passed over and the search goes on behind it.
    const Case cases[] = {
        {{"--verb x", "", " x"}, "verbose", 4, false},
        {{"--ver", std::nullopt, "--ver"}, "verbose", 4, false},
        {{"--verbose=1 x", "", "=1 x"}, "verbose", 4, false},
        {{"--task=solve rest", "solve", " rest"}, "task", 1, true},
        {{"--task   solve rest", "solve", " rest"}, "task", 1, true},
        {{"--task =solve", "solve", ""}, "task", 1, true},
        {{"--task", "", ""}, "task", 1, true},
        {{"a --dumpling --dump b", "", "a --dumpling  b"}, "dump", 2, false},
        // A text opening with a one-letter switch and a blank, or "--" and a blank, ends the search.
        {{"-l x --verbose", std::nullopt, "-l x --verbose"}, "verbose", 4, false},
        {{"-- verbose --verbose", std::nullopt, "-- verbose --verbose"}, "verbose", 4, false},
        {{"x--dump", std::nullopt, "x--dump"}, "dump", 2, false},
    };
    for (const Case& c : cases) {
        std::string text = c.take.text;
        EXPECT_EQ(take_long_option(text, c.word, c.min_length, c.with_argument), c.take.argument)
            << c.take.text;
        EXPECT_EQ(text, c.take.rest) << c.take.text;
    }
}

}  // namespace
}  // namespace ovr
