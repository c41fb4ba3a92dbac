// Named locks between processes: one holder at a time, seen by a probe, free the moment the holder dies.
#include "named_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_folder.h"

extern char** environ;

namespace platform {
namespace {

class NamedLocks : public ::testing::Test {
  protected:
    // A child process that takes the lock, tells us and then waits to be killed.
    pid_t holder(std::string_view name) {
        // The pipe makes the parent wait until the child has tried the lock; without it a test
        // could probe before the child holds anything.
        int ready[2];
        if (::pipe(ready) != 0) return -1;
        pid_t child = ::fork();
        if (child == 0) {
            NamedLock lock = NamedLock::acquire(folder_.path(), name);
            char byte = lock.held() ? 'y' : 'n';
            if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
            // pause returns after a handled signal, so the loop keeps the child, and with it the
            // lock object, alive until it is killed. The child must not return into the test
            // runner.
            for (;;) ::pause();
        }
        char byte = 'n';
        // Only a 'y' counts: an 'n' or a failed read makes holder return -1, which the caller's
        // ASSERT_GT catches.
        bool held = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
        return held ? child : -1;
    }

    testing::TempFolder folder_;
};

TEST_F(NamedLocks, ASecondHolderIsRefusedAndTheProbeSeesTheHolderUntilItIsKilled) {
    pid_t child = holder("APP_PLANDESK_10");
    ASSERT_GT(child, 0);
    NamedLock second = NamedLock::acquire(folder_.path(), "APP_PLANDESK_10");
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.held_elsewhere());
    EXPECT_EQ(probe_lock(folder_.path(), "APP_PLANDESK_10"), LockState::held);
    EXPECT_EQ(probe_lock(folder_.path(), "APP_CLASSDESK_KIV_10"), LockState::free);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned, so the child is gone and its descriptors are closed; a probe straight
    // after kill could still find the lock held.
    EXPECT_EQ(probe_lock(folder_.path(), "APP_PLANDESK_10"), LockState::free);
    EXPECT_TRUE(NamedLock::acquire(folder_.path(), "APP_PLANDESK_10").held());
}

TEST_F(NamedLocks, AProbeLeavesTheLockFreeAndAHolderOfThisProcessCountsToo) {
    EXPECT_EQ(probe_lock(folder_.path(), "APP_CLASSDESK_KIV_10"), LockState::free);
    NamedLock lock = NamedLock::acquire(folder_.path(), "APP_CLASSDESK_KIV_10");
    ASSERT_TRUE(lock.held()) << lock.error();
    EXPECT_EQ(probe_lock(folder_.path(), "APP_CLASSDESK_KIV_10"), LockState::held);
    NamedLock moved = std::move(lock);
    // The moved-from object is still in scope, so this checks that the move carried the lock over
    // and did not drop it.
    EXPECT_EQ(probe_lock(folder_.path(), "APP_CLASSDESK_KIV_10"), LockState::held);
}

TEST_F(NamedLocks, AProgramStartedByTheHolderDoesNotKeepTheLock) {
    pid_t sleeper = 0;
    {
        NamedLock lock = NamedLock::acquire(folder_.path(), "APP_PLANDESK_10");
        ASSERT_TRUE(lock.held());
        char program[] = "/bin/sleep", seconds[] = "10";
        char* arguments[] = {program, seconds, nullptr};
        // Null file actions and attributes let the program inherit each descriptor not marked
        // close-on-exec. It sleeps 10 seconds, so it is still running when the block ends and the
        // lock object is destroyed.
        ASSERT_EQ(::posix_spawn(&sleeper, program, nullptr, nullptr, arguments, environ), 0);
    }
    EXPECT_EQ(probe_lock(folder_.path(), "APP_PLANDESK_10"), LockState::free);
    ::kill(sleeper, SIGKILL);
    ::waitpid(sleeper, nullptr, 0);
}

TEST_F(NamedLocks, NamesThatAreNotOneFileOfTheFolderAreRefused) {
    for (std::string_view name : {"", "../APP_PLANDESK_10", "a/b", ".hidden", ".."}) {
        NamedLock lock = NamedLock::acquire(folder_.path(), name);
        EXPECT_FALSE(lock.held()) << name;
        EXPECT_FALSE(lock.held_elsewhere()) << name;
        EXPECT_FALSE(lock.error().empty()) << name;
        EXPECT_EQ(probe_lock(folder_.path(), name), LockState::unusable) << name;
    }
    // "../APP_PLANDESK_10" joined to the folder would land beside it, so a lock file there would
    // show that the name was used.
    EXPECT_FALSE(std::filesystem::exists(folder_.path().parent_path() / "APP_PLANDESK_10.lock"));
}

}  // namespace
}  // namespace platform
