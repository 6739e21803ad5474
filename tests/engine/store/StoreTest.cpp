#include "engine/store/Store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/PlatformLog.hpp"
#include "tests/support/FaultyVfs.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& file) {
    std::string bytes(fs::file_size(file), '\0');
    std::ifstream(file, std::ios::binary)
        .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

fs::path with_suffix(fs::path file, const char* suffix) {
    return file += suffix;
}

void make_database(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Size and modification time of the file and its log: what any write to the disk changes.
auto disk_state(const fs::path& file) {
    fs::path log = with_suffix(file, "-wal");
    return std::make_tuple(fs::file_size(file), fs::last_write_time(file), fs::file_size(log),
                           fs::last_write_time(log));
}

// The store lives one folder down, so every test also sees the folder made.
class StoreTest : public testing::Test {
protected:
    StoreTest() {
        log.set_quiet(true);
        log.add_receiver([this](const std::string& line, const std::string&, tt::LogType) {
            lines.push_back(line);
        });
    }
    fs::path file() const { return dir.path() / "data" / "progress.db"; }
    std::unique_ptr<tt::Store> open() {
        return tt::Store::open(file(), log, testing_support::test_lock_file);
    }
    bool logged(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // Whether the main file, without its log, already holds key = value.
    bool main_file_holds(const char* key, int value) const {
        fs::path copy = dir.path() / "copy" / "progress.db";
        fs::remove_all(copy.parent_path());
        fs::create_directories(copy.parent_path());
        fs::copy_file(file(), copy);
        tt::PlatformLog quiet;
        quiet.set_quiet(true);
        return tt::Store::open(copy, quiet, testing_support::test_lock_file)->get_int(key) == value;
    }

    testing_support::TempDir dir;
    tt::PlatformLog log;
    std::vector<std::string> lines;
};

TEST_F(StoreTest, ValuesOfEveryTypeSurviveAReopen) {
    const std::string sneaky_key = "'); DROP TABLE progress; --";
    {
        auto store = open();
        store->set_int("1Loc_quest", 17);
        store->set_int("lowest", std::numeric_limits<std::int32_t>::min());
        store->set_float("money", 312.75f);
        store->set_float("tenth", 0.1f);
        store->set_float("not a number", std::nanf(""));
        store->set_string("lang", "rus");
        store->set_string(sneaky_key, "Ёжик в тумане");
        store->set_int("retyped", 1);
        store->end_frame();
        store->set_string("retyped", "now a text");
        store->end_frame();
    }
    auto store = open();
    EXPECT_EQ(store->get_int("1Loc_quest"), 17);
    EXPECT_EQ(store->get_int("lowest"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->get_float("money"), 312.75f);
    EXPECT_EQ(store->get_float("tenth"), 0.1f) << "a float must come back bit for bit";
    EXPECT_TRUE(std::isnan(store->get_float("not a number")));
    EXPECT_EQ(store->get_string("lang"), "rus");
    EXPECT_EQ(store->get_string(sneaky_key), "Ёжик в тумане") << "keys are data, never SQL";
    EXPECT_EQ(store->get_string("retyped"), "now a text");
    EXPECT_EQ(store->all().size(), 8u);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(StoreTest, MissingKeysAndTextsInPlaceOfNumbersReadAsTheFallback) {
    {
        auto store = open();
        store->set_int("count", 5);
        store->set_string("name", "Bambi");
    }
    auto store = open();
    EXPECT_FALSE(store->has("missing"));
    EXPECT_EQ(store->get_int("missing"), 0);
    EXPECT_EQ(store->get_float("missing"), 0.0f);
    EXPECT_EQ(store->get_string("missing"), "");
    EXPECT_TRUE(store->has("count"));
    EXPECT_EQ(store->get_string("count", "fallback"), "fallback");
    EXPECT_EQ(store->get_float("name", 2.5f), 2.5f);
    EXPECT_EQ(store->get_int("name", 7), 7);
    EXPECT_EQ(store->get_int("count", 7), 5);
}

// Rows as another writer of the file may have left them: a number under the other number type,
// or kept by SQLite as the other storage class. Each reads as the number it holds.
TEST_F(StoreTest, ANumberOfTheOtherTypeReadsAsTheNumberItHolds) {
    {
        auto store = open();
        store->set_float("money", 1.0f);
        store->set_int("3Loc_quest", 1);
        store->set_int("typed_float", 1);
        store->set_float("typed_int", 1.0f);
    }
    // type is the value's kind as the game writes it: 0 integer, 1 float.
    make_database(file(),
                  "UPDATE progress SET value = 1000 WHERE key = 'money';"
                  "UPDATE progress SET value = 7.0 WHERE key = '3Loc_quest';"
                  "UPDATE progress SET type = 1, value = 12 WHERE key = 'typed_float';"
                  "UPDATE progress SET type = 0, value = 4 WHERE key = 'typed_int';"
                  "INSERT INTO progress VALUES ('half', 0, 2.5), ('huge', 0, 5000000000);");
    auto store = open();
    EXPECT_EQ(store->get_float("money"), 1000.0f) << "an integer kept in a float key";
    EXPECT_EQ(store->get_int("3Loc_quest"), 7) << "a whole float kept in an integer key";
    EXPECT_EQ(store->get_float("typed_float"), 12.0f);
    EXPECT_EQ(store->get_int("typed_float"), 12) << "a whole float read as an integer";
    EXPECT_EQ(store->get_float("typed_int"), 4.0f) << "an integer read as a float";
    EXPECT_FALSE(store->has("half")) << "2.5 is no integer";
    EXPECT_FALSE(store->has("huge")) << "no 32-bit integer holds 5000000000";
    store->set_float("fraction", 2.5f);
    EXPECT_EQ(store->get_int("fraction", -1), -1) << "a fraction is no integer";
    store->set_float("nan", std::nanf(""));
    EXPECT_EQ(store->get_int("nan", -1), -1);
}

TEST_F(StoreTest, AFrameThatWritesNothingLeavesTheFileAlone) {
    auto store = open();
    store->set_int("money", 1);
    store->end_frame();
    auto before = disk_state(file());
    std::uint64_t transactions = store->transactions();

    for (int frame = 0; frame < 50; ++frame) {
        EXPECT_EQ(store->get_int("money"), 1);
        store->end_frame();
    }
    EXPECT_EQ(store->transactions(), transactions) << "a frame without writes began a transaction";
    EXPECT_TRUE(disk_state(file()) == before) << "a frame without writes touched the file";

    store->set_int("money", 2);
    store->end_frame();
    EXPECT_EQ(store->transactions(), transactions + 1) << "one transaction per writing frame";
    EXPECT_FALSE(disk_state(file()) == before) << "a writing frame reached no file";
}

// A child writes "a" = "b" = frame and "s" = "frame N" in every frame and reports each frame
// that end_frame() saved (in a storm like this one a frame's changes may wait for the log to be
// folded); it is killed while it writes. Returns the last frame it reported.
int run_writer_and_kill(const fs::path& file, int kill_after) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return -1;
    }
    pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        tt::PlatformLog quiet;
        quiet.set_quiet(true);
        auto store = tt::Store::open(file, quiet, testing_support::test_lock_file);
        for (int frame = store->get_int("a") + 1; frame < 10'000'000; ++frame) {
            store->set_int("a", frame);
            store->set_string("s", "frame " + std::to_string(frame));
            store->set_int("b", frame);
            store->end_frame();
            if (store->unsaved() == 0 &&
                write(pipe_ends[1], &frame, sizeof frame) != sizeof frame) {
                _exit(2);
            }
        }
        _exit(0);
    }
    close(pipe_ends[1]);
    int frame = 0;
    int last = 0;
    for (int seen = 0; seen < kill_after && read(pipe_ends[0], &frame, sizeof frame) > 0; ++seen) {
        last = frame;
    }
    kill(child, SIGKILL);
    while (read(pipe_ends[0], &frame, sizeof frame) == sizeof frame) {
        last = frame;
    }
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
    return last;
}

TEST_F(StoreTest, AKilledWriterKeepsEveryCommittedFrameAndNoHalfFrame) {
    // Later rounds run long enough for the checkpointer thread to be at work when the kill comes.
    for (int kill_after : {30, 700, 3000}) {
        int reported = run_writer_and_kill(file(), kill_after);
        ASSERT_GT(reported, 0) << "the writer reported no frame";
        auto store = open();
        int a = store->get_int("a");
        EXPECT_EQ(store->get_int("b"), a) << "half a frame reached the file";
        EXPECT_EQ(store->get_string("s"), "frame " + std::to_string(a));
        EXPECT_GE(a, reported) << "a committed frame was lost";
    }
    EXPECT_TRUE(lines.empty()) << lines.front();
}

struct BrokenCase {
    const char* name;
    void (*make)(const fs::path& file);
};

void make_random_bytes(const fs::path& file) {
    std::mt19937 random(42);
    std::string bytes(8192, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    write_bytes(file, bytes);
}

void make_foreign_database(const fs::path& file) {
    make_database(file, "CREATE TABLE scores (name TEXT, points INTEGER)");
}

void make_other_layout(const fs::path& file) {
    make_database(file, "CREATE TABLE progress (key TEXT PRIMARY KEY, value TEXT)");
}

void make_damaged_page(const fs::path& file) {
    {
        tt::PlatformLog quiet;
        auto store = tt::Store::open(file, quiet, testing_support::test_lock_file);
        for (int i = 0; i < 300; ++i) {
            store->set_string("key" + std::to_string(i), "a title");
        }
    }
    std::string bytes = read_bytes(file);
    ASSERT_GT(bytes.size(), 3 * 4096u) << "the store should span several pages";
    std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xA5');
    write_bytes(file, bytes);
}

class BrokenStoreFile : public StoreTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStoreFile, IsKeptAsideAndAFreshStoreStarts) {
    fs::create_directories(file().parent_path());
    GetParam().make(file());
    std::string old_bytes = read_bytes(file());

    auto store = open();
    EXPECT_TRUE(store->all().empty());
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(file().parent_path())) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("progress.db.broken-") && !name.ends_with("-wal")) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u) << "the broken file should be kept aside once";
    EXPECT_EQ(read_bytes(aside[0]), old_bytes) << "the kept file should hold the old bytes";
    EXPECT_TRUE(logged("store: cannot open progress.db ("));
    EXPECT_TRUE(logged("); moved it to " + aside[0].filename().string() + ", starting fresh"));

    store->set_int("money", 300);
    store.reset();
    lines.clear();
    EXPECT_EQ(open()->get_int("money"), 300) << "the fresh store should keep what it is given";
    EXPECT_TRUE(lines.empty()) << lines.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenStoreFile,
                         testing::Values(BrokenCase{"random_bytes", make_random_bytes},
                                         BrokenCase{"foreign_database", make_foreign_database},
                                         BrokenCase{"other_table_layout", make_other_layout},
                                         BrokenCase{"damaged_page", make_damaged_page}),
                         [](const auto& test) { return std::string{test.param.name}; });

// Files that a newer version of the game may leave: its progress table has a column more. The
// game reads and writes the columns it knows by name; a file it cannot add rows to is played
// read-only; none is set aside.
struct NewerCase {
    const char* name;
    const char* table;  // the newer version's progress table
    tt::Store::State state;
};

class NewerStoreFile : public StoreTest, public testing::WithParamInterface<NewerCase> {};

TEST_P(NewerStoreFile, IsPlayedFromItsProgressAndNeverSetAside) {
    const NewerCase& c = GetParam();
    fs::create_directories(file().parent_path());
    make_database(file(),
                  (std::string(c.table) + "; INSERT INTO progress (key, type, value, seen) VALUES "
                                          "('1Loc_quest', 0, 7, 5), ('lang', 2, 'rus', 6)")
                      .c_str());
    const std::string old_bytes = read_bytes(file());
    {
        auto store = open();
        EXPECT_EQ(store->state(), c.state);
        EXPECT_EQ(store->get_int("1Loc_quest"), 7);
        EXPECT_EQ(store->get_string("lang"), "rus");
        store->set_int("1Loc_quest", 8);
        store->set_int("2Loc_quest", 1);
        store->end_frame();
    }
    for (const auto& entry : fs::directory_iterator(file().parent_path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("progress.db.broken-"))
            << "a sound file was set aside";
    }
    const bool writes = c.state == tt::Store::State::writing;
    std::size_t warnings = 0;
    for (const auto& line : lines) {
        warnings += line.starts_with("store: cannot write progress.db (it was made by a newer");
    }
    EXPECT_EQ(lines.size(), writes ? 0u : 1u);
    EXPECT_EQ(warnings, writes ? 0u : 1u) << "a read-only file is told of once";
    if (!writes) {
        EXPECT_EQ(read_bytes(file()), old_bytes) << "a file the game cannot write is left alone";
    }
    auto again = open();
    EXPECT_EQ(again->get_int("1Loc_quest"), writes ? 8 : 7);
    EXPECT_EQ(again->get_int("2Loc_quest"), writes ? 1 : 0);
    again.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* seen = nullptr;
    sqlite3_prepare_v2(db, "SELECT seen FROM progress WHERE key = '1Loc_quest'", -1, &seen,
                       nullptr);
    ASSERT_EQ(sqlite3_step(seen), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(seen, 0), 5)
        << "the newer column of a row written keeps its value";
    sqlite3_finalize(seen);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewerStoreFile,
    testing::Values(
        NewerCase{"column_that_may_be_empty",
                  "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                  "value ANY, seen INTEGER) STRICT, WITHOUT ROWID",
                  tt::Store::State::writing},
        NewerCase{"column_with_a_default",
                  "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                  "value ANY, seen INTEGER NOT NULL DEFAULT 0)",
                  tt::Store::State::writing},
        NewerCase{"column_the_game_cannot_fill",
                  "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, seen INTEGER NOT NULL, "
                  "type INTEGER NOT NULL, value ANY) STRICT, WITHOUT ROWID",
                  tt::Store::State::read_only}),
    [](const auto& test) { return std::string{test.param.name}; });

// Something other than a regular file where the store or its lock should be: a FIFO (whose
// open would wait for a writer for ever), a folder or a link. The store refuses it at once with
// one log line and plays from what it can read (the folder itself is locked, so an odd lock
// file does not keep the run from saving); the run is done in a child, so that a hang fails the
// test instead of stopping it.
enum class Odd { fifo, folder, link };

struct OddCase {
    const char* name;
    const char* at;  // the file replaced, by its suffix after progress.db or its name
    Odd odd;
    bool progress_read;  // the saved question comes up
    bool saves;          // the run's change reaches the file
};

class OddStoreFile : public StoreTest, public testing::WithParamInterface<OddCase> {};

TEST_P(OddStoreFile, IsRefusedAtOnceAndTheGamePlaysFromWhatItCanRead) {
    const OddCase& c = GetParam();
    {
        auto store = open();
        store->set_int("1Loc_quest", 7);
    }
    const fs::path folder = file().parent_path();
    const std::string at(c.at);
    const fs::path odd =
        at.empty() || at.starts_with("-") ? with_suffix(file(), c.at) : folder / at;
    fs::remove(odd);
    if (c.odd == Odd::folder) {
        fs::create_directory(odd);
    } else if (c.odd == Odd::link) {
        fs::create_symlink("nowhere", odd);
    } else {
        ASSERT_EQ(mkfifo(odd.c_str(), 0644), 0);
    }
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    if (child == 0) {
        alarm(20);  // a hang ends here, and the parent sees a signal
        auto store = open();
        int found[3] = {store->get_int("1Loc_quest"), static_cast<int>(lines.size()), 0};
        for (const auto& line : lines) {
            found[2] += line.find(odd.filename().string() + " is a") != std::string::npos;
        }
        store->set_int("1Loc_quest", 8);
        store->end_frame();
        _exit(write(report[1], found, sizeof found) == sizeof found ? 0 : 2);
    }
    close(report[1]);
    int found[3] = {};
    const bool reported = read(report[0], found, sizeof found) == sizeof found;
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the store hung on the odd file";
    ASSERT_TRUE(reported);
    EXPECT_EQ(found[0], c.progress_read ? 7 : 0);
    EXPECT_EQ(found[1], 1) << "the odd file is told of once";
    EXPECT_EQ(found[2], 1) << "the line names the odd file";
    EXPECT_TRUE(c.odd == Odd::folder ? fs::is_directory(odd)
                : c.odd == Odd::link ? fs::is_symlink(odd)
                                     : fs::is_fifo(odd))
        << "it is left as it is";
    fs::remove(odd);
    EXPECT_EQ(open()->get_int("1Loc_quest"), c.saves           ? 8
                                             : c.progress_read ? 7
                                                               : 0)
        << "the saved progress is kept";
}

INSTANTIATE_TEST_SUITE_P(Cases, OddStoreFile,
                         testing::Values(OddCase{"fifo_file", "", Odd::fifo, false, false},
                                         OddCase{"fifo_log", "-wal", Odd::fifo, true, false},
                                         OddCase{"fifo_index", "-shm", Odd::fifo, true, false},
                                         OddCase{"fifo_journal", "-journal", Odd::fifo, true,
                                                 false},
                                         OddCase{"fifo_lock", "test.lock", Odd::fifo, true, true},
                                         OddCase{"linked_lock", "test.lock", Odd::link, true, true},
                                         OddCase{"folder_index", "-shm", Odd::folder, true, false}),
                         [](const auto& test) { return std::string{test.param.name}; });

// Files may not grow past their present size while it lives, as on a full disk.
class FullDisk {
public:
    FullDisk(const fs::path& log) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = fs::file_size(log);
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

TEST_F(StoreTest, AFailedWriteKeepsTheChangesForTheNextFrame) {
    auto store = open();
    store->set_int("money", 1);
    store->end_frame();
    const std::string long_text(20000, 'x');
    {
        FullDisk full(with_suffix(file(), "-wal"));
        store->set_int("money", 2);
        store->set_string("long", long_text);
        store->end_frame();
        store->end_frame();
        EXPECT_EQ(store->get_int("money"), 2) << "reads should not depend on the disk";
    }
    int errors = 0;
    for (const auto& line : lines) {
        errors += line.starts_with("store: cannot write progress.db (");
    }
    EXPECT_EQ(errors, 1) << "the failure should be logged once, not every frame";

    store->end_frame();
    EXPECT_TRUE(logged("store: progress.db takes writes again"));
    store.reset();
    store = open();
    EXPECT_EQ(store->get_int("money"), 2);
    EXPECT_EQ(store->get_string("long"), long_text);
}

// A disk of 200 KiB: the log fills it long before a fold is asked for (at about a megabyte).
// The store folds the log into the main file and starts it over, as closing the game would, and
// no frame's changes wait for the end of the run.
TEST_F(StoreTest, ASmallDiskStillSavesEveryFrameByFoldingTheLog) {
    testing_support::FaultyVfs vfs;
    auto store = open();
    vfs.limit_disk(200 * 1024);
    constexpr int frames = 400;  // the log would reach some 3 MB
    std::size_t waiting_frames = 0;
    for (int frame = 0; frame < frames; ++frame) {
        store->set_int("1Loc_quest", frame);
        store->set_float("money", 300.0f + static_cast<float>(frame));
        store->set_string("lang", frame % 2 == 0 ? "eng" : "rus");
        store->end_frame();
        waiting_frames += store->unsaved() > 0 ? 1 : 0;
    }
    EXPECT_EQ(waiting_frames, 0u) << "frames waited in memory for a disk with room";
    EXPECT_TRUE(lines.empty()) << lines.front();
    store.reset();
    EXPECT_EQ(open()->get_int("1Loc_quest"), frames - 1);
}

TEST_F(StoreTest, CheckpointFoldsTheLogIntoTheMainFile) {
    auto store = open();
    store->set_int("early", 1);
    store->end_frame();
    store->checkpoint();
    EXPECT_EQ(fs::file_size(with_suffix(file(), "-wal")), 0u) << "the log should be emptied";
    EXPECT_TRUE(main_file_holds("early", 1));
}

TEST_F(StoreTest, ALongSessionFoldsTheLogWithoutACheckpointCall) {
    auto store = open();
    store->set_int("early", 1);
    store->end_frame();
    for (int frame = 0; frame < 600; ++frame) {
        store->set_int("frame", frame);
        store->end_frame();
    }
    // The checkpointer works on its own thread; give it time, but not forever.
    bool folded = main_file_holds("early", 1);
    for (int tries = 0; tries < 200 && !folded; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        folded = main_file_holds("early", 1);
    }
    EXPECT_TRUE(folded) << "the log was never folded back into the main file";
}

// Every frame writes, as fast as the machine goes: the checkpointer alone would never catch up.
TEST_F(StoreTest, TheLogStaysBoundedInAWriteStorm) {
    auto store = open();
    const fs::path log_file = with_suffix(file(), "-wal");
    std::uintmax_t longest = 0;
    constexpr int storm_frames = 12000;  // unbounded, a log of some 50 MB
    for (int frame = 0; frame < storm_frames; ++frame) {
        store->set_string("lang", frame % 2 == 0 ? "eng" : "rus");
        store->set_int("frame", frame);
        store->end_frame();
        if (frame % 50 == 0) {
            longest = std::max(longest, fs::file_size(log_file));
        }
    }
    EXPECT_LE(longest, 9u << 20) << "the log grew past its bound of 8 MiB";
    for (int frame = 0; frame < 2000 && store->unsaved() > 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        store->end_frame();
    }
    EXPECT_EQ(store->unsaved(), 0u) << "the waiting changes were never written";
    EXPECT_TRUE(lines.empty()) << lines.front();
    store.reset();
    EXPECT_EQ(open()->get_int("frame"), storm_frames - 1);
}

// Two copies of the game on one data folder: the first writes, the second plays from what the
// first had saved when it started and writes nothing over it.
TEST_F(StoreTest, ASecondCopyPlaysASnapshotAndSavesNothing) {
    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t first = fork();
    if (first == 0) {
        {
            tt::PlatformLog quiet;
            quiet.set_quiet(true);
            auto store = tt::Store::open(file(), quiet, testing_support::test_lock_file);
            store->set_int("1Loc_quest", 7);
            store->end_frame();
            char byte = store->state() == tt::Store::State::writing ? 'y' : 'n';
            if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) {
                _exit(2);
            }
            for (int question = 8; question <= 11; ++question) {
                store->set_int("1Loc_quest", question);
                store->end_frame();
            }
        }
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y') << "the first copy should write";

    auto second = open();
    EXPECT_EQ(second->state(), tt::Store::State::read_only);
    EXPECT_EQ(second->get_int("1Loc_quest"), 7) << "the second copy plays from a snapshot";
    EXPECT_TRUE(logged("is in use by another running copy of the game (process " +
                       std::to_string(first) + "); playing from a snapshot of it"));
    second->set_int("1Loc_quest", 8);
    second->end_frame();
    second.reset();

    ASSERT_EQ(write(go[1], "g", 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int end : {ready[0], ready[1], go[0], go[1]}) {
        close(end);
    }
    lines.clear();
    auto next = open();
    EXPECT_EQ(next->state(), tt::Store::State::writing) << "the folder is free once the first ends";
    EXPECT_EQ(next->get_int("1Loc_quest"), 11) << "the first copy's questions must all be kept";
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// The file's lock is taken for a while (as by a fold of the log): the writes wait for it in
// memory, the frames go on, and only a lock that stays is told of.
TEST_F(StoreTest, AWriteThatFindsTheFileBusyWaitsWithoutALine) {
    testing_support::FaultyVfs vfs;
    auto store = open();
    store->set_int("1Loc_quest", 1);
    store->end_frame();
    vfs.fail(
        {testing_support::VfsCall::write_lock, SQLITE_BUSY, testing_support::VfsFile::any, 0, 30});
    for (int frame = 0; frame < 30 && vfs.failures() < 30; ++frame) {
        store->set_int("1Loc_quest", 2 + frame);
        store->end_frame();
    }
    EXPECT_GT(vfs.failures(), 0);
    store->end_frame();
    EXPECT_EQ(store->unsaved(), 0u) << "the writes should land once the lock is free";
    EXPECT_TRUE(lines.empty()) << lines.front();

    vfs.fail({testing_support::VfsCall::write_lock, SQLITE_BUSY});
    for (int frame = 0; frame < 200; ++frame) {
        store->set_int("1Loc_quest", 100 + frame);
        store->end_frame();
    }
    EXPECT_EQ(lines.size(), 1u) << "a lock that stays is told of, once";
    EXPECT_TRUE(logged("store: cannot write progress.db (database is locked)"));
    vfs.heal();
    store.reset();
    EXPECT_EQ(open()->get_int("1Loc_quest"), 299);
}

}  // namespace
