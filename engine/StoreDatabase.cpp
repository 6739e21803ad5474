#include "engine/StoreDatabase.hpp"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/PlatformLog.hpp"
#include "engine/StoreCheckpointer.hpp"

namespace tt {

namespace {

using Values = StoreDatabase::Values;
using Statement = StoreDatabase::Statement;

// A log of this many pages (4 KiB each, about a megabyte) is folded back into the main file.
// A writing frame of the game adds one or two pages, so this comes every hundred writing frames
// or so.
constexpr int checkpoint_frames = 256;

// The one table. The type column holds the index of the value's alternative in Store::Value
// (0 integer, 1 float, 2 string); a float NaN is kept as NULL, as SQLite has no NaN. Opening
// compares this text letter for letter with the file's schema, so a change here needs a
// migration.
constexpr const char* create_table_sql =
    "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY) "
    "STRICT, WITHOUT ROWID";

constexpr const char* memory_only = "keeping progress in memory only for this run";

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return Statement(stmt);
}

// Runs a prepared statement to its end and makes it ready for the next run.
bool run(sqlite3_stmt* stmt) {
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
    }
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

std::string column_text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// The first column of the first row of sql, or nullopt on an error.
std::optional<std::string> query_text(sqlite3* db, const char* sql) {
    Statement stmt = prepare(db, sql);
    if (!stmt) {
        return std::nullopt;
    }
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        return column_text(stmt.get(), 0);
    }
    if (rc == SQLITE_DONE) {
        return std::string();
    }
    return std::nullopt;
}

std::optional<Store::Value> decode(sqlite3_stmt* row) {
    int storage = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
        case 0: {
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (storage == SQLITE_INTEGER && value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(value);
            }
            return std::nullopt;
        }
        case 1:
            if (storage == SQLITE_FLOAT) {
                return static_cast<float>(sqlite3_column_double(row, 2));
            }
            if (storage == SQLITE_NULL) {
                return std::nanf("");
            }
            return std::nullopt;
        case 2:
            if (storage == SQLITE_TEXT) {
                return column_text(row, 2);
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool bind_change(sqlite3_stmt* stmt, std::string_view key, const Store::Value& value) {
    // Keys and texts are always bound, never spliced into SQL; they outlive the statement's run.
    int rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    }
    if (rc != SQLITE_OK) {
        return false;
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return sqlite3_bind_int(stmt, 3, *number) == SQLITE_OK;
    }
    if (const auto* real = std::get_if<float>(&value)) {
        return sqlite3_bind_double(stmt, 3, *real) == SQLITE_OK;
    }
    const auto& text = std::get<std::string>(value);
    return sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

// Checks that the open file is a sound store (creating the table in an empty one), sets the
// journal up and loads every value. Returns why the file cannot serve, or "".
// The checks come before anything is written, so a file that fails them is kept as it was.
std::string check_and_load(sqlite3* db, Values& values, int& skipped) {
    std::optional<std::string> verdict = query_text(db, "PRAGMA quick_check");
    if (!verdict) {
        return sqlite3_errmsg(db);
    }
    if (*verdict != "ok") {
        return "quick check: " + *verdict;
    }

    Statement schema = prepare(db, "SELECT name, sql FROM sqlite_schema");
    if (!schema) {
        return sqlite3_errmsg(db);
    }
    int objects = 0;
    std::optional<std::string> table;
    while (sqlite3_step(schema.get()) == SQLITE_ROW) {
        ++objects;
        if (column_text(schema.get(), 0) == "progress") {
            table = column_text(schema.get(), 1);
        }
    }
    schema.reset();
    if (table && *table != create_table_sql) {
        return "its progress table has another layout";
    }
    if (!table && objects > 0) {
        return "it holds no progress table";
    }
    if (!table && sqlite3_exec(db, create_table_sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db);
    }

    if (query_text(db, "PRAGMA journal_mode = WAL") != "wal") {
        return "no write-ahead log: " + std::string(sqlite3_errmsg(db));
    }
    if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0", nullptr,
                     nullptr, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db);
    }

    Statement rows = prepare(db, "SELECT key, type, value FROM progress");
    if (!rows) {
        return sqlite3_errmsg(db);
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (std::optional<Store::Value> value = decode(rows.get())) {
            values.insert_or_assign(column_text(rows.get(), 0), std::move(*value));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        return sqlite3_errmsg(db);
    }
    return "";
}

// progress.db.broken-2026-12-22T10-04-11 (local time), with -2, -3 ... when the second is taken.
std::filesystem::path aside_name(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &local);
    std::filesystem::path base = file;
    base += std::string(".broken-") + stamp;
    std::filesystem::path name = base;
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(name, ignored); ++n) {
        name = base;
        name += "-" + std::to_string(n);
    }
    return name;
}

// Moves the file aside together with its log, so that SQLite never replays an old log onto the
// fresh file; the shared-memory index is rebuilt from the log, so it is dropped.
std::string move_aside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        return error.message();
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        std::filesystem::path from = file;
        from += suffix;
        std::filesystem::path to = aside;
        to += suffix;
        std::filesystem::rename(from, to, error);
        if (error && error != std::errc::no_such_file_or_directory) {
            return error.message();
        }
    }
    std::filesystem::path index = file;
    index += "-shm";
    std::filesystem::remove(index, error);
    return error ? error.message() : "";
}

// After each commit: once the log has grown long enough, it is folded back off the main thread.
int on_commit(void* checkpointer, sqlite3*, const char*, int frames) {
    if (frames >= checkpoint_frames) {
        static_cast<StoreCheckpointer*>(checkpointer)->request();
    }
    return SQLITE_OK;
}

}  // namespace

void StoreDatabase::Close::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void StoreDatabase::Close::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

StoreDatabase::StoreDatabase(PlatformLog& log, std::string name)
    : log_(log), name_(std::move(name)) {}

StoreDatabase::~StoreDatabase() = default;

std::unique_ptr<StoreDatabase> StoreDatabase::open(const std::filesystem::path& file,
                                                   PlatformLog& log, Values& values) {
    std::unique_ptr<StoreDatabase> database(new StoreDatabase(log, file.filename().string()));
    const std::string& name = database->name_;
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    if (error) {
        log.error("store: cannot make the folder of " + name + " (" + error.message() + "); " +
                  memory_only);
        return nullptr;
    }
    bool in_use = false;
    std::string why = database->connect(file, values, in_use);
    if (why.empty()) {
        return database;
    }
    // A file that another run holds is not broken: it is left alone.
    if (in_use) {
        log.error("store: cannot open " + name + " (" + why + "); " + memory_only);
        return nullptr;
    }
    std::filesystem::path aside = aside_name(file);
    if (std::string move_why = move_aside(file, aside); !move_why.empty()) {
        log.error("store: cannot open " + name + " (" + why + ") nor move it aside (" + move_why +
                  "); " + memory_only);
        return nullptr;
    }
    log.error("store: cannot open " + name + " (" + why + "); moved it to " +
              aside.filename().string() + ", starting fresh");
    if (std::string fresh_why = database->connect(file, values, in_use); !fresh_why.empty()) {
        log.error("store: cannot start a fresh " + name + " (" + fresh_why + "); " + memory_only);
        return nullptr;
    }
    return database;
}

std::string StoreDatabase::connect(const std::filesystem::path& file, Values& values,
                                   bool& in_use) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection opened(raw);
    std::string why = rc == SQLITE_OK ? "" : sqlite3_errmsg(raw);
    if (why.empty()) {
        sqlite3_extended_result_codes(raw, 1);
        // Another run of the game may be busy with the file: opening may wait a little for it.
        sqlite3_busy_timeout(raw, 2000);
        int skipped = 0;
        why = check_and_load(raw, values, skipped);
        if (why.empty() && skipped > 0) {
            log_.warning("store: skipped " + std::to_string(skipped) + " values of " + name_ +
                         " that are of no type the game knows");
        }
    }
    if (why.empty()) {
        begin_ = prepare(raw, "BEGIN IMMEDIATE");
        upsert_ =
            prepare(raw, "INSERT OR REPLACE INTO progress (key, type, value) VALUES (?, ?, ?)");
        commit_ = prepare(raw, "COMMIT");
        rollback_ = prepare(raw, "ROLLBACK");
        if (!begin_ || !upsert_ || !commit_ || !rollback_) {
            why = sqlite3_errmsg(raw);
        }
    }
    if (!why.empty()) {
        int code = sqlite3_errcode(raw) & 0xff;
        in_use = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        begin_.reset();
        upsert_.reset();
        commit_.reset();
        rollback_.reset();
        values.clear();
        return why;
    }
    // A frame never waits for a lock: a busy file fails the write, and the next frame retries.
    sqlite3_busy_timeout(raw, 0);
    db_ = std::move(opened);
    checkpointer_ = std::make_unique<StoreCheckpointer>(file);
    // Set after wal_autocheckpoint = 0, which would otherwise replace it.
    sqlite3_wal_hook(raw, on_commit, checkpointer_.get());
    return "";
}

bool StoreDatabase::write(const Values& changes) {
    ++transactions_;
    bool ok = run(begin_.get());
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        ok = bind_change(upsert_.get(), it->first, it->second) && run(upsert_.get());
    }
    ok = ok && run(commit_.get());
    if (!ok) {
        fail(sqlite3_errmsg(db_.get()));
        return false;
    }
    if (failing_) {
        log_.info("store: " + name_ + " takes writes again");
        failing_ = false;
    }
    if (std::optional<std::string> why = checkpointer_->take_failure()) {
        log_.warning("store: cannot fold the log of " + name_ + " back into it (" + *why +
                     "); trying again later");
    }
    return true;
}

void StoreDatabase::fail(const std::string& why) {
    if (!sqlite3_get_autocommit(db_.get())) {
        run(rollback_.get());
    }
    if (!failing_) {
        log_.error("store: cannot write " + name_ + " (" + why +
                   "); keeping the changes in memory and trying again every frame");
        failing_ = true;
    }
}

void StoreDatabase::checkpoint() {
    int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // BUSY: the checkpointer thread is at it; closing the file folds what is left.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        log_.warning("store: cannot fold the log of " + name_ + " back into it (" +
                     sqlite3_errmsg(db_.get()) + ")");
    }
}

}  // namespace tt
