// The tabs of the calculator: names, the current task, removal, and the palette that follows the current
// task, with tasks that record what was done to them.
#include <gtest/gtest.h>

#include "recording_task.h"
#include "solver_task_list.h"
#include "solver_texts.h"

namespace calcdesk::testing {
namespace {

using Journal = std::vector<std::string>;

// The tests read the journal for the order of calls on the tasks, which the list's own state does
// not show.
class TaskListTest : public ::testing::Test {
  protected:
    // Tasks are named t1, t2, ... in the order they are made; none is made while `refuse` is set.
    SolverTaskList::CreateTask Creator() {
        // Reads `refuse` and the counter at each call, so a test can turn refusal on midway.
        // Numbers are not reused after a removal: the task made after t1 to t3 is t4.
        return [this]() -> std::unique_ptr<SolverTask> {
            if (refuse) return nullptr;
            return std::make_unique<RecordingTask>(journal, "t" + std::to_string(++made));
        };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < tasks.GetTaskCount(); ++i) names.push_back(tasks.TaskName(i));
        return names;
    }
    void AddThree() {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(tasks.AddTask(true));
        // Drops the entries of the setup, so a test sees only what it causes. Afterwards t3 is
        // current, at index 2.
        journal.clear();
    }

    framework::LanguageStrings texts = SolverTexts();
    framework::CollectingMessageSink messages;
    // Every task keeps a reference to the journal, so it must be declared before the list and
    // outlive it.
    Journal journal;
    int made = 0;
    bool refuse = false;
    SolverTaskList tasks{texts, messages, Creator()};
    const std::string default_name = TextOf(texts, "defaultTaskName") + " 1";
};

TEST_F(TaskListTest, EveryTaskWithoutADialogTakesTheSameNumberedDefaultName) {
    EXPECT_EQ(tasks.CurrentTask(), nullptr);
    EXPECT_EQ(tasks.CurrentIndex(), -1);
    ASSERT_TRUE(tasks.AddTask(true));
    ASSERT_TRUE(tasks.AddTask(true));
    EXPECT_EQ(Names(), (std::vector<std::string>{default_name, default_name}));
    EXPECT_EQ(tasks.CurrentIndex(), 1);
    // The old task is hidden before the new one is shown, so two are never on view together. The
    // first has none to hide.
    EXPECT_EQ(journal, (Journal{"t1 shown", "t1 hidden", "t2 shown"}));
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
}

TEST_F(TaskListTest, TheNameDialogNamesTheTaskOrAddsNothing) {
    // An accepted preset has no number, whereas a dialog that could not be created falls back to
    // the numbered default and adds a message. Cancel is silent and adds no task.
    const struct {
        DialogOutcome outcome;
        const char* typed;  // null: the dialog's own preset name is kept
        std::vector<std::string> names;
        std::vector<std::string> messages;
    } cases[] = {
        {DialogOutcome::kOk, "Дроби", {"Дроби"}, {}},
        {DialogOutcome::kOk, nullptr, {TextOf(texts, "defaultTaskName")}, {}},
        {DialogOutcome::kCancel, "Дроби", {}, {}},
        {DialogOutcome::kNotCreated, nullptr, {default_name}, {"Dialog box could not be created!"}},
    };
    for (const auto& c : cases) {
        // A fresh list and sink for each row, or names and messages would pile up from row to row.
        framework::CollectingMessageSink sink;
        SolverTaskList list(texts, sink, Creator());
        list.NewTask([&](NameDialogModel& dialog) {
            if (c.typed != nullptr) dialog.SetName(c.typed);
            return c.outcome;
        });
        std::vector<std::string> names;
        for (int i = 0; i < list.GetTaskCount(); ++i) names.push_back(list.TaskName(i));
        EXPECT_EQ(names, c.names) << static_cast<int>(c.outcome);
        EXPECT_EQ(sink.messages, c.messages) << static_cast<int>(c.outcome);
        // A new task becomes current; after Cancel the list is empty and this gives 0 - 1 = -1,
        // the index for no task.
        EXPECT_EQ(list.CurrentIndex(), list.GetTaskCount() - 1);
    }
}

TEST_F(TaskListTest, ATaskThatCannotBeMadeIsReportedAndLeavesTheTabsAsTheyWere) {
    ASSERT_TRUE(tasks.AddTask(true));
    refuse = true;
    EXPECT_FALSE(tasks.AddTask(true));
    // Reaches the refusing creator through the dialog path as well. The two failed attempts leave
    // one message between them.
    tasks.NewTask([](NameDialogModel&) { return DialogOutcome::kOk; });
    EXPECT_EQ(tasks.GetTaskCount(), 1);
    EXPECT_EQ(tasks.CurrentIndex(), 0);
    EXPECT_EQ(messages.messages, std::vector<std::string>{TextOf(texts, "ErTaskAdd")});
}

TEST_F(TaskListTest, RemovingATaskSelectsTheLastTabNotANeighbour) {
    AddThree();
    tasks.SelectTask(1);
    // t2 goes from t1, t2, t3, leaving t1 and t3; the last tab is then index 1, which is t3. No
    // "t2 hidden" is recorded, because the task is destroyed instead of hidden.
    tasks.RemoveCurrentTask();
    EXPECT_EQ(tasks.GetTaskCount(), 2);
    EXPECT_EQ(tasks.CurrentIndex(), 1);
    // The removed task's window went with it; the one on view is t3.
    EXPECT_EQ(journal, (Journal{"t3 hidden", "t2 shown", "t3 shown"}));

    tasks.RemoveCurrentTask();
    tasks.RemoveCurrentTask();
    EXPECT_EQ(tasks.GetTaskCount(), 0);
    EXPECT_EQ(tasks.CurrentTask(), nullptr);
    tasks.RemoveCurrentTask();  // nothing to remove
    EXPECT_EQ(tasks.CurrentIndex(), -1);
}

TEST_F(TaskListTest, PickingTabsOutsideTheListOrTheCurrentOneChangesNothing) {
    AddThree();
    // Below the list, one past its end, and the current tab. Picking the current one must not hide
    // and show it again, which the empty journal proves.
    for (int index : {-1, 3, 2}) tasks.SelectTask(index);
    EXPECT_EQ(tasks.CurrentIndex(), 2);
    EXPECT_EQ(journal, Journal{});
}

TEST_F(TaskListTest, ThePaletteFollowsTheCurrentTaskUntilItIsClosed) {
    tasks.ToggleTools();  // without a task there is nothing to open it on
    EXPECT_FALSE(tasks.ToolsShown());
    AddThree();
    tasks.ToggleTools();
    EXPECT_TRUE(tasks.ToolsShown());
    tasks.SelectTask(0);
    ASSERT_TRUE(tasks.AddTask(true));
    // On each switch the palette is opened on the new task after that task is shown. The task left
    // behind is hidden without a "no tools" entry of its own.
    EXPECT_EQ(journal, (Journal{"t3 tools", "t3 hidden", "t1 shown", "t1 tools", "t1 hidden", "t4 shown",
                                "t4 tools"}));
    journal.clear();
    tasks.ToggleTools();
    EXPECT_FALSE(tasks.ToolsShown());
    tasks.SelectTask(1);
    // Closing reaches the current task only, and the next switch shows t2 without tools because
    // the flag is now off.
    EXPECT_EQ(journal, (Journal{"t4 no tools", "t4 hidden", "t2 shown"}));

    tasks.ToggleTools();
    // The flag also has to fall when the palette reports its own closing, or the next switch would
    // open it again.
    tasks.ToolsDialogClosed();
    EXPECT_FALSE(tasks.ToolsShown());
}

TEST_F(TaskListTest, RemovingTheLastTaskWhileThePaletteIsShownClearsTheFlag) {
    AddThree();
    tasks.ToggleTools();
    // t3 goes and t2, now the last tab, becomes current and takes over the open palette.
    tasks.RemoveCurrentTask();
    EXPECT_TRUE(tasks.ToolsShown());
    EXPECT_EQ(journal.back(), "t2 tools");
    tasks.RemoveCurrentTask();
    tasks.RemoveCurrentTask();
    EXPECT_FALSE(tasks.ToolsShown());
    // A new task after that does not bring the palette back.
    journal.clear();
    // Had the flag stayed set with the list empty, "t4 tools" would follow here.
    ASSERT_TRUE(tasks.AddTask(true));
    EXPECT_EQ(journal, Journal{"t4 shown"});
}

TEST_F(TaskListTest, ChangingTheConditionEmptiesTheCurrentAnswerOnly) {
    tasks.ConditionChanged();  // no task: nothing happens
    AddThree();
    tasks.ConditionChanged();
    // An empty answer text, hence the trailing space. t1 and t2 have no entry, so their answers
    // stay.
    EXPECT_EQ(journal, Journal{"t3 answer "});
}

}  // namespace
}  // namespace calcdesk::testing
