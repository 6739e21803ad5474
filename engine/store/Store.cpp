/*
 * Keeps keyed numbers and strings in memory and saves changes to a database file in batches.
 * Opening takes the folder's lock first, then settles on a state: writing, waiting for the file,
 * read-only or memory only. Reads are answered from the values in memory, while a set also notes
 * the change as dirty, and the end of the frame writes the dirty changes together if the state
 * allows it. A waiting store retries the file every so many frames and takes it over only if its
 * contents still match what this run started from. Change counters let a caller ask later whether
 * a given change was saved.
 */
#include "engine/store/Store.hpp"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/core/Assert.hpp"
#include "engine/core/PlatformLog.hpp"
#include "engine/store/DataDirLock.hpp"
#include "engine/store/StoreAside.hpp"
#include "engine/store/StoreDatabase.hpp"

namespace tt {

namespace {

// How often a store that waits for its file tries to open it again: every five seconds or so.
constexpr int retry_frames = 300;
// How long opening the file may wait for a lock: at start, before the first frame, a moment;
// a try during the run never holds its frame up.
constexpr int start_wait_ms = 200;

// Equal values, floats bit for bit (so that a stored NaN equals itself).
bool same(const Store::Value& a, const Store::Value& b) {
    const auto* fa = std::get_if<float>(&a);
    const auto* fb = std::get_if<float>(&b);
    if (fa != nullptr && fb != nullptr) {
        // Comparing bytes also tells 0.0 from -0.0, which == would call equal.
        return std::memcmp(fa, fb, sizeof(float)) == 0;
    }
    return a == b;
}

bool same(const Store::Values& a, const Store::Values& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Both sides are walked in step, so a key missing on one side shows as a pair of different
    // keys; the size check above keeps ib from running past its end.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || !same(ia->second, ib->second)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Store::Store(std::filesystem::path file, PlatformLog* log) : file_(std::move(file)), log_(log) {}

// A store dropped between frames still writes what it was given; one that waits for its file
// tries it a last time.
Store::~Store() {
    if (state_ == State::waiting) {
        try_writing_again();
    }
    // Runs after the last try, so that a file regained just now still receives the dirty changes.
    end_frame();
}

std::unique_ptr<Store> Store::open(const std::filesystem::path& file, PlatformLog& log,
                                   std::string_view lock_file_name) {
    std::unique_ptr<Store> store(new Store(file, &log));
    // Without a path no lock is taken and no database is opened.
    if (file.empty()) {
        return store;
    }
    assert_that(!lock_file_name.empty(), "a store in a file needs the name of its lock file");
    // A bare file name has no parent path, but the lock needs a folder it can open.
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    // The error is not looked at here: if the folder is still missing, taking the lock fails and
    // the store becomes read-only.
    std::filesystem::create_directories(folder, error);
    store->lock_ = std::make_unique<DataDirLock>(DataDirLock::acquire(folder, lock_file_name));
    switch (store->lock_->state()) {
        case DataDirLock::State::held:
            if (const std::string& problem = store->lock_->lock_file_problem(); !problem.empty()) {
                log.warning("store: " + problem + "; the game leaves it as it is and locks " +
                            folder.string() + " itself; delete " + std::string(lock_file_name) +
                            " there so that earlier versions of the game see the lock too");
            }
            store->open_locked(folder);
            break;
        case DataDirLock::State::held_by_other:
            store->read_only("store: the progress in " + folder.string() +
                             " is in use by another running copy of the game (" +
                             store->lock_->why() +
                             "); playing from a snapshot of it, nothing of this run is saved");
            break;
        case DataDirLock::State::unavailable:
            store->read_only("store: cannot lock the data folder " + folder.string() + " (" +
                             store->lock_->why() +
                             "); playing from the stored progress, changes will not be kept");
            break;
    }
    return store;
}

// Call only with the folder's lock held, since this may move the store file. The order of the
// cases matters: only a failure marked as damage gets past the first three checks to the move, and
// the others leave the file in place.
void Store::open_locked(const std::filesystem::path& folder) {
    const std::string name = file_.filename().string();
    StoreDatabase::Failure failure;
    database_ = StoreDatabase::open(file_, *log_, values_, failure, start_wait_ms);
    if (database_) {
        state_ = State::writing;
        return;
    }
    if (failure.unwritable) {
        state_ = State::read_only;
        const std::string read_why = StoreDatabase::read(file_, values_);
        log_->warning("store: cannot write " + name + " (" + failure.why + "); playing from " +
                      (read_why.empty() ? "its progress" : "nothing (" + read_why + ")") +
                      ", changes will not be kept");
        return;
    }
    if (!failure.damaged && access(folder.c_str(), W_OK) != 0) {
        read_only("store: the data folder " + folder.string() + " cannot be written (" +
                  std::strerror(errno) +
                  "); playing from the stored progress, changes will not be kept");
        return;
    }
    if (!failure.damaged) {
        std::error_code ignored;
        // With no file there is nothing to lose: the values held now become the baseline, and a
        // file that turns up later with other contents will not be written over.
        if (!std::filesystem::exists(file_, ignored)) {
            wait_for_file("store: cannot start " + name + " (" + failure.why +
                              "); keeping changes in memory until it can be written",
                          true);
            return;
        }
        const std::string read_why = StoreDatabase::read(file_, values_);
        if (read_why.empty()) {
            wait_for_file("store: cannot open " + name + " (" + failure.why +
                              "); playing with the progress read from it and leaving every file "
                              "as it is; changes are kept in memory until it can be written",
                          true);
        } else {
            // No baseline is kept here, so a later try accepts the file only if it turns out to
            // hold nothing.
            wait_for_file("store: cannot open " + name + " (" + failure.why + ") nor read it (" +
                              read_why +
                              "); leaving every file as it is; this run starts from nothing and "
                              "will not write over it",
                          false);
        }
        return;
    }
    std::filesystem::path aside;
    // An empty answer means the file was moved; otherwise it is the reason, and the damaged file
    // must stay untouched.
    if (std::string move_why = set_store_aside(file_, aside); !move_why.empty()) {
        read_only("store: cannot open " + name + " (" + failure.why + ") nor move it aside (" +
                  move_why + "); keeping progress in memory only for this run");
        return;
    }
    log_->error("store: cannot open " + name + " (" + failure.why + "); moved it to " +
                aside.filename().string() + ", starting fresh");
    database_ = StoreDatabase::open(file_, *log_, values_, failure, start_wait_ms);
    if (database_) {
        state_ = State::writing;
        return;
    }
    wait_for_file("store: cannot start a fresh " + name + " (" + failure.why +
                      "); keeping changes in memory until it can be written",
                  true);
}

// The folder is another run's or cannot be locked: only reading is safe.
void Store::read_only(const std::string& message) {
    state_ = State::read_only;
    const std::string read_why = StoreDatabase::read(file_, values_);
    std::error_code ignored;
    // A missing file is the normal case of a first run, so its failed read is not reported.
    const bool nothing_there = !std::filesystem::exists(file_, ignored);
    log_->error(message);
    if (!read_why.empty() && !nothing_there) {
        log_->error("store: cannot read " + file_.filename().string() + " (" + read_why +
                    "); this run starts from nothing");
    }
}

void Store::wait_for_file(std::string message, bool progress_known) {
    state_ = State::waiting;
    log_->error(message);
    if (progress_known) {
        // Must be taken before the game sets anything: later changes go into values_ and would no
        // longer show what the file held.
        file_values_ = values_;
    }
    frames_to_retry_ = retry_frames;
}

void Store::try_writing_again() {
    Values on_disk;
    StoreDatabase::Failure failure;
    // Reads into a separate map, because values_ already holds this run's changes. The wait is 0
    // since this can run in the middle of play.
    auto database = StoreDatabase::open(file_, *log_, on_disk, failure, 0);
    if (!database) {
        return;
    }
    const std::string name = file_.filename().string();
    const bool unchanged = file_values_ ? same(*file_values_, on_disk) : on_disk.empty();
    if (!unchanged) {
        // Writing this run's changes now could undo progress that the file holds and this run
        // never saw.
        state_ = State::read_only;
        log_->error("store: " + name +
                    " opens again but holds progress this run did not start from; it is kept as "
                    "it is and this run's changes are not saved");
        return;
    }
    // dirty_ has gathered the changes made while waiting, so the next write in end_frame carries
    // them all.
    database_ = std::move(database);
    state_ = State::writing;
    file_values_.reset();
    log_->info("store: " + name + " takes writes again");
}

// Gives null both for a missing key and for a value of another type, which lets the number getters
// try the other type next.
template <class T>
const T* Store::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool Store::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// A number of the other type reads as the number it holds: a float only when it is a whole
// number an integer can hold.
std::int32_t Store::get_int(std::string_view key, std::int32_t fallback) const {
    if (const auto* value = find<std::int32_t>(key)) {
        return *value;
    }
    const auto* real = find<float>(key);
    constexpr float bound = 2147483648.0f;  // 2^31, the first float past every int32
    // 3.0 gives 3, while 2.5 gives the fallback. NaN fails the comparison with itself, and
    // infinity passes it but fails the bounds; the cast would be undefined for either.
    if (real != nullptr && *real == std::trunc(*real) && *real >= -bound && *real < bound) {
        return static_cast<std::int32_t>(*real);
    }
    return fallback;
}

float Store::get_float(std::string_view key, float fallback) const {
    if (const auto* value = find<float>(key)) {
        return *value;
    }
    const auto* number = find<std::int32_t>(key);
    // Large integers lose precision here: 16777217 reads as 16777216.
    return number ? static_cast<float>(*number) : fallback;
}

std::string Store::get_string(std::string_view key, std::string_view fallback) const {
    const auto* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Store::set(std::string_view key, Value value) {
    // Counts calls, even one that sets the value already there.
    ++changes_;
    values_.insert_or_assign(std::string(key), value);
    if (state_ != State::memory_only) {
        // Only the last value of a key is kept, so ten sets in one frame make one entry to write.
        // The move must come after the copy into values_.
        dirty_.insert_or_assign(std::string(key), std::move(value));
    }
}
void Store::set_int(std::string_view key, std::int32_t value) {
    set(key, value);
}
void Store::set_float(std::string_view key, float value) {
    set(key, value);
}
void Store::set_string(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void Store::end_frame() {
    // Set before the early returns, so that a change in a store that cannot write becomes unsaved
    // rather than staying pending.
    tried_ = changes_;
    if (state_ == State::waiting && --frames_to_retry_ <= 0) {
        frames_to_retry_ = retry_frames;
        try_writing_again();
    }
    // Checked after the retry: a file regained above is written in this same call.
    if (state_ != State::writing) {
        return;
    }
    if (dirty_.empty()) {
        saved_ = changes_;
        return;
    }
    if (watcher_) {
        watcher_(dirty_, false);
    }
    // After a failed write dirty_ and saved_ stay as they are, so the next frame tries the same
    // changes again along with new ones. The watcher then gets another call with false, and true
    // only once a write succeeds.
    if (database_->write(dirty_)) {
        if (watcher_) {
            watcher_(dirty_, true);
        }
        dirty_.clear();
        saved_ = changes_;
    }
}

// For mark 3 with saved_ and tried_ at 2 the answer is pending. A failed write raises tried_ to 3,
// giving unsaved, and a later success raises saved_ to 3, giving saved; so unsaved is not final.
Store::Fate Store::fate(std::uint64_t mark) const {
    if (saved_ >= mark) {
        return Fate::saved;
    }
    return tried_ >= mark ? Fate::unsaved : Fate::pending;
}

void Store::checkpoint() {
    if (database_) {
        database_->checkpoint();
    }
}

std::uint64_t Store::transactions() const {
    return database_ ? database_->transactions() : 0;
}

}  // namespace tt
