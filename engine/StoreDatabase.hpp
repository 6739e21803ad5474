#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/Store.hpp"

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
    using Values = std::map<std::string, Store::Value, std::less<>>;
    struct Close {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Connection = std::unique_ptr<sqlite3, Close>;
    using Statement = std::unique_ptr<sqlite3_stmt, Close>;

    // Opens (or creates, with its folder) the file and loads every value into values. A file
    // that cannot be opened or is not a sound store is moved aside to
    // <name>.broken-<local date and time> and a fresh one is started. Returns nullptr, with a
    // log line, when no file can serve: the store then lives in memory for this run.
    static std::unique_ptr<StoreDatabase> open(const std::filesystem::path& file, PlatformLog& log,
                                               Values& values);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Writes the changes in one transaction. On a failure nothing of them is written, the
    // first failure in a row is logged, and false says to keep them for another try.
    bool write(const Values& changes);
    // Folds the log into the main file and empties it, on the caller's thread.
    void checkpoint();
    std::uint64_t transactions() const { return transactions_; }

private:
    StoreDatabase(PlatformLog& log, std::string name);
    // Opens file as the store and loads its values; returns why it cannot serve, or "".
    // in_use tells that another run holds the file, which is then no sign of damage.
    std::string connect(const std::filesystem::path& file, Values& values, bool& in_use);
    void fail(const std::string& why);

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
    bool failing_ = false;  // the last write failed; logged once until one succeeds
};

}  // namespace tt
