// What the store does when its file cannot be opened the ordinary way: only a damaged file is
// ever set aside (StoreTest covers those); every other failure keeps every file, plays with what
// could be read, says so once, and saves the run's changes once the file can be written, unless
// the run could not see the progress it would write over.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/PlatformLog.hpp"
#include "engine/store/DataDir.hpp"
#include "engine/store/DataDirLock.hpp"
#include "engine/store/Store.hpp"
#include "tests/support/FaultyVfs.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::FaultyVfs;
using testing_support::VfsCall;
using testing_support::VfsFault;
using testing_support::VfsFile;
using State = tt::Store::State;

// How the file fails, and what the store must make of it.
struct OpenCase {
    const char* name;
    std::vector<VfsFault> faults;
    bool log_is_a_folder = false;  // progress.db-wal is a directory
    bool another_copy = false;     // another copy of the game holds the folder
    bool progress_loaded;          // question 7 and Russian come up
    State state;                   // what the store does after the open
    // Also picks the cases that StoreHealing runs, through healing_cases().
    bool saved_once_healed;        // the run's change reaches the file after the fault is gone
};

// Starts each test with a sound file that holds question 7 and Russian, written before any fault
// is set. make_fault() then breaks the file as the case asks, and heal() undoes all of it.
class StoreOpenFailure : public testing::TestWithParam<OpenCase> {
protected:
    StoreOpenFailure() {
        quiet.set_quiet(true);
        log.set_quiet(true);
        // Only error lines are collected, so a test can count how often a fault was told without
        // other lines getting in the way.
        log.add_receiver([this](const std::string& line, const std::string&, tt::LogType type) {
            if (type == tt::LogType::Error) {
                errors.push_back(line);
            }
        });
        // This store is local to the constructor, so it is closed, and its values saved, before
        // the test body sets a fault.
        auto store = tt::Store::open(file(), quiet, testing_support::test_lock_file);
        store->set_int("1Loc_quest", 7);
        store->set_string("lang", "rus");
    }
    fs::path folder() const { return dir.path() / "data"; }
    fs::path file() const { return folder() / tt::store_file_name; }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder())) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }
    void make_fault(const OpenCase& c) {
        for (const VfsFault& fault : c.faults) {
            vfs.fail(fault);
        }
        if (c.log_is_a_folder) {
            // += on a path extends the file name itself, where / would add a level: progress.db
            // becomes progress.db-wal. It works on a temporary copy of the path.
            fs::create_directory(fs::path(file()) += "-wal");
        }
        if (c.another_copy) {
            // Takes the folder's lock before the test opens its store and holds it until heal()
            // resets it.
            other_copy.emplace(tt::DataDirLock::acquire(folder(), testing_support::test_lock_file));
        }
    }
    void heal() {
        vfs.heal();
        // remove() takes away an empty folder as well as a plain file, and a missing one is no
        // error, so this line serves every case.
        fs::remove(fs::path(file()) += "-wal");
        other_copy.reset();
    }

    testing_support::TempDir dir;
    tt::PlatformLog quiet;
    // Only the store under test writes here; the seeding and the final reopening use the other
    // log, so their lines never reach errors.
    tt::PlatformLog log;
    std::vector<std::string> errors;
    FaultyVfs vfs;  // before any store of a test, which must close through it
    std::optional<tt::DataDirLock> other_copy;
};

TEST_P(StoreOpenFailure, KeepsEveryFileAndLosesNoProgress) {
    const OpenCase& c = GetParam();
    // Taken before make_fault(), so that a folder made in place of the log does not count as one
    // of the files to be kept.
    const std::set<std::string> before = names();
    make_fault(c);

    auto store = tt::Store::open(file(), log, testing_support::test_lock_file);
    EXPECT_EQ(store->state(), c.state);
    EXPECT_EQ(store->get_int("1Loc_quest"), c.progress_loaded ? 7 : 0);
    EXPECT_EQ(store->get_string("lang"), c.progress_loaded ? "rus" : "");
    // A hundred frames give the store many chances to meet the fault again, so a line logged at
    // each failure would break the count of one below.
    for (int frame = 0; frame < 100; ++frame) {
        store->set_int("1Loc_quest", 8);
        store->end_frame();
    }
    EXPECT_EQ(store->get_int("1Loc_quest"), 8) << "the run plays on in memory";
    // An assertion that ends the test, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << "the fault is told once";
    EXPECT_TRUE(errors[0].starts_with("store: ")) << errors[0];

    heal();
    std::set<std::string> after = names();
    // SQLite makes and removes these two beside the database as it works, so their presence says
    // nothing about files being moved.
    for (const std::string made : {"-shm", "-wal"}) {
        after.erase(std::string(tt::store_file_name) + made);
    }
    // Inserting a name already in the set changes nothing, so the lock file compares equal whether
    // or not it is in the folder at this moment.
    after.insert(std::string(testing_support::test_lock_file));
    EXPECT_EQ(after, before) << "no file may be moved or made aside";
    // Closed after heal(), so a change still waiting in memory can reach the file now. With
    // disk_full the reopened store must read 8; with io_error_on_read it must still read 7, since
    // that run never saw the 7 it would replace.
    store.reset();  // the last chance to save

    vfs.heal();
    auto again = tt::Store::open(file(), quiet, testing_support::test_lock_file);
    EXPECT_EQ(again->state(), State::writing);
    EXPECT_EQ(again->get_int("1Loc_quest"), c.saved_once_healed ? 8 : 7);
    // The run never set this key, so it shows that saving one change leaves the other rows alone.
    EXPECT_EQ(again->get_string("lang"), "rus") << "the stored progress must survive";
}

// Returns a reference to one static vector, because healing_cases() calls it twice and needs
// begin() and end() of the same container.
const std::vector<OpenCase>& open_cases() {
    static const std::vector<OpenCase> cases{
        OpenCase{
            .name = "disk_full",
            .faults = {{VfsCall::write, SQLITE_FULL}, {VfsCall::shm_map, SQLITE_IOERR_SHMSIZE}},
            .progress_loaded = true,
            .state = State::waiting,
            .saved_once_healed = true},
        OpenCase{.name = "io_error_on_read",
                 .faults = {{VfsCall::read, SQLITE_IOERR_READ, VfsFile::main}},
                 .progress_loaded = false,
                 .state = State::waiting,
                 .saved_once_healed = false},
        OpenCase{.name = "unreadable_file",
                 .faults = {{VfsCall::open, SQLITE_CANTOPEN, VfsFile::main}},
                 .progress_loaded = false,
                 .state = State::waiting,
                 .saved_once_healed = false},
        OpenCase{.name = "read_only_files",
                 .faults = {{VfsCall::open, SQLITE_READONLY}, {VfsCall::shm_map, SQLITE_CANTOPEN}},
                 .progress_loaded = true,
                 .state = State::waiting,
                 .saved_once_healed = true},
        OpenCase{.name = "read_only_files_of_another_copy",
                 .faults = {{VfsCall::open, SQLITE_READONLY}, {VfsCall::shm_map, SQLITE_CANTOPEN}},
                 .another_copy = true,
                 .progress_loaded = true,
                 .state = State::read_only,
                 .saved_once_healed = false},
        OpenCase{.name = "locked_by_another_program",
                 .faults = {{VfsCall::lock, SQLITE_BUSY, VfsFile::main}},
                 .progress_loaded = true,
                 .state = State::waiting,
                 .saved_once_healed = true},
        OpenCase{.name = "log_is_a_folder",
                 .log_is_a_folder = true,
                 .progress_loaded = true,
                 .state = State::waiting,
                 .saved_once_healed = true},
    };
    return cases;
}

// Keeps the cases whose change can be saved later, four of the seven: disk_full, read_only_files,
// locked_by_another_program and log_is_a_folder.
std::vector<OpenCase> healing_cases() {
    std::vector<OpenCase> cases;
    std::copy_if(open_cases().begin(), open_cases().end(), std::back_inserter(cases),
                 [](const OpenCase& c) { return c.saved_once_healed; });
    return cases;
}

// GoogleTest puts this after the test's name, so each case name must be unique and made of
// letters, digits and underscores.
std::string case_name(const testing::TestParamInfo<OpenCase>& test) {
    return test.param.name;
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreOpenFailure, testing::ValuesIn(open_cases()), case_name);

// A type of its own lets the same fixture be instantiated with the shorter list of cases.
class StoreHealing : public StoreOpenFailure {};

TEST_P(StoreHealing, SavesWhileStillRunningOnceTheFileHeals) {
    const OpenCase& c = GetParam();
    make_fault(c);
    auto store = tt::Store::open(file(), log, testing_support::test_lock_file);
    store->set_int("1Loc_quest", 8);
    // Ends a frame while the fault still holds, so the change has to wait in memory and the later
    // save is a real retry.
    store->end_frame();
    heal();
    // Sets no new value, so the store must come back without a fresh write to prompt it. The limit
    // of 600 frames makes a store that never recovers fail the test instead of hanging it.
    for (int frame = 0; frame < 600 && store->state() != State::writing; ++frame) {
        store->end_frame();
    }
    EXPECT_EQ(store->state(), State::writing) << "the store should try the file again by itself";
    // Being in the writing state is not enough: the 8 set during the fault must have left memory
    // too.
    EXPECT_EQ(store->unsaved(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreHealing, testing::ValuesIn(healing_cases()), case_name);

}  // namespace
