// Task hand-over to sibling programs: which pairs go out, what arrives, and that refused pairs start nothing.
#include "program_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "handover_receiver.h"
#include "module_settings.h"
#include "temp_folder.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

// An install folder whose four programs only leave a mark that they were started, and a runtime folder.
class Launcher : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(install_.path() / "kernel" / "bin");
        for (const char* program : {"Stepdesk", "Plotdesk", "Plandesk", "Classdesk", "Calcdesk"}) {
            fs::path file = install_.path() / "kernel" / "bin" / program;
            std::ofstream(file) << "#!/bin/sh\ntouch '" << (install_.path() / "started").string() << "'\n";
            // The owner's execute right is needed for the launcher to be able to run the script.
            fs::permissions(file, fs::perms::owner_all);
        }
    }

    // The mark is never removed within a test, so this tells whether anything was started since
    // SetUp, not which program or which send did it.
    bool started() const { return fs::exists(install_.path() / "started"); }

    platform::testing::TempFolder install_;
    platform::testing::TempFolder runtime_{"/tmp", "launcher-test"};
    // Declared after both folders because its initializer uses their paths. The waits are short so
    // that a target that never comes up fails the send quickly.
    CProgramLauncher launcher_{
        runtime_.path(), install_.path(), {std::chrono::milliseconds(300), std::chrono::milliseconds(2000)}};
};

// Covers a program without any accepted kind, kinds that belong to another program, program
// numbers outside the table, and the kinds 1 and 7, which HandoverKind does not define.
TEST_F(Launcher, RefusedPairsStartNothing) {
    struct Case {
        int program;
        std::int32_t kind;
    } cases[] = {{kCalcdesk, kAlgebraTask},
                 {kCalcdesk, kLessonAlgebraTask},
                 {kCalcdesk, kSolvedAlgebraTask},
                 {kStepdesk, kLessonGraphTask},
                 {kPlotdesk, kLessonAlgebraTask},
                 {kPlandesk, kLessonAxisTask},
                 {kClassdesk, kAlgebraTask},
                 {0, kAlgebraTask},
                 {6, kSolvedGraphTask},
                 {kStepdesk, 1},
                 {kStepdesk, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(HandoverTarget(c.program, c.kind), nullptr) << c.program << "/" << c.kind;
        // The sender is 1, not 0, so the refusal can only come from the pair.
        EXPECT_FALSE(launcher_.SendTask({1, c.program, c.kind, "<task/>"})) << c.program << "/" << c.kind;
    }
    EXPECT_FALSE(started());
}

TEST_F(Launcher, AcceptedPairsReachTheirRunningTarget) {
    struct Case {
        int program;
        std::int32_t kind;
        platform::HandoverEndpoint endpoint;
        std::string text;
    } cases[] = {
        {kStepdesk, kAlgebraTask, platform::kStepdeskEndpoint, "<task>0</task>"},
        {kStepdesk, kLessonAlgebraTask, platform::kStepdeskEndpoint, ""},
        {kPlotdesk, kLessonGraphTask, platform::kPlotdeskEndpoint, "graph"},
        {kPlotdesk, kLessonAxisTask, platform::kPlotdeskEndpoint, "axis"},
        {kPlandesk, kSolvedAlgebraTask, platform::kPlandeskEndpoint, "розв'язок"},
        {kClassdesk, kSolvedGraphTask, platform::kClassdeskEndpoint, std::string(100000, 'g')},
    };
    // A receiver on the target's endpoint plays the running program. It must be listening before
    // the send, or the launcher would try to start the script. The texts include an empty one and
    // one of 100000 characters, and both have to arrive unchanged.
    for (const Case& c : cases) {
        platform::HandoverReceiver receiver(runtime_.path(), c.endpoint.name, [] {});
        ASSERT_EQ(receiver.status(), platform::HandoverReceiver::Status::listening) << receiver.error();
        ASSERT_TRUE(launcher_.SendTask({0x1234, c.program, c.kind, c.text})) << c.program << "/" << c.kind;
        std::optional<platform::HandoverMessage> message = receiver.take();
        ASSERT_TRUE(message) << c.program << "/" << c.kind;
        EXPECT_EQ(message->sender, 0x1234u);
        EXPECT_EQ(message->kind, c.kind);
        EXPECT_EQ(message->text, c.text);
        // A second take finds nothing, so each send delivered exactly one message.
        EXPECT_FALSE(receiver.take());
    }
    EXPECT_FALSE(started());
}

TEST_F(Launcher, FalseWhenNothingArrived) {
    // No sender window.
    platform::HandoverReceiver receiver(runtime_.path(), platform::kStepdeskEndpoint.name, [] {});
    // The receiver is listening and the pair is accepted, so the zero sender is the only reason
    // left for the failure.
    EXPECT_FALSE(launcher_.SendTask({0, kStepdesk, kAlgebraTask, "t"}));
    EXPECT_FALSE(receiver.take());

    // A target that is started but never comes up.
    EXPECT_FALSE(launcher_.SendTask({1, kPlotdesk, kLessonGraphTask, "t"}));
    EXPECT_TRUE(started());

    // A target whose program is missing.
    fs::remove(install_.path() / "kernel" / "bin" / "Plandesk");
    // Only the result is checked here, since the mark from the Plotdesk attempt is still in place.
    EXPECT_FALSE(launcher_.SendTask({1, kPlandesk, kSolvedGraphTask, "t"}));
}

}  // namespace
}  // namespace framework
