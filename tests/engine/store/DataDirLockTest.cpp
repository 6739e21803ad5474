/*
 * Checks that one running copy at a time can own a data folder. Each test calls acquire() on a
 * temporary folder and reads state() and why(); the lock lasts as long as the returned object or
 * its process. The cases cover a second holder, a holder that is killed, a missing folder, and a
 * lock file that is deleted, linked or not a regular file, where the player's notes must also stay
 * unchanged.
 */
#include "engine/store/DataDirLock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/DataDir.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using State = tt::DataDirLock::State;

TEST(DataDirLockTest, OneHolderAtATimeAndTheSecondLearnsWho) {
    testing_support::TempDir dir;
    {
        tt::DataDirLock first =
            tt::DataDirLock::acquire(dir.path(), testing_support::test_lock_file);
        ASSERT_EQ(first.state(), State::held);
        // Both attempts come from this one process, so the refusal must not rely on the two
        // holders being different processes.
        tt::DataDirLock second =
            tt::DataDirLock::acquire(dir.path(), testing_support::test_lock_file);
        EXPECT_EQ(second.state(), State::held_by_other);
        EXPECT_EQ(second.why(), "process " + std::to_string(getpid()));
    }
    EXPECT_EQ(tt::DataDirLock::acquire(dir.path(), testing_support::test_lock_file).state(),
              State::held)
        << "the lock goes with its holder";
}

// The child takes the lock, reports through the pipe and waits, so the parent knows the lock is
// held before it tries.
TEST(DataDirLockTest, AKilledHolderNeverBlocksTheNextStart) {
    testing_support::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        tt::DataDirLock lock =
            tt::DataDirLock::acquire(dir.path(), testing_support::test_lock_file);
        const char held = lock.state() == State::held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) {
            _exit(2);
        }
        // Keeps the lock object alive; returning from this block would release it the ordinary
        // way.
        pause();  // until killed
        // Leaves without running destructors or the test framework's exit code, which belong to
        // the parent; the folder's cleanup is among them.
        _exit(0);
    }
    char held = 0;
    // Blocks until the child has tried for the lock, so no sleep is needed.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    tt::DataDirLock blocked = tt::DataDirLock::acquire(dir.path(), testing_support::test_lock_file);
    EXPECT_EQ(blocked.state(), State::held_by_other);
    EXPECT_EQ(blocked.why(), "process " + std::to_string(child));

    // SIGKILL cannot be caught, so no destructor runs in the child and the system itself has to
    // let go of the lock.
    kill(child, SIGKILL);
    // Waits for the child to be gone; without this the next acquire() could still meet the lock.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(tt::DataDirLock::acquire(dir.path(), testing_support::test_lock_file).state(),
              State::held);
}

TEST(DataDirLockTest, AFolderWithoutRoomForTheLockIsUnavailable) {
    testing_support::TempDir dir;
    // The folder itself does not exist, and acquire() reports the system's error instead of
    // creating it.
    tt::DataDirLock lock =
        tt::DataDirLock::acquire(dir.path() / "missing", testing_support::test_lock_file);
    EXPECT_EQ(lock.state(), State::unavailable);
    EXPECT_EQ(lock.why(), "No such file or directory");
}

// What can happen to the lock file: deleted while a copy runs, or found as a link to another
// file or as no file at all. The folder stays locked for one copy all the same, and no file the
// game did not make is truncated or written.
struct LockFileCase {
    const char* name;
    void (*before)(const std::filesystem::path& folder);  // before the first copy starts
    void (*while_held)(const std::filesystem::path& folder);
    const char* problem;  // what the first copy finds wrong with the file, "" for nothing
};

class LockFile : public testing::TestWithParam<LockFileCase> {};

constexpr const char* kept_text = "notes the player keeps\n";

void write_notes(const std::filesystem::path& file) {
    std::ofstream(file) << kept_text;
}

// Sized from the file, so a shortened or lengthened file differs from kept_text just as changed
// words do.
std::string read_text(const std::filesystem::path& file) {
    std::string text(std::filesystem::file_size(file), '\0');
    std::ifstream(file).read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

TEST_P(LockFile, KeepsASecondCopyOutAndLeavesOtherFilesAlone) {
    const LockFileCase& c = GetParam();
    testing_support::TempDir dir;
    // Present in all cases: the two link cases point the lock file's name at it, and a write or
    // truncation through the link would show here.
    write_notes(dir.path() / "notes.txt");
    if (c.before != nullptr) {
        c.before(dir.path());
    }
    tt::DataDirLock first = tt::DataDirLock::acquire(dir.path(), testing_support::test_lock_file);
    ASSERT_EQ(first.state(), State::held);
    EXPECT_NE(first.lock_file_problem().find(c.problem), std::string::npos)
        << first.lock_file_problem();
    // Searching for an empty text always succeeds, so the check above proves nothing when problem
    // is "". This one then requires that no problem was reported.
    EXPECT_EQ(first.lock_file_problem().empty(), std::string(c.problem).empty());
    if (c.while_held != nullptr) {
        c.while_held(dir.path());
    }
    tt::DataDirLock second = tt::DataDirLock::acquire(dir.path(), testing_support::test_lock_file);
    EXPECT_EQ(second.state(), State::held_by_other) << "two copies would write one folder";
    EXPECT_EQ(read_text(dir.path() / "notes.txt"), kept_text) << "another file was written";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockFile,
    testing::Values(
        LockFileCase{"deleted_while_a_copy_runs", nullptr,
                     [](const std::filesystem::path& folder) {
                         // The first copy still has the file open, but its name is gone. A second
                         // copy would make a new file under that name and could lock it, so a lock
                         // on the file alone would let it in.
                         std::filesystem::remove(folder / testing_support::test_lock_file);
                     },
                     ""},
        LockFileCase{"symbolic_link",
                     [](const std::filesystem::path& folder) {
                         // The target is relative to the link's own folder, so it leads to the
                         // notes beside it.
                         std::filesystem::create_symlink("notes.txt",
                                                         folder / testing_support::test_lock_file);
                     },
                     nullptr, "test.lock is a symbolic link"},
        LockFileCase{"hard_link",
                     [](const std::filesystem::path& folder) {
                         std::filesystem::create_hard_link(
                             folder / "notes.txt", folder / testing_support::test_lock_file);
                     },
                     nullptr, "test.lock has another name as well"},
        LockFileCase{"fifo",
                     [](const std::filesystem::path& folder) {
                         // Opening a FIFO for writing normally waits for a reader, and there is
                         // none here, so acquire() must get past it without hanging.
                         ASSERT_EQ(mkfifo((folder / testing_support::test_lock_file).c_str(), 0644),
                                   0);
                     },
                     nullptr, "test.lock is a FIFO"}),
    [](const auto& test) { return std::string{test.param.name}; });

}  // namespace
