#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/Store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace tt {

class PlatformLog;
class StoreCheckpointer;

// The store's file: an SQLite database with one table of key, type and value, in
// write-ahead-log mode (see Store for why, and for how checkpoints are kept out of frames).
// It only writes and folds; the values are read once, on open, into the store's memory.
class StoreDatabase {
public:
    using Values = Store::Values;
    struct Close {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Connection = std::unique_ptr<sqlite3, Close>;
    using Statement = std::unique_ptr<sqlite3_stmt, Close>;

    // Why a file cannot serve as the store. Damaged: SQLite finds it corrupt, it is no database,
    // or it holds no progress table the game can read; only such a file is ever set aside.
    // Unwritable: a sound file that a newer version of the game made in a form this one can
    // read but not add to; it is played read-only. Anything else (a full disk, an I/O error, no
    // access, a lock) says nothing about the file.
    struct Failure {
        std::string why;
        bool damaged = false;
        bool unwritable = false;
    };

    // Opens (or creates) the file for writing and loads every value into values, waiting up to
    // wait_ms for a lock. Gives nullptr and the failure when it cannot serve; it never moves or
    // removes a file.
    static std::unique_ptr<StoreDatabase> open(const std::filesystem::path& file, PlatformLog& log,
                                               Values& values, Failure& failure, int wait_ms);
    // Loads every value without writing anything to the folder's files, whatever can be read:
    // through the log as a live writer keeps it, else through a log that cannot be shared, else
    // the main file alone. Gives why nothing could be read, or "".
    static std::string read(const std::filesystem::path& file, Values& values);

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Writes the changes in one transaction; false says to keep them for another try. On a
    // failure nothing of them is written and the first failure in a row is logged. While the
    // log is at its longest the write waits, unlogged, for the fold that lets it start over.
    bool write(const Values& changes);
    // Folds the log into the main file and empties it, on the caller's thread.
    void checkpoint();
    std::uint64_t transactions() const { return transactions_; }

private:
    StoreDatabase(PlatformLog& log, std::string name);
    Failure connect(const std::filesystem::path& file, Values& values, int wait_ms);
    bool log_at_its_longest();
    // Writes the changes in one transaction; on a failure rolls it back and gives SQLite's
    // error code (its message in why).
    int commit(const Values& changes, std::string& why);
    bool fold_to_make_room();
    void fail(int rc, const std::string& why);
    // SQLite's hook after each commit, with the log's length in pages.
    static int on_commit(void* database, sqlite3*, const char*, int frames);

    PlatformLog& log_;
    std::string name_;  // the file's name, for log lines
    // Destroyed bottom up: the checkpointer joins its thread, then the statements go, then the
    // connection, which as the last one folds the log into the file.
    Connection db_;
    Statement begin_;
    Statement upsert_;
    Statement commit_;
    Statement rollback_;
    std::unique_ptr<StoreCheckpointer> checkpointer_;
    std::uint64_t transactions_ = 0;
    int log_frames_ = 0;  // pages in the log after the last commit
    // Set when the log reached its longest: the checkpointer's count of complete folds then.
    std::optional<std::uint64_t> waiting_for_fold_;
    bool failing_ = false;      // the last write failed; logged once until one succeeds
    bool fold_failed_ = false;  // a fold to make room failed; not tried again before a write lands
    int busy_frames_ = 0;       // writes in a row that found the file busy
};

}  // namespace tt
