// The calculator's module solver.skein answering from the engine console's command line, as the
// calculator asks it: requests in the formula editor's engine text, answers in the keywords that the
// editor's engine-text reader turns into its templates (simple_frac, mixed_frac, sqrroot, mns; blanks
// and the "!" after an operator are dropped by the reader, so "0 , 0 5" reads as 0,05).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ovr::testing {
namespace {

struct Request {
    int solve_type;
    std::string task;
    std::string answer;  // the printed result, or the answer word of a failed request; "a|b": either
};

// True when the answer is the expected one, or one of its alternatives "a|b".
bool answer_matches(const std::string& got, const std::string& expected) {
    for (std::size_t from = 0;;) {
        std::size_t bar = expected.find('|', from);
        if (expected.compare(from, bar == std::string::npos ? std::string::npos : bar - from, got) == 0)
            return true;
        if (bar == std::string::npos) return false;
        from = bar + 1;
    }
}

// Runs the console on the solver module with the requests on its command line; the answers in order.
std::vector<std::string> answers(const std::vector<Request>& requests, int& exit_code) {
    std::string command = OVR_PROGRAM " --engine=" ENGINE_FOLDER " -l " SOLVER_MODULE " --";
    for (const Request& r : requests) command += " " + std::to_string(r.solve_type) + " '" + r.task + "'";
    command += " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    int status = pclose(pipe);
    exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    std::vector<std::string> found;
    const std::string result = "    Result    : ";
    for (std::size_t at = output.find("new iteration"); at != std::string::npos;) {
        std::size_t next = output.find("new iteration", at + 1);
        std::string iteration = output.substr(at, next == std::string::npos ? next : next - at);
        std::size_t shown = iteration.find(result);
        std::string answer = "(none)";
        if (shown != std::string::npos) {
            answer = iteration.substr(shown + result.size());
            answer.erase(answer.find('\n'));
        } else {
            for (const char* word : {"DIVISION_BY_ZERRO", "TIME_OUT", "INTERVAL_ERROR", "NORES"})
                if (iteration.find(std::string("\n") + word + "\n") != std::string::npos) answer = word;
        }
        found.push_back(answer);
        at = next;
    }
    if (found.size() != requests.size()) ADD_FAILURE() << output;
    return found;
}

void expect_answers(const std::vector<Request>& requests, int expected_exit_code) {
    int exit_code = -1;
    std::vector<std::string> got = answers(requests, exit_code);
    EXPECT_EQ(exit_code, expected_exit_code);
    for (std::size_t i = 0; i < std::min(got.size(), requests.size()); ++i)
        EXPECT_TRUE(answer_matches(got[i], requests[i].answer))
            << got[i] << " for " << requests[i].solve_type << " " << requests[i].task;
}

TEST(SolverModule, CalculatesExactly) {
    expect_answers(
        {
            {1, "1//2+!1//3", "simple_frac(5,6)"},
            {1, "_sqrt(12)", "2 * sqrroot(3)"},
            {1, "PeriodNum(\"0\",\"\",\"(3)\")+!1//3", "simple_frac(2,3)"},
            {1, "RealNum(\"0\",\"25\")*!4", "1"},
            {1, "(2#!(1//2))+!1//3", "mixed_frac(2,5,6)"},
            {1, "(-1)*(2#!(1//2))", "mns(mixed_frac(2,1,2))"},
            {1, "((-2)#!(1//2))+!(-1)*!1//2", "mns(3)"},
            {1, "3+!(-1)*!_sqrt(8)", "3 - 2 * sqrroot(2)"},
            {1, "(-1)*!_sqrt(3)+!(-1)*!1//2", "mns(simple_frac(1,2)) - sqrroot(3)"},
            {1, "_sqrt(2)/!2", "simple_frac(1,2) * sqrroot(2)"},
            {1, "(2)^!10+!_abs((-7))", "1031"},
            {1, "(1//2)^!(-2)", "4"},
            {1, "_sqrt(2)+!_sqrt(3)", "sqrroot(2) + sqrroot(3)"},
            {1, "(1+!1)//3", "simple_frac(2,3)"},
            {1, "_sqrt(1+!3)", "2"},
        },
        0);
}

TEST(SolverModule, CalculatesToTheChosenDigits) {
    expect_answers(
        {
            {1002, "1", "5"},
            {1001, "1", "1"},
            {1, "1//3", "0 , 33333"},
            {1, "(-1)*!2//3", "mns(0) , 66667"},
            {1, "1//20", "0 , 0 5"},
            {1, "_sqrt(2)", "1 , 41421"},
            {1003, "2", "2"},
            {1, "1//8", "0 , 13"},
            {1, "(-1)*!1//1000", "0"},
            {1, "7//2", "3 , 5"},
            {1003, "0", "0"},
            {1, "5//2", "3"},
            {1003, "34", "0"},
            {1003, "x", "0"},
            {1001, "0", "0"},
            {1, "1//3", "simple_frac(1,3)"},
        },
        0);
}

TEST(SolverModule, AnswersRequestsWithoutValue) {
    expect_answers(
        {
            {1, "x+!1", "NORESE"},
            {1, "1=!1", "NORESE"},
            {1, "_sqrt((-4))", "NORESE"},
            {1, "ov_exit(0)", "NORESE"},
            {1, "calc_digits+!1", "NORESE"},
            // Parts of fractions, roots and decimals are checked like any operand.
            {1, "calc_digits//2", "NORESE"},
            {1, "_sqrt(calc_digits)", "NORESE"},
            {1, "RealNum(\"0\",x)", "NORESE"},
            {1, "PeriodNum(\"0\",\"1\",calc_mode)", "NORESE"},
            // An integer operand is told valid at once; the other operand is still checked.
            {1, "2#!calc_digits", "NORESE"},
            {1, "(-1)*calc_digits", "NORESE"},
            {1, "calc_digits/!3", "NORESE"},
            {1, "calc_mode^!2", "NORESE"},
            {1, "calc_digits#!(1//2)", "NORESE"},
            {1, "_sqrt(2)*!calc_digits", "NORESE"},
            {1, "_sqrt(calc_digits)*!2", "NORESE"},
            {1, "1/!(1+!(-1))", "DIVISION_BY_ZERRO"},
            {1, "2+!2", "4"},  // a failed request leaves the module working
        },
        1);
}

// Requests that once killed, stalled or misled the host: each ends with an answer word (powers past the
// size bound at once, long arithmetic at the time limit) or an answer, and the module answers the next.
TEST(SolverModule, EndsHostileRequestsAndGoesOn) {
    auto repeated = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    std::string product = "10^!19000" + repeated("*!10^!19000", 799);
    std::string nested_roots = repeated("_sqrt(", 1000) + "2" + repeated(")", 1000);
    std::vector<Request> requests = {
        {1, "1.5^!1000000000", "NORESE"},
        {1, "1.5^!(2*!10^!11)", "NORESE"},
        {1, "10.0^!10000000", "NORESE"},
        {1, product, "TIME_OUT"},
        // Whichever comes first: the time limit, or the stack guard's end of the request (no answer word);
        // or, where the stack holds the nesting (an optimised build), the answer, which the printer cuts at
        // its depth limit.
        {1, nested_roots, "TIME_OUT|(none)|" + repeated("sqrroot(", 1000) + "..." + repeated(")", 1000)},
        {1, repeated(")", 100000), "(none)"},  // refused by the reader after a few messages
        {1, "1//0.0", "DIVISION_BY_ZERRO"},
        {1, "1//0.5", "2"},
        {1, "1.5//1", "1 , 5"},
        {1, "0.5//2", "0 , 25"},
        {1001, "1", "1"},
        {1, "1//0.5", "2"},
        {1, "0.5//2", "0 , 25"},
        {1, "1//0.0", "DIVISION_BY_ZERRO"},
        {1001, "0", "0"},
        {1, "1//2+!1//3", "simple_frac(5,6)"},
    };
    expect_answers(requests, 1);
}

}  // namespace
}  // namespace ovr::testing
