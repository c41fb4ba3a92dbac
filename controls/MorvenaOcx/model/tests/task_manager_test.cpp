// Task XML read into matrices and a task, and the task manager's commands as the control gives them.
#include "task_manager.h"

#include <gtest/gtest.h>

#include "multi_step_tasks.h"
#include "workspace_fixture.h"

namespace morvena::testing {
namespace {

// The control and its clean pad, as the task manager sees them.
struct FakeView : TaskView {
    // Holds matrices and explanations in the order they were printed, so tests can check the
    // sequence by index.
    std::vector<ViewObject> printed;
    std::vector<std::string> check_points;
    // Index and state of each reported check point, in the order of the reports.
    std::vector<std::pair<int, CheckPointState>> states;
    // A counter and not a flag, so that a test would also notice a second call.
    int check_answer_enabled = 0;

    void print(const ViewObject& view) override { printed.push_back(view); }
    void add_check_point(const std::string& caption) override { check_points.push_back(caption); }
    void set_check_point_state(int index, CheckPointState state) override {
        states.emplace_back(index, state);
    }
    void enable_check_answer() override { ++check_answer_enabled; }
};

// The count is written as given and not derived from the matrices, which lets a test claim two
// matrices while supplying one.
std::string task_xml(int id, const std::string& matrices, int count) {
    return "<TaskDoc><Content><Matrices count=\"" + std::to_string(count) + "\">" + matrices +
           "</Matrices></Content><Task id=\"" + std::to_string(id) + "\"/></TaskDoc>";
}

// Its determinant is 2*3 - 1*4 = 2; the answers in the tests below are right or wrong by this
// value.
const std::string kTwoByTwo = "<M dimi=\"2\" dimj=\"2\"><r><c>2</c><c>1</c></r><r><c>4</c><c>3</c></r></M>";

TEST(TaskXml, ReadsMatricesAndTheTaskId) {
    std::string error;
    std::optional<TaskDocument> none = read_task_xml(task_xml(1, "", 0), &error);
    ASSERT_TRUE(none) << error;
    ASSERT_EQ(none->matrices.size(), 1u);
    EXPECT_TRUE(none->matrices[0].is_equal(Matrix()));  // count 0: one 1 by 1 "0/1"

    // The text promises 2 by 3 but holds one row of two cells. The declared size wins, and the
    // cells not given keep "0/1".
    std::optional<TaskDocument> short_row =
        read_task_xml(task_xml(5, "<M dimi=\"2\" dimj=\"3\"><r><c>1</c><c>2</c></r></M>", 1), &error);
    ASSERT_TRUE(short_row) << error;
    EXPECT_TRUE(short_row->matrices[0].is_equal(rows({{"1", "2", "0/1"}, {"0/1", "0/1", "0/1"}})));
    EXPECT_EQ(short_row->id, 5);

    // Every matrix is kept, white space between elements is no node.
    std::optional<TaskDocument> two = read_task_xml(
        task_xml(2, kTwoByTwo + "\n  <M dimi=\"1\" dimj=\"1\"><r><c>-1/2</c></r></M>", 2), &error);
    ASSERT_TRUE(two) << error;
    ASSERT_EQ(two->matrices.size(), 2u);
    EXPECT_TRUE(two->matrices[0].is_equal(rows({{"2", "1"}, {"4", "3"}})));
    EXPECT_TRUE(two->matrices[1].is_equal(rows({{"-1/2"}})));
}

TEST(TaskXml, RefusesWhatTheFormatDoesNotAllow) {
    const std::string refused[] = {
        "<TaskDoc><Content>",                                                         // not well-formed
        "<TaskDoc><Task id=\"1\"/></TaskDoc>",                                        // no Content
        "<TaskDoc><Content/><Task id=\"1\"/></TaskDoc>",                              // no container
        task_xml(1, "", 0).replace(task_xml(1, "", 0).find(" count=\"0\""), 10, ""),  // no count
        task_xml(1, kTwoByTwo, 2),                                        // fewer matrices than counted
        task_xml(1, "<M dimi=\"x\" dimj=\"2\"/>", 1),                     // no decimal
        task_xml(1, "<M dimi=\"2\"/>", 1),                                // no dimj
        task_xml(1, "<M dimi=\"51\" dimj=\"2\"/>", 1),                    // beyond the bound
        task_xml(1, "<M dimi=\"1\" dimj=\"1\"><r><c/></r></M>", 1),       // a cell without text
        "<TaskDoc><Content><M count=\"0\"/></Content></TaskDoc>",         // no Task
        "<TaskDoc><Content><M count=\"0\"/></Content><Task/></TaskDoc>",  // no id
    };
    // Each refusal must also explain itself, so the error string is new in every round.
    for (const std::string& xml : refused) {
        std::string error;
        EXPECT_FALSE(read_task_xml(xml, &error)) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
}

using TaskManagerTest = WorkspaceTest;

// Loading reports the check points by their captions and prints the task's name followed by its
// matrix. The manager works on the fixture's workspace and on a view that has to outlive it.
TEST_F(TaskManagerTest, LoadsTheTaskWithItsCheckPointsNameAndMatrix) {
    FakeView view;
    TaskManager manager(*workspace, view);
    std::string error;
    ASSERT_TRUE(manager.initialize_loader(task_xml(8, kTwoByTwo, 1), &error)) << error;
    // Id 8 makes a determinant task under the name of a test; the cast gives null if there is no
    // task or one of another type.
    ASSERT_NE(dynamic_cast<DeterminantTask*>(manager.task()), nullptr);
    EXPECT_EQ(manager.name_key(), "tsk_test");
    EXPECT_EQ(view.check_points, (std::vector<std::string>{text("triangle_matrix"), text("determinant")}));
    ASSERT_EQ(view.printed.size(), 2u);
    EXPECT_EQ(std::get<Explanation>(view.printed[0]).text, text("tsk_test"));
    EXPECT_TRUE(std::get<Matrix>(view.printed[1]).is_equal(rows({{"2", "1"}, {"4", "3"}})));

    // Loading again (a language set after the task) adds the check points and the task again.
    ASSERT_TRUE(manager.initialize_loader(task_xml(8, kTwoByTwo, 1), &error)) << error;
    EXPECT_EQ(view.check_points.size(), 4u);
    EXPECT_EQ(view.printed.size(), 4u);
}

// Runs through every known id and one unknown id on either side. The ids 4, 6 and 7 have a name
// but no task, so a name key alone does not mean that manager.task() can be used.
TEST_F(TaskManagerTest, TaskIdsMakeTheirTasks) {
    struct Case {
        int id;
        const char* name_key;
        std::size_t check_points;
    } cases[] = {
        {0, "tsk_system", 3},
        {1, "tsk_determinant", 2},
        {2, "tsk_inverse", 5},
        {3, "tsk_xarakter", 1},
        {4, "tsk_selfvectorsvalues", 0},
        {5, "tsk_rang", 2},
        {6, "tsk_jord", 0},
        {7, "tsk_ortsys", 0},
        {8, "tsk_test", 2},
        {9, "", 0},
        {-1, "", 0},
    };
    for (const Case& c : cases) {
        FakeView view;
        TaskManager manager(*workspace, view);
        std::string error;
        // Loads a determinant task first, so that an id without a task has something to clear.
        ASSERT_TRUE(manager.initialize_loader(task_xml(1, kTwoByTwo, 1), &error)) << error;
        ASSERT_TRUE(manager.initialize_loader(task_xml(c.id, kTwoByTwo, 1), &error)) << error;
        EXPECT_EQ(manager.name_key(), c.name_key) << c.id;
        EXPECT_EQ(manager.task() == nullptr, c.check_points == 0)
            << c.id << ": an unknown id clears the task";
        // The view keeps the two check points of the first load, and the second load adds its own:
        // 2 + 5 = 7 for id 2, and still 2 for id 9.
        EXPECT_EQ(view.check_points.size(), 2 + c.check_points) << c.id;
        manager.do_expert();  // no task: nothing happens
        manager.check_answer();
    }
}

TEST_F(TaskManagerTest, AnswersRecordedAndCheckedSilently) {
    FakeView view;
    TaskManager manager(*workspace, view);
    std::string error;
    ASSERT_TRUE(manager.initialize_loader(task_xml(1, kTwoByTwo, 1), &error)) << error;
    // A right answer: subtracting twice the first row from the second turns 4 3 into 0 1.
    manager.set_user_check_point(0, rows({{"2", "1"}, {"0", "1"}}));
    // One of the two check points still has no answer, so checking stays disabled; the next answer
    // completes the set.
    EXPECT_EQ(view.check_answer_enabled, 0);
    // A wrong answer on purpose, as the determinant is 2.
    manager.set_user_check_point(1, rows({{"3"}}));
    EXPECT_EQ(view.check_answer_enabled, 1);
    manager.set_user_check_point(7, rows({{"3"}}));  // no such check point
    // Loading has already printed the name and the matrix, so the silence of the check is measured
    // against this number.
    std::size_t printed = view.printed.size();
    manager.check_answer();
    // Indexes count from 0 here, and the answer given for index 7 leaves no report behind.
    EXPECT_EQ(view.states, (std::vector<std::pair<int, CheckPointState>>{{0, CheckPointState::right},
                                                                         {1, CheckPointState::wrong}}));
    EXPECT_EQ(view.printed.size(), printed);  // the check shows nothing
}

TEST_F(TaskManagerTest, ARefusedTextKeepsTheTask) {
    FakeView view;
    TaskManager manager(*workspace, view);
    std::string error;
    ASSERT_TRUE(manager.initialize_loader(task_xml(5, kTwoByTwo, 1), &error)) << error;
    // Comparing this pointer later shows that the very same task object stayed, not merely one of
    // the same kind.
    ComplexOperation* task = manager.task();
    EXPECT_FALSE(manager.initialize_loader("<TaskDoc>", &error));
    EXPECT_EQ(manager.task(), task);
    EXPECT_TRUE(manager.initialize_loader("", &error));
    EXPECT_EQ(manager.task(), task);
}

}  // namespace
}  // namespace morvena::testing
