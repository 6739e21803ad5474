/*
 * Checks that a data folder has one holder at a time, within one process and between two, and that
 * the lock comes free when its holder ends or is killed. Each test locks a temporary folder of its
 * own. A folder that does not exist must give a different state from a lock already taken.
 */
#include "engine/DataDirLock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/TempDir.hpp"

namespace {

using State = tt::DataDirLock::State;

TEST(DataDirLockTest, OneHolderAtATimeAndTheSecondLearnsWho) {
    testing_support::TempDir dir;
    {
        tt::DataDirLock first = tt::DataDirLock::acquire(dir.path());
        ASSERT_EQ(first.state(), State::held);
        // A second attempt from the same process is refused too, and the holder it names is this
        // very process.
        tt::DataDirLock second = tt::DataDirLock::acquire(dir.path());
        EXPECT_EQ(second.state(), State::held_by_other);
        EXPECT_EQ(second.why(), "process " + std::to_string(getpid()));
    }
    EXPECT_EQ(tt::DataDirLock::acquire(dir.path()).state(), State::held)
        << "the lock goes with its holder";
}

TEST(DataDirLockTest, AKilledHolderNeverBlocksTheNextStart) {
    testing_support::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        tt::DataDirLock lock = tt::DataDirLock::acquire(dir.path());
        const char held = lock.state() == State::held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) {
            _exit(2);
        }
        pause();  // until killed
        _exit(0);
    }
    char held = 0;
    // Blocks until the child has tried for the lock, so the parent's attempt cannot come first.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    tt::DataDirLock blocked = tt::DataDirLock::acquire(dir.path());
    EXPECT_EQ(blocked.state(), State::held_by_other);
    EXPECT_EQ(blocked.why(), "process " + std::to_string(child));

    kill(child, SIGKILL);
    // The signal alone does not mean the child has ended. Waiting for it does, and only then is
    // its lock sure to be gone.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(tt::DataDirLock::acquire(dir.path()).state(), State::held);
}

TEST(DataDirLockTest, AFolderWithoutRoomForTheLockIsUnavailable) {
    testing_support::TempDir dir;
    tt::DataDirLock lock = tt::DataDirLock::acquire(dir.path() / "missing");
    EXPECT_EQ(lock.state(), State::unavailable);
    EXPECT_EQ(lock.why(), "No such file or directory");
}

}  // namespace
