// The reader's bounds on hostile input: sizes and depths exactly at their limits, floods of errors, the
// time limit of a request, and a host thread with a small stack.
#include <pthread.h>

#include "fixture.h"
#include "parser.h"
#include "stack_guard.h"

namespace ovr::testing {
namespace {

using reader::Lexer;
using reader::Parser;

// n must not be negative: it is converted to an unsigned size for reserve(). Zero gives an empty
// text.
std::string repeated(const std::string& piece, int n) {
    std::string text;
    text.reserve(piece.size() * n);
    for (int i = 0; i < n; ++i) text += piece;
    return text;
}

// For example, nested(2, "(", "a", ")") gives "((a))".
std::string nested(int n, const std::string& open, const std::string& inner, const std::string& close) {
    return repeated(open, n) + inner + repeated(close, n);
}

class ReaderLimits : public ReaderTest {
  protected:
    // h is declared with empty brackets and so takes any number of arguments, which lets the tests
    // build argument lists of whatever length they need.
    ReaderLimits() { source(kArithmetic + std::string("MARKS h();")); }

    // The term read and what the read met; the messages are taken.
    Handle<node> read(const std::string& text, ReadOutcome& outcome) {
        Handle<node> t = read_string_term(ts, TermStore::make_text(text), &outcome);
        last_messages = take_err();
        return t;
    }
    // Holds the messages of the latest read only; read() replaces them each time.
    std::string last_messages;
};

TEST_F(ReaderLimits, SizesAndDepthsAreAcceptedAtTheirBoundAndRefusedOnePast) {
    // In the last case each "a^h(" adds two levels, one for the operator and one for the list.
    // With b brackets that makes 2b levels, and the innermost chain of depth - 1 - 2b operators is
    // depth - 2b deep, so the sum is exactly depth.
    const int args = ts.max_aryty, depth = Parser::kMaxDepth, brackets = Parser::kMaxNesting;
    // A chain of n left-associative operators is n + 1 deep, a right-associative one too; an argument list
    // adds one level.
    struct Case {
        const char* what;
        std::string at_bound, one_past;
        const char* refusal;
    } cases[] = {
        {"arguments", "h(a" + repeated(",a", args - 1) + ")", "h(a" + repeated(",a", args) + ")",
         "too many arguments in array or other mark"},
        {"brackets", nested(brackets, "(", "a", ")"), nested(brackets + 1, "(", "a", ")"),
         "term nested too deeply"},
        {"left-associative operators", "a" + repeated("+a", depth - 1), "a" + repeated("+a", depth),
         "term nested too deeply"},
        {"right-associative operators", "a" + repeated("^a", depth - 1), "a" + repeated("^a", depth),
         "term nested too deeply"},
        {"juxtaposition", repeated("a ", depth - 1) + "a", repeated("a ", depth) + "a",
         "term nested too deeply"},
        {"argument lists", "h(a" + repeated("+a", depth - 2) + ")", "h(a" + repeated("+a", depth - 1) + ")",
         "term nested too deeply"},
        {"argument lists nested in operators",
         repeated("a^h(", brackets) + "a" + repeated("^a", depth - 1 - 2 * brackets) +
             repeated(")", brackets),
         repeated("a^h(", brackets) + "a" + repeated("^a", depth - 2 * brackets) + repeated(")", brackets),
         "term nested too deeply"},
    };
    for (const Case& c : cases) {
        ReadOutcome outcome;
        EXPECT_TRUE(read(c.at_bound, outcome)) << c.what << "\n" << last_messages;
        EXPECT_FALSE(outcome.refused) << c.what;
        EXPECT_EQ(outcome.errors, 0) << c.what;
        EXPECT_EQ(last_messages, "") << c.what;

        // Passing a bound leaves no partial term: the handle is empty, the outcome is marked
        // refused, and a single error is counted because reading stops there.
        EXPECT_FALSE(read(c.one_past, outcome)) << c.what;
        EXPECT_NE(last_messages.find(c.refusal), std::string::npos) << c.what << "\n" << last_messages;
        EXPECT_EQ(outcome.errors, 1) << c.what;
        EXPECT_TRUE(outcome.refused) << c.what;
    }
}

// These texts go far past the bounds, so the depth has to be checked while descending; a reader
// that recursed to the end of the input first would need up to a million levels of stack.
TEST_F(ReaderLimits, DeepOrWideInputIsRefusedEarlyWithOneMessage) {
    for (const std::string& deep :
         {nested(100000, "(", "a", ")"), nested(100000, "g(", "a", ")"), "a" + repeated("^a", 1000000)}) {
        ReadOutcome outcome;
        EXPECT_FALSE(read(deep, outcome));
        EXPECT_TRUE(outcome.refused);
        EXPECT_NE(last_messages.find("term nested too deeply"), std::string::npos);
    }
}

TEST_F(ReaderLimits, AFloodOfErrorsStopsReadingWithOneSummaryLine) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"closing brackets", repeated(")", 100000)},
        {"unacceptable runs", repeated("\x01 ", 100000)},
        {"bad floats after a long line", std::string(200000, ' ') + repeated("2e ", 1000)},
        {"operators without operands", "a" + repeated(" *", 100000)},
    };
    // The floats stand after 200000 blanks, so a marker line drawn out to their column would by
    // itself break the size bound checked below.
    for (const Case& c : cases) {
        ReadOutcome outcome;
        EXPECT_FALSE(read(c.text, outcome)) << c.what;
        EXPECT_TRUE(outcome.refused) << c.what;
        // The count ends one past the limit, however much faulty input is still unread.
        EXPECT_EQ(outcome.errors, Lexer::kMaxErrors + 1) << c.what;
        // Ten messages with their marker lines, each bounded, and the summary.
        EXPECT_LT(last_messages.size(), 4000u) << c.what;
        EXPECT_NE(last_messages.find("Error - too many errors, reading stopped\n"), std::string::npos)
            << c.what;
        // The first and the last occurrence are the same one, so the summary was written once.
        EXPECT_EQ(last_messages.find("reading stopped"), last_messages.rfind("reading stopped")) << c.what;
    }
}

// With a bound of 10, for instance, "a" takes column 1 and eight blanks take columns 2 to 9, which
// puts ')' at column 10. One more blank puts it past the bound, where the message keeps its line
// and column but loses the marker line.
TEST_F(ReaderLimits, MarkerLinesStopAtTheirBound) {
    ReadOutcome outcome;
    // "a", blanks, then ")" at the last column a marker reaches, and one further.
    const std::string at_bound(Lexer::kMaxMarkerColumn - 2, ' '), past(Lexer::kMaxMarkerColumn - 1, ' ');
    EXPECT_TRUE(read("a" + at_bound + ")", outcome));
    EXPECT_EQ(last_messages, std::string(Lexer::kMaxMarkerColumn - 1, '-') + "^\nError(line 1, col " +
                                 std::to_string(Lexer::kMaxMarkerColumn) + ") - unexpected ')', ignored\n");
    EXPECT_TRUE(read("a" + past + ")", outcome));
    EXPECT_EQ(last_messages, "Error(line 1, col " + std::to_string(Lexer::kMaxMarkerColumn + 1) +
                                 ") - unexpected ')', ignored\n");
    // Two reads with one error each have gone through this outcome, and it still says 1: a read
    // starts its count afresh.
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_FALSE(outcome.refused);
}

TEST_F(ReaderLimits, WarningsBeyondTheirNumberAreDroppedAndReadingGoesOn) {
    ReadOutcome outcome;
    // g takes one argument: every use with two warns.
    Handle<node> t = read("h(" + repeated("g(a,b),", 1000) + "a)", outcome);
    ASSERT_TRUE(t);
    // The thousand uses of g and the closing "a" make 1001 arguments, so dropping a warning drops
    // no part of the term.
    EXPECT_EQ(t->aryty(), 1001);
    EXPECT_FALSE(outcome.refused);
    EXPECT_EQ(outcome.errors, 0);
    std::size_t shown = 0;
    // Stepping one character past each match keeps find() from returning the same one again; npos
    // ends the count.
    for (std::size_t at = 0;
         (at = last_messages.find("defined with different aryty", at)) != std::string::npos; ++at)
        ++shown;
    EXPECT_EQ(shown, static_cast<std::size_t>(Lexer::kMaxWarnings));
    EXPECT_NE(last_messages.find("Warning - too many warnings, the rest not shown\n"), std::string::npos);
}

TEST_F(ReaderLimits, ALongReadEndsWhenTheRequestRunsOutOfTime) {
    ReadOutcome outcome;
    const std::string long_text = "h(" + repeated("abcd,", 20000) + "a)";
    // Read first with time to spare, to show that the text is acceptable in itself and that the
    // later refusal comes from the clock.
    EXPECT_TRUE(read(long_text, outcome));
    // Stays set for the rest of the test, including the rule source below.
    ts.out_of_time = true;
    EXPECT_TRUE(read("a+a", outcome)) << "a short read does not look";
    EXPECT_FALSE(read(long_text, outcome));
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(last_messages, "Error - time is out, reading stopped\n");

    // A rule source ends where reading stopped; the assignment cut short changes nothing.
    ReadOutcome source_outcome;
    // The call still returns true, as the source was read up to the stop; only the outcome tells
    // that it was cut short. The first two sentences are short enough to be carried out before the
    // time is looked at, so t already holds 1.
    EXPECT_TRUE(read_source(ts, kTextSource,
                            TermStore::make_text("NAMES t; t := 1; t := " + long_text + "; NAMES u;"),
                            &source_outcome));
    EXPECT_TRUE(source_outcome.refused);
    EXPECT_EQ(shape(ts.value_of(ts.find_name("t"))), "1");
    // The declaration of u comes after the stop and must not have been carried out.
    EXPECT_FALSE(ts.find_name("u"));
}

// Runs the work on a thread of its own with a stack of 256 KiB, as a host with small threads would.
void on_small_thread(void* (*work)(void*), void* argument) {
    pthread_attr_t attributes;
    // ASSERT_EQ leaves the function by a plain return, so this function has to be void; it also
    // keeps a thread from being started with attributes that failed to set.
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, work, argument), 0);
    // The job lies on the caller's stack, so the thread must have ended before this function
    // returns. After the join its results can be read without a lock.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Carries the input to the thread and the results back, as a thread's start function has just one
// pointer. The store is borrowed from the test, which leaves it alone until the thread is joined.
struct ReadJob {
    TermStore* store;
    std::string text;
    Handle<node> term;
    ReadOutcome outcome;
};

void* read_job(void* p) {
    auto* job = static_cast<ReadJob*>(p);
    job->term = read_string_term(*job->store, TermStore::make_text(job->text), &job->outcome);
    // The results travel in the job, so the return value says nothing.
    return nullptr;
}

// Goes deeper until the stack guard refuses, and reads there.
void* read_at_the_stack_limit(void* p) {
    try {
        ensure_stack_room("Probing");
    } catch (const request_error&) {
        // Runs inside the handler while all the outer calls are still active, so the read starts
        // with just the little stack that made the guard refuse.
        return read_job(p);
    }
    // Being volatile, the array has to be really written and read, which makes every level use up
    // some stack.
    volatile char frame[256] = {};
    void* result = read_at_the_stack_limit(p);
    return frame[0] == 0 ? result : nullptr;  // the frame stays until the call returns
}

TEST_F(ReaderLimits, DeepInputOnA256KiBThreadStack) {
    // The third text nests a bracket and an operator at each of its 999 levels. All three are
    // within the reader's own bounds, so they have to be read in full on the small stack.
    for (const std::string& text :
         {nested(999, "(", "a", ")"), nested(999, "g(", "a", ")"), nested(999, "(a+", "a", ")")}) {
        ReadJob job{&ts, text, {}, {}};
        on_small_thread(read_job, &job);
        EXPECT_TRUE(job.term) << take_err();
        EXPECT_FALSE(job.outcome.refused);
    }
}

TEST_F(ReaderLimits, TooLittleStackLeftRefusesTheRead) {
    // The text is trivial, so nothing but the lack of stack can refuse it.
    ReadJob job{&ts, "a+b", {}, {}};
    on_small_thread(read_at_the_stack_limit, &job);
    EXPECT_FALSE(job.term);
    EXPECT_TRUE(job.outcome.refused);
    // "Reading", not "Probing", shows that the reader's own check refused. The reader has to turn
    // that into an outcome, as an exception leaving a thread's start function would end the
    // process.
    EXPECT_EQ(take_err(), "Error - Reading nested too deeply: the stack is exhausted\n");
}

}  // namespace
}  // namespace ovr::testing
