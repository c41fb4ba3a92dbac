// Seeded integer matrices of 2 by 2 to 4 by 4 solved by the expert in visible steps and checked by SymPy,
// run as an independent program: determinants, ranks, inverses, the roots of systems and characteristic
// polynomials. Every run ends within a step bound.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "multi_step_tasks.h"
#include "workspace_fixture.h"

namespace morvena::testing {
namespace {

// Counts calls of expert_step, so a task that never finishes becomes a failed expectation and not
// a hanging run.
constexpr int kVisibleStepBound = 400;

// Commas separate the cells and semicolons the rows, with nothing after the last cell: the rows
// (1, 2) and (3, 4) become "1,2;3,4".
std::string written(const Matrix& m) {
    std::string text;
    for (int i = 1; i <= m.rows(); ++i)
        for (int j = 1; j <= m.columns(); ++j)
            text += m.value(i, j) + (j < m.columns() ? "," : i < m.rows() ? ";" : "");
    return text;
}

// The draws form one sequence from a fixed seed, so a run can be repeated. Adding, removing or
// moving a draw changes the matrices that follow it.
class Generator {
  public:
    // Small values make singular matrices and dependent rows frequent.
    Matrix matrix(int rows, int columns) {
        Matrix m(rows, columns);
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= columns; ++j) m.set_value(i, j, std::to_string(pick(-3, 3)));
        // About one matrix in four gets its last row replaced by k times the first, which makes it
        // dependent; k = 0 gives a zero row. std::stoi is enough because the cells were just
        // written as integers.
        if (pick(0, 3) == 0 && rows > 1) {
            int k = pick(-2, 2);
            for (int j = 1; j <= columns; ++j)
                m.set_value(rows, j, std::to_string(k * std::stoi(m.value(1, j))));
        }
        return m;
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  private:
    std::mt19937 rng_{20261217};
};

using ExpertOracle = WorkspaceTest;

// Writes one tab-separated line per problem with its kind, matrix and answer, then feeds the file
// to the script and expects silence.
TEST_F(ExpertOracle, AgreesWithSymPy) {
    Generator generate;
    // The process id keeps test runs that go on at the same time from sharing a file.
    std::filesystem::path answers =
        std::filesystem::temp_directory_path() / ("expert_oracle_" + std::to_string(getpid()) + ".tsv");
    std::ofstream out(answers);
    auto solve = [&](const char* kind, std::unique_ptr<ComplexOperation> task, const Matrix& m) {
        int steps = 0;
        while (!task->finished() && steps < kVisibleStepBound) {
            task->expert_step();
            ++steps;
        }
        EXPECT_TRUE(task->finished())
            << kind << " of " << written(m) << " did not end in " << kVisibleStepBound;
        EXPECT_FALSE(task->failed()) << kind << " of " << written(m);
        return task->result();
    };
    for (int n = 2; n <= 4; ++n)
        for (int round = 0; round < 6; ++round) {
            Matrix square = generate.matrix(n, n);
            out << "determinant\t" << written(square) << "\t"
                << written(solve("determinant", make<DeterminantTask>(square), square)) << "\n";
            // The column count runs from n - 1 to n + 1, so tall, square and wide matrices all can
            // occur.
            Matrix wide = generate.matrix(n, n + generate.pick(-1, 1));
            out << "rank\t" << written(wide) << "\t" << written(solve("rank", make<RankTask>(wide), wide))
                << "\n";

            // Cleared so that the last text read below belongs to this inverse; that text tells a
            // refusal from a result.
            recorder.clear();
            Matrix inverse = solve("inverse", make<InversMatrixTask>(square), square);
            bool refused = recorder.texts().back() == text("inverse_matrix_exp4");
            out << "inverse\t" << written(square) << "\t" << (refused ? "none" : written(inverse)) << "\n";

            Matrix system = generate.matrix(n, n + 1);
            recorder.clear();
            Matrix roots = solve("system", make<SystemLinearTask>(system), system);
            std::vector<std::string> texts = recorder.texts();
            auto said = [&](const char* key) {
                return std::find(texts.begin(), texts.end(), text(key)) != texts.end();
            };
            // The verdict text decides before the matrix is used, because result() alone does not
            // tell a unique solution from the other outcomes.
            out << "system\t" << written(system) << "\t"
                << (said("roots_exp4")   ? "none"
                    : said("roots_exp3") ? "many"
                                         : written(roots))
                << "\n";

            if (round < 3)
                out << "polynomial\t" << written(square) << "\t"
                    << written(solve("polynomial", make<XarakterTask>(square), square)) << "\n";
        }
    // Closing flushes the file, which the script is about to read.
    out.close();

    // Standard error joins the pipe, so a Python failure shows up in the test message.
    std::string command = "/usr/bin/python3 " EXPERT_ORACLE " < " + answers.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string disagreements;
    char buffer[4096];
    // The output is read to its end before pclose waits, since a full pipe would block the script.
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        disagreements.append(buffer, got);
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << disagreements;
    EXPECT_EQ(disagreements, "");
    std::filesystem::remove(answers);
}

}  // namespace
}  // namespace morvena::testing
