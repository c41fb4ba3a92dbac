// Work that never ends by itself, or nests deeper than the stack holds, ends its request in a hosted
// machine: the host lives, the log says why, and the machine answers its next request.
#include <pthread.h>

#include <functional>
#include <string>

#include "engine_library.h"

namespace ovr::testing {
namespace {

// The calculator module with two entries that call themselves, 90 a procedure and 91 a rule system,
// started on the build's engine folder with its libraries.
constexpr const char* kCalculatorEngine = CALCULATOR_ENGINE_FOLDER "/ovrm.so";
constexpr const char* kCalculatorSource = "-s " CALCULATOR_SOURCE;

// Runs the work on a thread of its own with the stack size given, as a host with small threads would.
void on_thread_with_stack(std::size_t stack_size, const std::function<void()>& work) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, stack_size), 0);
    pthread_t thread;
    auto run = [](void* w) -> void* {
        (*static_cast<const std::function<void()>*>(w))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// An expression the reader takes (its operators nest below the reader's limit) but too deep to check
// and calculate on any stack of the usual sizes.
std::string deep_sum(int operators) {
    std::string text = "1";
    for (int i = 0; i < operators; ++i) text += "+!1";
    return text;
}

class BoundedRecursion : public ::testing::Test {
  protected:
    // Each runaway request fails with its message in the log, then a calculation answers right.
    void expect_runaway_requests_end(HostedMachine& m, std::ostringstream& log) {
        constexpr const char* kStack = "nested too deeply: the stack is exhausted";
        const struct {
            int solve_type;
            std::string task;
            const char* message;
        } runaways[] = {
            {90, "1", kStack},            // the procedure calling itself inside an expression
            {91, "1", kStack},            // the rule system applying itself to its right-hand side
            {1, deep_sum(9000), kStack},  // a request nested deeper than the stack holds
            {92, "1", "nested too deeply: too many open frames"},  // calling itself as a statement
            {90, "2", kStack},            // and once more, after the others
        };
        for (const auto& r : runaways) {
            log.str("");
            Reply reply = m.ask(r.solve_type, r.task.c_str());
            EXPECT_FALSE(reply.ok) << r.solve_type;
            EXPECT_EQ(reply.answer, "(none)") << r.solve_type;
            EXPECT_NE(log.str().find(r.message), std::string::npos)
                << r.solve_type << ": " << log.str().substr(0, 2000);
            EXPECT_EQ(m.ask(1, "1//2+!1//3").answer, "simple_frac(5,6)") << "after " << r.solve_type;
        }
    }

    EngineLibrary engine;
};

TEST_F(BoundedRecursion, AStartTaskThatNeverEndsFailsTheStartAndTheHostStartsAnother) {
    for (const char* source : {"runaway_procedure.ovr", "runaway_rules.ovr"}) {
        std::ostringstream log;
        HostedMachine runaway(engine, std::string("-s ") + source, &log);
        EXPECT_FALSE(runaway.started) << source;
        EXPECT_NE(log.str().find("nested too deeply: the stack is exhausted"), std::string::npos)
            << source << ": " << log.str().substr(0, 2000);
        HostedMachine next(engine, "-l fixture.skein", &log);
        ASSERT_TRUE(next.started) << "after " << source;
        EXPECT_EQ(next.ask(1, "1, 2").answer, "2,1") << "after " << source;
    }
}

TEST_F(BoundedRecursion, RunawayRequestsFailAndTheMachineAnswersTheNext) {
    std::ostringstream log;
    HostedMachine m(engine, kCalculatorSource, &log, kCalculatorEngine);
    ASSERT_TRUE(m.started) << log.str();
    expect_runaway_requests_end(m, log);
}

TEST_F(BoundedRecursion, TheGuardKeepsToTheStackOfASmallHostThread) {
    std::ostringstream log;
    HostedMachine m(engine, kCalculatorSource, &log, kCalculatorEngine);
    ASSERT_TRUE(m.started) << log.str();
    on_thread_with_stack(256 * 1024, [&] {
        EXPECT_EQ(m.ask(1, "1//2+!1//3").answer, "simple_frac(5,6)");
        expect_runaway_requests_end(m, log);
    });
    EXPECT_EQ(m.ask(1, "(2#!(1//2))+!1//3").answer, "mixed_frac(2,5,6)");  // back on the test's own stack
}

}  // namespace
}  // namespace ovr::testing
