// The expert against the installed matrix.skein: visible steps of each task, verdicts of the check points,
// and tasks that end with a refusal or an engine failure.
#include <gtest/gtest.h>

#include "elementary_operations.h"
#include "multi_step_tasks.h"
#include "workspace_fixture.h"

namespace morvena::testing {
namespace {

using Expert = WorkspaceTest;
using State = CheckPointState;

// Visible steps until the task finishes; the number of steps taken.
int solve_visibly(ComplexOperation& task, int bound = 200) {
    // A task that does not finish returns the bound itself, so callers also check finished() or a
    // smaller limit.
    int steps = 0;
    while (!task.finished() && steps < bound) {
        task.expert_step();
        ++steps;
    }
    return steps;
}

// Follows one task through its three visible steps. Check point 0 stands for the triangular form
// and check point 1 for the determinant.
TEST_F(Expert, DeterminantStepByStep) {
    auto task = make<DeterminantTask>(rows({{"2", "1"}, {"4", "3"}}));
    task->expert_step();
    // The order of the texts is pinned: the task's introduction, that of the triangular form, then
    // the operation. Row 1 times -2 goes onto row 2, giving 4 - 2*2 = 0 and 3 - 2*1 = 1.
    EXPECT_EQ(recorder.texts(),
              (std::vector<std::string>{text("determinant_exp0"), text("triangle_matrix_exp0"),
                                        format("sum_str2", {"1", "2", "-2"})}));
    ASSERT_EQ(recorder.matrices().size(), 1u);
    EXPECT_TRUE(recorder.matrices()[0].is_equal(rows({{"2", "1"}, {"0", "1"}})));
    // The missing answer is reported when the first step reaches the point, before the expert has
    // completed it.
    EXPECT_EQ(recorder.states, (std::vector<std::pair<int, State>>{{0, State::not_answered}}));

    recorder.clear();
    task->expert_step();  // the triangular form is reached: the check point passes it on
    EXPECT_EQ(recorder.texts(), (std::vector<std::string>{text("triangle_matrix_exp2")}));
    EXPECT_EQ(recorder.states.back(), (std::pair<int, State>{0, State::by_expert}));
    // Completing check point 0 is a step of its own; the determinant is still to come.
    EXPECT_FALSE(task->finished());

    recorder.clear();
    task->expert_step();
    EXPECT_TRUE(task->finished());
    ASSERT_EQ(recorder.matrices().size(), 1u);
    // The determinant is shown as a 1 by 1 matrix holding the product of the diagonal, 2 * 1 = 2.
    EXPECT_TRUE(recorder.matrices()[0].is_equal(rows({{"2"}})));
    EXPECT_EQ(recorder.states.back(), (std::pair<int, State>{1, State::by_expert}));
    EXPECT_TRUE(task->result().is_equal(rows({{"2"}})));
}

TEST_F(Expert, DeterminantsOfKnownMatrices) {
    // The cases cover a zero pivot, dependent rows, a zero column, fractions and a single cell.
    // With fractions, 1/2 * 1 - (-1/3) * 2/4 is 1/2 + 1/6 = 2/3.
    struct Case {
        Matrix m;
        const char* determinant;
    } cases[] = {
        {rows({{"0", "1"}, {"2", "3"}}), "-2"},  // a row exchange keeps the sign
        {rows({{"0", "0", "1"}, {"0", "1", "0"}, {"1", "0", "0"}}), "-1"},
        {rows({{"1", "2"}, {"2", "4"}}), "0"},
        {rows({{"0", "0"}, {"0", "5"}}), "0"},
        {rows({{"1/2", "-1/3"}, {"2/4", "1"}}), "2/3"},
        {rows({{"7"}}), "7"},
    };
    for (const Case& c : cases) {
        auto task = make<DeterminantTask>(c.m);
        // get_result carries the task to its end in one call, with no expert_step before it.
        Matrix result = task->get_result();
        EXPECT_TRUE(result.is_equal(rows({{c.determinant}})))
            << Calculator::matrix_to_expression(c.m) << " gave " << Calculator::matrix_to_expression(result);
        EXPECT_TRUE(task->finished());
        EXPECT_FALSE(recorder.shows_red());
    }
}

TEST_F(Expert, CheckPointVerdictsJudgeTheAnswersProperty) {
    // An answer is judged by its properties and not by equality with the expert's matrix. Rows (4,
    // 3) and (0, 1/2) are triangular with determinant 4 * 1/2 = 2, so they pass; rows (2, 1) and
    // (0, 2) are triangular too, but their determinant is 4.
    struct Case {
        const char* name;
        // An empty optional leaves the check point without an answer, which is a different verdict
        // from a wrong one.
        std::optional<Matrix> triangle, determinant;
        std::vector<std::pair<int, State>> states;
    } cases[] = {
        {"both right", rows({{"2", "1"}, {"0", "1"}}), rows({{"2"}}), {{0, State::right}, {1, State::right}}},
        // Another triangular form with the same determinant is right too, "4/2" is 2.
        {"another path",
         rows({{"4", "3"}, {"0", "1/2"}}),
         rows({{"4/2"}}),
         {{0, State::right}, {1, State::right}}},
        {"wrong form", rows({{"2", "1"}, {"4", "3"}}), rows({{"2"}}), {{0, State::wrong}, {1, State::right}}},
        {"wrong determinant",
         rows({{"2", "1"}, {"0", "2"}}),
         rows({{"3"}}),
         {{0, State::wrong}, {1, State::wrong}}},
        {"unanswered", std::nullopt, std::nullopt, {{0, State::not_answered}, {1, State::not_answered}}},
    };
    for (const Case& c : cases) {
        recorder.clear();
        auto task = make<DeterminantTask>(rows({{"2", "1"}, {"4", "3"}}));
        // The answers have to be in place before execute, which judges them as it passes the check
        // points.
        if (c.triangle) task->check_point(0).set_user_result(*c.triangle);
        if (c.determinant) task->check_point(1).set_user_result(*c.determinant);
        task->execute();  // the silent check
        // Comparing the whole list proves that each point is reported once and in order. A wrong
        // form at point 0 does not spoil a right determinant at point 1.
        EXPECT_EQ(recorder.states, c.states) << c.name;
        EXPECT_TRUE(recorder.shown.empty()) << c.name;
        EXPECT_TRUE(task->finished()) << c.name;
        // The result is the expert's own 2, even in the case where the answer given was 3.
        EXPECT_TRUE(task->result().is_equal(rows({{"2"}}))) << c.name;
    }
}

TEST_F(Expert, AWrongAnswerIsRedoneVisiblyAndARightOneIsNot) {
    auto task = make<DeterminantTask>(rows({{"2", "1"}, {"4", "3"}}));
    // This answer is triangular, but its determinant is 1 and not 2, so the verdict is wrong and
    // the expert performs the elimination.
    task->check_point(0).set_user_result(rows({{"1", "1"}, {"0", "1"}}));
    task->expert_step();
    EXPECT_EQ(recorder.states.front(), (std::pair<int, State>{0, State::wrong}));
    EXPECT_EQ(recorder.matrices().size(), 1u) << "the expert shows its own step";

    // Both tasks report to the same recorder, so it is emptied to make the first state below
    // belong to the second task.
    recorder.clear();
    auto right = make<DeterminantTask>(rows({{"2", "1"}, {"4", "3"}}));
    right->check_point(0).set_user_result(rows({{"2", "1"}, {"0", "1"}}));
    right->expert_step();
    EXPECT_EQ(recorder.states.front(), (std::pair<int, State>{0, State::right}));
    // A right answer closes the point within the same step, with no elimination left to show for
    // it.
    EXPECT_TRUE(right->check_point(0).finished());
}

// A source that is not square ends the task in one step. For the determinant both check points are
// marked wrong although nobody answered them, so no point is left open.
TEST_F(Expert, NonSquareSourcesAreRefusedAtOnce) {
    auto determinant = make<DeterminantTask>(rows({{"1", "2", "3"}}));
    determinant->expert_step();
    EXPECT_TRUE(determinant->finished());
    EXPECT_EQ(recorder.texts(), (std::vector<std::string>{text("determinant_exp1")}));
    EXPECT_EQ(recorder.states, (std::vector<std::pair<int, State>>{{0, State::wrong}, {1, State::wrong}}));

    recorder.clear();
    auto inverse = make<InversMatrixTask>(rows({{"1", "2"}}));
    inverse->expert_step();
    EXPECT_TRUE(inverse->finished());
    EXPECT_EQ(recorder.texts(), (std::vector<std::string>{text("inverse_matrix_exp3")}));
}

TEST_F(Expert, InverseStepByStepAndSingularMatrices) {
    auto task = make<InversMatrixTask>(rows({{"2", "1"}, {"1", "1"}}));
    int steps = solve_visibly(*task);
    EXPECT_TRUE(task->finished());
    EXPECT_LT(steps, 20);
    // The determinant is 2*1 - 1*1 = 1, which keeps the inverse in whole numbers: rows (1, -1) and
    // (-1, 2).
    EXPECT_TRUE(task->result().is_equal(rows({{"1", "-1"}, {"-1", "2"}})));
    // Check points count from 0, so the inverse is completed at the fifth one.
    EXPECT_EQ(recorder.states.back(), (std::pair<int, State>{4, State::by_expert}));
    EXPECT_FALSE(recorder.shows_red());

    // One matrix has dependent rows and the other only zeros. In both a single step is enough to
    // find that no inverse exists and to say so last.
    for (Matrix singular : {rows({{"1", "2"}, {"2", "4"}}), rows({{"0", "0"}, {"0", "0"}})}) {
        recorder.clear();
        auto none = make<InversMatrixTask>(singular);
        none->expert_step();
        EXPECT_TRUE(none->finished());
        EXPECT_EQ(recorder.texts().back(), text("inverse_matrix_exp4"));
    }
}

TEST_F(Expert, RankRemovesOneZeroRowPerStep) {
    // Subtracting twice row 1 turns row 2 into zeros, so two zero rows have to go and one row
    // remains, which makes the rank 1.
    auto task = make<RankTask>(rows({{"1", "2"}, {"2", "4"}, {"0", "0"}}));
    solve_visibly(*task);
    EXPECT_TRUE(task->result().is_equal(rows({{"1"}})));
    int removals = 0;
    // Either row number counts, because the second removal may name row 2 again or row 3,
    // depending on which zero row goes first. The total of two shows that they are not removed
    // together.
    for (const std::string& t : recorder.texts())
        if (t == format("del_str", {"2"}) || t == format("del_str", {"3"})) ++removals;
    EXPECT_EQ(removals, 2);

    // The cases include a matrix of zeros, a leading zero column and a single column. In the
    // matrix of 1 to 9 the first and third rows add up to twice the second, so its rank is 2.
    struct Case {
        Matrix m;
        const char* rank;
    } cases[] = {
        {rows({{"0", "0"}, {"0", "0"}}), "0"},
        {rows({{"0", "1", "2"}, {"0", "2", "4"}}), "1"},
        {rows({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}), "2"},
        {rows({{"1"}, {"2"}, {"3"}}), "1"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(make<RankTask>(c.m)->get_result().is_equal(rows({{c.rank}})))
            << Calculator::matrix_to_expression(c.m);
}

TEST_F(Expert, LinearSystemsOfEachKind) {
    // The last column of each matrix is the right-hand side. Free unknowns become the parameters a
    // and a2: x + 2y - z = 3 with y = a and z = a2 gives x = 3-2*a+a2.
    struct Case {
        const char* name;
        Matrix augmented;
        const char* verdict;
        // Without a solution there are no roots, and the result is expected to equal the source
        // matrix.
        Matrix roots;
    } cases[] = {
        {"one solution", rows({{"1", "1", "3"}, {"1", "-1", "1"}}), "roots_exp2", rows({{"2"}, {"1"}})},
        {"pivot below", rows({{"0", "2", "4"}, {"3", "0", "3"}}), "roots_exp2", rows({{"1"}, {"2"}})},
        {"more equations", rows({{"1", "0", "1"}, {"0", "1", "2"}, {"1", "1", "3"}}), "roots_exp2",
         rows({{"1"}, {"2"}})},
        {"no solution", rows({{"1", "1", "1"}, {"1", "1", "2"}}), "roots_exp4",
         rows({{"1", "1", "1"}, {"1", "1", "2"}})},
        {"a parameter", rows({{"1", "1", "2"}, {"2", "2", "4"}}), "roots_exp3", rows({{"2-a"}, {"a"}})},
        {"two parameters", rows({{"1", "2", "-1", "3"}}), "roots_exp3", rows({{"3-2*a+a2"}, {"a"}, {"a2"}})},
    };
    for (const Case& c : cases) {
        recorder.clear();
        auto task = make<SystemLinearTask>(c.augmented);
        int steps = solve_visibly(*task);
        EXPECT_TRUE(task->finished()) << c.name;
        EXPECT_LT(steps, 50) << c.name;
        std::vector<std::string> texts = recorder.texts();
        // The verdict is searched for in the whole list, since other texts may follow it.
        EXPECT_NE(std::find(texts.begin(), texts.end(), text(c.verdict)), texts.end()) << c.name;
        EXPECT_TRUE(task->result().is_equal(c.roots))
            << c.name << ": " << Calculator::matrix_to_expression(task->result());
        EXPECT_FALSE(recorder.shows_red()) << c.name;
    }
}

TEST_F(Expert, UniqueRootsFollowTheirText) {
    // The equations 2x + y = 5 and x - y = 1 give x = 2 and y = 1.
    auto task = make<SystemLinearTask>(rows({{"2", "1", "5"}, {"1", "-1", "1"}}));
    solve_visibly(*task);
    std::vector<ViewObject>& shown = recorder.shown;
    // At least two entries are needed, or size() - 2 below would wrap around to a huge index.
    ASSERT_GE(shown.size(), 2u);
    // get_if gives null when the entry is of another kind, so the two pointers also check the
    // order: an explanation, then a matrix. They are asserted before being used.
    const auto* last_text = std::get_if<Explanation>(&shown[shown.size() - 2]);
    const auto* last_matrix = std::get_if<Matrix>(&shown.back());
    ASSERT_TRUE(last_text && last_matrix);
    EXPECT_EQ(last_text->text, text("roots_exp5"));
    EXPECT_TRUE(last_matrix->is_equal(rows({{"2"}, {"1"}})));
}

TEST_F(Expert, CharacteristicPolynomialCoefficients) {
    // det(A - tE) = t^2 - 5t - 2, -t^3 + 14t^2 - 35t + 22 and 5 - t, as coefficients of t^0, t^1, ...
    struct Case {
        Matrix m;
        // A single column with n entries for an n by n matrix. The leading term is left out
        // because its coefficient is fixed at 1 or -1 by the size: t^2 - 5t - 2 is held as -2 and
        // -5.
        Matrix coefficients;
    } cases[] = {
        {rows({{"1", "2"}, {"3", "4"}}), rows({{"-2"}, {"-5"}})},
        {rows({{"2", "0", "0"}, {"0", "3", "4"}, {"0", "4", "9"}}), rows({{"22"}, {"-35"}, {"14"}})},
        {rows({{"5"}}), rows({{"5"}})},
    };
    for (const Case& c : cases) {
        recorder.clear();
        auto task = make<XarakterTask>(c.m);
        int steps = solve_visibly(*task);
        // The visible work is coarse here: even the 3 by 3 matrix may take at most three steps.
        EXPECT_LE(steps, 3);
        EXPECT_TRUE(task->result().is_equal(c.coefficients))
            << Calculator::matrix_to_expression(task->result());
    }
}

TEST_F(Expert, AnEngineFailureEndsTheTaskInRed) {
    // The bad value sits in the first pivot position, so the elimination meets it at once.
    auto task = make<DeterminantTask>(rows({{"1/0", "1"}, {"2", "3"}}));
    solve_visibly(*task);
    EXPECT_TRUE(task->finished());
    // A failed task is finished as well, which is what lets loops such as solve_visibly end.
    EXPECT_TRUE(task->failed());
    EXPECT_TRUE(recorder.shows_red());
    // The engine's error word must not turn up as a cell value in a matrix that is shown.
    for (const Matrix& m : recorder.matrices()) EXPECT_NE(m.value(1, 1), "DIVISION_BY_ZERRO");
}

TEST(ExpertWithoutEngine, FailsCleanly) {
    // The parts are built by hand because the engine has to be missing. They are declared before
    // the task that works through them, so they are destroyed after it.
    LangTable langs;
    Calculator calculator("/nonexistent/engine", {});
    Workspace workspace(calculator, langs, 0);
    DeterminantTask task(workspace);
    // The source comes first, then the check points and the output, all before the first step.
    task.set_source(rows({{"2", "1"}, {"4", "3"}}));
    task.create_check_points();
    Recorder recorder;
    task.set_output(recorder.output());
    solve_visibly(task);
    EXPECT_TRUE(task.failed());
    EXPECT_TRUE(recorder.shows_red());
    // With no engine no step can be computed, so there is a red message and no matrix.
    EXPECT_TRUE(recorder.matrices().empty());
}

using ElementaryOperations = WorkspaceTest;

TEST_F(ElementaryOperations, DeletionNeedsZerosAsTheEngineJudgesThem) {
    // Zero is a matter of value: "0/1" counts as zero, so a row of "0" and "0/1" can go. One other
    // value, as the 5 at the bottom of a column, refuses the deletion.
    struct Case {
        Matrix m;
        bool row;  // else a column
        int index;
        std::optional<Matrix> result;  // nothing: refused
    } cases[] = {
        {rows({{"0", "0/1"}, {"1", "2"}}), true, 1, rows({{"1", "2"}})},
        {rows({{"0", "1"}, {"1", "2"}}), true, 1, std::nullopt},
        {rows({{"0", "1"}, {"0", "2"}, {"0", "3"}}), false, 1, rows({{"1"}, {"2"}, {"3"}})},
        {rows({{"0", "1"}, {"0", "2"}, {"5", "3"}}), false, 1, std::nullopt},
        {rows({{"0", "1"}}), true, 3, std::nullopt},  // no such row
    };
    for (const Case& c : cases) {
        recorder.clear();
        std::unique_ptr<PrimitiveOperation> op;
        if (c.row)
            op = std::make_unique<DeleteLineOperation>(*workspace, c.m, c.index);
        else
            op = std::make_unique<DeleteColumnOperation>(*workspace, c.m, c.index);
        op->set_output(recorder.output());
        op->execute();
        // An operation shows one object in either case: the new matrix or the refusal.
        ASSERT_EQ(recorder.shown.size(), 1u);
        if (c.result) {
            ASSERT_EQ(recorder.matrices().size(), 1u);
            EXPECT_TRUE(recorder.matrices()[0].is_equal(*c.result));
        } else {
            EXPECT_TRUE(recorder.shows_red());
            // A row number that does not exist gets the same refusal text as a row that is not
            // zero.
            EXPECT_EQ(recorder.texts()[0], text(c.row ? "deny_delete_line" : "deny_delete_column"));
        }
    }
}

TEST_F(ElementaryOperations, EachOperationOutputsItsMatrix) {
    Matrix m = rows({{"1", "2"}, {"3", "4"}});
    Matrix other = rows({{"1", "0"}, {"0", "-1"}});
    struct Case {
        const char* name;
        std::unique_ptr<PrimitiveOperation> op;
        Matrix expected;
    };
    // Filled by push_back because a case owns its operation through unique_ptr, and an initializer
    // list would have to copy it.
    std::vector<Case> cases;
    // Row 1 times -3 is added to row 2: 3 - 3 = 0 and 4 - 6 = -2.
    cases.push_back({"add lines", std::make_unique<AddLinesOperation>(*workspace, m, 1, "-3", 2),
                     rows({{"1", "2"}, {"0", "-2"}})});
    cases.push_back({"multiply a row", std::make_unique<MultyLineOperation>(*workspace, m, 2, "1/2"),
                     rows({{"1", "2"}, {"3/2", "2"}})});
    // Swapping a row with itself is accepted and still outputs the matrix, unchanged.
    cases.push_back({"swap with itself", std::make_unique<ChangeLineOperation>(*workspace, m, 1, 1), m});
    cases.push_back({"swap columns", std::make_unique<ChangeColumnsOperation>(*workspace, m, 1, 2),
                     rows({{"2", "1"}, {"4", "3"}})});
    // The new row takes the given number and pushes the later rows down.
    cases.push_back({"insert a row", std::make_unique<InsertLineOperation>(*workspace, m, 2),
                     rows({{"1", "2"}, {"0", "0"}, {"3", "4"}})});
    // Number 3 is one past the last column of this matrix, so the new column is appended.
    cases.push_back({"insert a column", std::make_unique<InsertColumnOperation>(*workspace, m, 3),
                     rows({{"1", "2", "0"}, {"3", "4", "0"}})});
    cases.push_back({"add matrices", std::make_unique<AddMatrixOperation>(*workspace, m, other),
                     rows({{"2", "2"}, {"3", "3"}})});
    // The right operand has 1 and -1 on its diagonal, so the product keeps the first column and
    // negates the second.
    cases.push_back({"multiply matrices", std::make_unique<MultyplyMatrixOperation>(*workspace, m, other),
                     rows({{"1", "-2"}, {"3", "-4"}})});
    cases.push_back({"transpose", std::make_unique<GetTransponMatrixOperation>(*workspace, m),
                     rows({{"1", "3"}, {"2", "4"}})});
    for (Case& c : cases) {
        recorder.clear();
        c.op->set_output(recorder.output());
        c.op->execute();
        // Asserted before the element is read; a refusal or a second output would fail here with
        // the case's name.
        ASSERT_EQ(recorder.matrices().size(), 1u) << c.name;
        EXPECT_TRUE(recorder.matrices()[0].is_equal(c.expected))
            << c.name << ": " << Calculator::matrix_to_expression(recorder.matrices()[0]);
    }
    // An inserted row of "0" can be deleted again at once.
    recorder.clear();
    DeleteLineOperation again(*workspace, rows({{"1", "2"}, {"0", "0"}, {"3", "4"}}), 2);
    again.set_output(recorder.output());
    again.execute();
    ASSERT_EQ(recorder.matrices().size(), 1u);
    // Deleting the inserted row brings back the matrix from before the insertion.
    EXPECT_TRUE(recorder.matrices()[0].is_equal(m));
}

}  // namespace
}  // namespace morvena::testing
