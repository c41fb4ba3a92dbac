// The calculator's requests and what it makes of the answers, against an engine that records the requests
// and gives set answers.
#include "engine_dialogue.h"

#include <gtest/gtest.h>

#include <deque>

#include "recording_task.h"
#include "solver_texts.h"

namespace calcdesk::testing {
namespace {

// One call to the engine. The defaulted comparison lets a test check the whole log at once, order
// and count included.
struct Request {
    int solve_type;
    std::string text;
    friend bool operator==(const Request&, const Request&) = default;
};

// Lets a failed comparison print the requests readably; gtest finds it because it is in the
// namespace of Request.
std::ostream& operator<<(std::ostream& out, const Request& r) {
    return out << r.solve_type << " \"" << r.text << "\"";
}

using Requests = std::vector<Request>;

struct Reply {
    bool ok;
    std::string answer;
};

class EngineDialogueTest : public ::testing::Test {
  protected:
    // Answers in turn from `replies`, then true with an empty answer.
    EngineDialogue::SolveRequest Engine() {
        // Captures the fixture, not the replies, so a test can fill `replies` after the dialogue
        // was built and they are still used.
        return [this](std::string_view request, int solve_type, std::string& answer) {
            sent.push_back({solve_type, std::string(request)});
            Reply reply{true, ""};
            if (!replies.empty()) {
                reply = replies.front();
                replies.pop_front();
            }
            // The text is handed over even when the reply is a failure, so a test can check that
            // the dialogue ignores it.
            answer = reply.answer;
            return reply.ok;
        };
    }
    // The digits dialog: records the preset field, types `typed` unless null, and ends with `outcome`.
    EngineDialogue::ShowExactDialog Dialog(DialogOutcome outcome, const char* typed = nullptr) {
        // The outcome and the typed text are captured by value because the function runs after
        // Dialog has returned.
        return [this, outcome, typed](ExactDialogModel& dialog) {
            preset = dialog.GetDigits();
            if (typed != nullptr) dialog.SetDigits(typed);
            return outcome;
        };
    }

    framework::LanguageStrings texts = SolverTexts();
    framework::CollectingMessageSink messages;
    Requests sent;
    std::deque<Reply> replies;
    // Differs from an empty field, so that a dialog never shown can be told from one shown with no
    // digits.
    std::string preset = "(not shown)";
    // Members are built in the order declared, so the texts and the messages must stay above the
    // dialogue that is given them.
    EngineDialogue dialogue{Engine(), texts, messages};
    std::vector<std::string> journal;
    RecordingTask task{journal, "t"};
};

TEST_F(EngineDialogueTest, AtStartNothingIsSentAndExactIsChecked) {
    EXPECT_TRUE(dialogue.IsExact());
    EXPECT_EQ(sent, Requests{});
}

TEST_F(EngineDialogueTest, AnInvalidFormulaOrNoTaskIsReportedAndNothingIsSent) {
    task.condition = "1 +! ";
    // GetCondition still delivers the text but returns false, and that result alone must stop the
    // request.
    task.valid = false;
    EXPECT_FALSE(dialogue.Calculate(&task));
    EXPECT_FALSE(dialogue.Calculate(nullptr));
    EXPECT_EQ(sent, Requests{});
    EXPECT_EQ(messages.messages, std::vector<std::string>(2, TextOf(texts, "ErINVALID")));
    // Not even an empty answer was set, so a refused calculation leaves the task untouched.
    EXPECT_EQ(journal, std::vector<std::string>{});
}

TEST_F(EngineDialogueTest, AnAnswerIsShownAndEveryFailureKeepsThePreviousOne) {
    task.condition = "1//2 +! 1//3";
    // Two usable answers enclose four failures. "NORESE" fails although the engine returned true;
    // the other three fail through the false result, whatever their text, even an empty one.
    replies = {{true, "simple_frac(5,6)"}, {true, "NORESE"}, {false, "DIVISION_BY_ZERRO"},
               {false, "TIME_OUT"},        {false, ""},      {true, "2 * sqrroot(3)"}};
    EXPECT_TRUE(dialogue.Calculate(&task));
    for (int failure = 0; failure < 4; ++failure) EXPECT_FALSE(dialogue.Calculate(&task));
    EXPECT_EQ(task.answer, "simple_frac(5,6)");
    EXPECT_TRUE(dialogue.Calculate(&task));
    EXPECT_EQ(task.answer, "2 * sqrroot(3)");
    // One request for each of the six calculations: a failure is neither retried nor followed by
    // another request.
    EXPECT_EQ(sent, Requests(6, {kEvaluate, "1//2 +! 1//3"}));
    EXPECT_EQ(messages.messages, std::vector<std::string>(4, TextOf(texts, "ErExpr")));
    // SetAnswer ran for the two good answers only; a call during a failure would show here even if
    // it set the same text.
    EXPECT_EQ(journal, (std::vector<std::string>{"t answer simple_frac(5,6)", "t answer 2 * sqrroot(3)"}));
}

TEST_F(EngineDialogueTest, ApproximateAsksForTheDigitsAndOnOkSetsModeAndDigits) {
    const struct {
        const char* typed;  // null: the preset digits are kept
        const char* digits;
    } cases[] = {{nullptr, "5"}, {"12", "12"}, {"0", "0"}, {"33", "33"}};
    for (const auto& c : cases) {
        sent.clear();
        // Answers the digits query only; the mode and digits requests that follow get the default
        // success.
        replies = {{true, "5"}};
        dialogue.ChooseApproximate(Dialog(DialogOutcome::kOk, c.typed));
        // Still "5" in the rounds after "12" and "0" were typed: the preset comes from the
        // engine's reply each time, not from the last choice.
        EXPECT_EQ(preset, "5");
        // The query must go out before the dialog opens, as it fills the field. The mode and the
        // digits follow only after OK, the digits as the text typed.
        EXPECT_EQ(sent, (Requests{{kGetDigits, "1"}, {kSetMode, "1"}, {kSetDigits, c.digits}}));
        EXPECT_FALSE(dialogue.IsExact());
    }
    sent.clear();
    dialogue.ChooseExact();
    EXPECT_TRUE(dialogue.IsExact());
    EXPECT_EQ(sent, (Requests{{kSetMode, "0"}}));
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

TEST_F(EngineDialogueTest, CancelOrDigitsOutOfRangeSendNothingAndKeepTheMode) {
    const struct {
        DialogOutcome outcome;
        const char* typed;
    } cases[] = {{DialogOutcome::kCancel, "7"}, {DialogOutcome::kNotCreated, nullptr},
                 {DialogOutcome::kOk, "40"},    {DialogOutcome::kOk, "x"},
                 {DialogOutcome::kOk, ""},      {DialogOutcome::kOk, "-3"}};
    // Run from both modes, since a refused choice has to keep whichever was set, not fall back to
    // exact.
    for (bool exact : {true, false}) {
        if (exact) {
            dialogue.ChooseExact();
        } else {
            dialogue.ChooseApproximate(Dialog(DialogOutcome::kOk, "3"));
        }
        for (const auto& c : cases) {
            sent.clear();
            dialogue.ChooseApproximate(Dialog(c.outcome, c.typed));
            // The query has already gone out when the dialog ends, so it is the one request left.
            // "40" ends with OK as well but lies above 33, so neither mode nor digits are sent.
            EXPECT_EQ(sent, (Requests{{kGetDigits, "1"}})) << c.typed;
            EXPECT_EQ(dialogue.IsExact(), exact) << c.typed;
        }
    }
}

TEST_F(EngineDialogueTest, AFailedDigitsQueryOpensTheDialogWithAnEmptyField) {
    // The failed reply carries a text on purpose: it must not reach the field.
    replies = {{false, "stale"}};
    dialogue.ChooseApproximate(Dialog(DialogOutcome::kCancel));
    EXPECT_EQ(preset, "");
}

}  // namespace
}  // namespace calcdesk::testing
