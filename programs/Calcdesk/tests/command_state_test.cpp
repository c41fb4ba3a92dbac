// When the calculator's commands are enabled and checked, and the table behind their menu texts, tips,
// prompts and keys.
#include "command_state.h"

#include <gtest/gtest.h>
#include <wx/accel.h>

#include <set>

#include "solver_texts.h"

namespace calcdesk::testing {
namespace {

// The commands that need a task. The two tests below walk this list, so a command added here must
// be enabled by Busy(), disabled when the task count is zero, and unaffected by each single change
// in the second test unless it has a row there.
constexpr CommandId kTaskCommands[] = {kCalc, kRemoveTask, kToolsPanel, kUndo, kRedo, kCopy, kPaste};

// A task with a condition and an answer, everything possible, the palette shown.
CommandInputs Busy() {
    // Fields not set here keep their defaults. The check mark cases below rely on exact,
    // toolbar_shown and status_bar_shown starting out true.
    CommandInputs in;
    in.task_count = 2;
    in.has_condition = in.has_answer = true;
    in.clipboard_offers_text = true;
    in.can_undo = in.can_redo = true;
    in.tools_shown = true;
    return in;
}

TEST(CommandStateTest, WithoutATaskOnlyTheCommandsOfNoTaskAreEnabled) {
    CommandInputs in = Busy();
    in.task_count = 0;
    // Only the count is zeroed and the other flags stay true, so it is the missing task alone that
    // disables a command, even kPaste with text on the clipboard.
    for (CommandId id : kTaskCommands) EXPECT_FALSE(StateOf(id, in).enabled) << id;
    for (CommandId id : {kNewTask, kExactCalc, kApproxCalc, kEditPanel, kStatusBar, kExit, kHelp})
        EXPECT_TRUE(StateOf(id, in).enabled) << id;
    // The counterpart with a task: without it, a StateOf that disabled these commands for good
    // would pass.
    for (CommandId id : kTaskCommands) EXPECT_TRUE(StateOf(id, Busy()).enabled) << id;
}

TEST(CommandStateTest, EachTaskCommandNeedsWhatItWorksOn) {
    const struct {
        CommandId id;
        void (*change)(CommandInputs&);
    } cases[] = {
        {kCalc, [](CommandInputs& in) { in.has_condition = false; }},
        {kCopy, [](CommandInputs& in) { in.has_answer = false; }},
        {kPaste, [](CommandInputs& in) { in.clipboard_offers_text = false; }},
        {kUndo, [](CommandInputs& in) { in.can_undo = false; }},
        {kRedo, [](CommandInputs& in) { in.can_redo = false; }},
    };
    for (const auto& c : cases) {
        CommandInputs in = Busy();
        c.change(in);
        EXPECT_FALSE(StateOf(c.id, in).enabled) << c.id;
        // The rest must stay enabled, which ties each input to one command: with can_undo false,
        // kUndo goes off while kRedo stays on.
        for (CommandId other : kTaskCommands) {
            if (other != c.id) {
                EXPECT_TRUE(StateOf(other, in).enabled) << c.id << " disabled " << other;
            }
        }
    }
}

TEST(CommandStateTest, CheckMarksFollowTheFlagsAndTheBars) {
    // States are written as enabled, checked. kExactCalc and kApproxCalc read the same flag in
    // opposite senses, so clearing exact moves the mark from one to the other.
    const struct {
        CommandId id;
        void (*change)(CommandInputs&);
        CommandState before, after;
    } cases[] = {
        {kToolsPanel, [](CommandInputs& in) { in.tools_shown = false; }, {true, true}, {true, false}},
        {kExactCalc, [](CommandInputs& in) { in.exact = false; }, {true, true}, {true, false}},
        {kApproxCalc, [](CommandInputs& in) { in.exact = false; }, {true, false}, {true, true}},
        {kEditPanel, [](CommandInputs& in) { in.toolbar_shown = false; }, {true, true}, {true, false}},
        {kStatusBar, [](CommandInputs& in) { in.status_bar_shown = false; }, {true, true}, {true, false}},
    };
    for (const auto& c : cases) {
        CommandInputs in = Busy();
        EXPECT_EQ(StateOf(c.id, in), c.before) << c.id;
        c.change(in);
        EXPECT_EQ(StateOf(c.id, in), c.after) << c.id;
    }
    // The last task removed with the palette shown: unchecked and disabled.
    CommandInputs none;
    EXPECT_EQ(StateOf(kToolsPanel, none), (CommandState{false, false}));
}

// The mode keys hold a Cyrillic с, as the language file does: a Latin c would find no text.
TEST(CommandStateTest, EveryCommandHasItsTextsInTheLanguageFileAndKeysWxReads) {
    framework::LanguageStrings texts = SolverTexts();
    std::set<int> ids;
    // Bound by reference, because the lookup below is compared by address and a copy would never
    // match.
    for (const CalcCommand& command : kCalcCommands) {
        // The second member is false when the id is already in the set, so a repeated id fails
        // here.
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
        EXPECT_EQ(FindCalcCommand(command.id), &command);
        // A null key means that the command has no such text. TextOf fails the test itself on a
        // missing or empty text, so its result is dropped.
        for (const char* key : {command.menu_key, command.tooltip_key, command.prompt_key}) {
            if (key != nullptr) TextOf(texts, key);
        }
        for (const char* keys : command.keys) {
            wxAcceleratorEntry entry;
            if (keys != nullptr) {
                EXPECT_TRUE(entry.FromString(keys)) << keys;
            }
        }
    }
    // The ids are distinct, so this fixes the length of the table: a new command means a new count
    // here.
    EXPECT_EQ(ids.size(), 14u);
    EXPECT_EQ(FindCalcCommand(32796), nullptr);
}

}  // namespace
}  // namespace calcdesk::testing
