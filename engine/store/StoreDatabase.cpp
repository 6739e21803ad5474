#include "engine/store/StoreDatabase.hpp"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/PlatformLog.hpp"
#include "engine/store/StoreCheckpointer.hpp"
#include "engine/store/StoreFiles.hpp"

namespace tt {

namespace {

using Values = StoreDatabase::Values;
using Statement = StoreDatabase::Statement;

// A log of this many pages (4 KiB each, about a megabyte) is folded back into the main file.
// A writing frame of the game adds one or two pages, so this comes every hundred writing frames
// or so.
constexpr int checkpoint_frames = 256;
// The longest the log may grow (8 MiB) before commits wait for the checkpointer to catch up.
constexpr int longest_log_frames = 2048;
// Writes that find the file busy this many frames in a row (two seconds) are told of.
constexpr int quiet_busy_frames = 120;

// The one table. The type column holds the index of the value's alternative in Store::Value
// (0 integer, 1 float, 2 string); a float NaN is kept as NULL, as SQLite has no NaN. The
// columns are read and written by name, so a table that a newer version made with more of them
// still serves; opening compares this text letter for letter with the file's schema to know a
// table of this version's own, which needs no further check.
constexpr const char* create_table_sql =
    "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY) "
    "STRICT, WITHOUT ROWID";
// Writes one value. The columns are named, and a row that exists is updated in place rather
// than replaced, so that the columns a newer version of the game added keep their values.
constexpr const char* upsert_sql =
    "INSERT INTO progress (key, type, value) VALUES (?, ?, ?) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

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

// A number is read as the number it holds, whichever of SQLite's number types it was written
// as: another writer of the file (an older build, a tool) may keep 1000 as an integer where the
// game keeps a float, or the other way round.
std::optional<Store::Value> decode(sqlite3_stmt* row) {
    int storage = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
        case 0: {
            if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT) {
                return std::nullopt;
            }
            const double value = sqlite3_column_double(row, 2);
            if (storage == SQLITE_FLOAT && value != std::trunc(value)) {
                return std::nullopt;
            }
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(sqlite3_column_int64(row, 2));
            }
            return std::nullopt;
        }
        case 1:
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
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

// Whether the last error of db says that the file itself is bad.
bool damaged_by(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

StoreDatabase::Failure sqlite_failure(sqlite3* db) {
    return {sqlite3_errmsg(db), damaged_by(db)};
}

// What the file holds: no progress table yet, the game's own, or one that a newer version of
// the game made with more than the three columns this one reads.
enum class Layout { empty, ours, newer };

// Whether the progress table has the three columns the game reads by name.
StoreDatabase::Failure check_columns(sqlite3* db) {
    Statement columns = prepare(db, "SELECT name FROM pragma_table_info('progress')");
    if (!columns) {
        return sqlite_failure(db);
    }
    int found = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const std::string name = column_text(columns.get(), 0);
        found += name == "key" || name == "type" || name == "value";
    }
    if (rc != SQLITE_DONE) {
        return sqlite_failure(db);
    }
    if (found != 3) {
        return {"its progress table has another layout", true};
    }
    return {};
}

// Checks that the open file holds the progress table (other tables may stand beside it), or
// nothing at all, as a file just made; with create, makes the table in such an empty file.
// Nothing is written before the checks, so a file that fails them is kept as it was.
StoreDatabase::Failure check_layout(sqlite3* db, bool create, Layout& layout) {
    Statement schema = prepare(db, "SELECT name, sql FROM sqlite_schema");
    if (!schema) {
        return sqlite_failure(db);
    }
    int objects = 0;
    std::optional<std::string> table;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        ++objects;
        if (column_text(schema.get(), 0) == "progress") {
            table = column_text(schema.get(), 1);
        }
    }
    if (rc != SQLITE_DONE) {
        return sqlite_failure(db);
    }
    schema.reset();
    if (!table && objects > 0) {
        return {"it holds no progress table", true};
    }
    if (table && *table != create_table_sql) {
        layout = Layout::newer;
        return check_columns(db);
    }
    layout = table ? Layout::ours : Layout::empty;
    if (!table && create) {
        if (sqlite3_exec(db, create_table_sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return sqlite_failure(db);
        }
        layout = Layout::ours;
    }
    return {};
}

// Whether this build can write a row of its own into a table of a newer layout (a new column
// without a default refuses it): one is written and rolled back, so nothing reaches the file.
StoreDatabase::Failure check_writable(sqlite3* db) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlite_failure(db);
    }
    Statement probe = prepare(db, upsert_sql);
    bool written = false;
    if (probe) {
        // A key the game never uses, so that the row is a new one, as most of a run's are.
        static constexpr std::string_view key = "\x01write probe";
        written = bind_change(probe.get(), key, Store::Value{0}) && run(probe.get());
    }
    const std::string why = written ? "" : sqlite3_errmsg(db);
    probe.reset();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!written) {
        return {"it was made by a newer version of the game, and this one cannot add to it (" +
                    why + ")",
                false, true};
    }
    return {};
}

// Loads every row that decodes; counts those of no known type in skipped.
StoreDatabase::Failure load(sqlite3* db, Values& values, int& skipped) {
    Statement rows = prepare(db, "SELECT key, type, value FROM progress");
    if (!rows) {
        return sqlite_failure(db);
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
        return sqlite_failure(db);
    }
    return {};
}

// Checks that the open file is a sound store (creating the table in an empty one), sets the
// journal up and loads every value.
StoreDatabase::Failure check_and_load(sqlite3* db, Values& values, int& skipped) {
    std::optional<std::string> verdict = query_text(db, "PRAGMA quick_check");
    if (!verdict) {
        return sqlite_failure(db);
    }
    if (*verdict != "ok") {
        return {"quick check: " + *verdict, true};
    }
    Layout layout = Layout::empty;
    if (StoreDatabase::Failure failure = check_layout(db, true, layout); !failure.why.empty()) {
        return failure;
    }
    if (layout == Layout::newer) {
        if (StoreDatabase::Failure failure = check_writable(db); !failure.why.empty()) {
            return failure;
        }
    }
    if (query_text(db, "PRAGMA journal_mode = WAL") != "wal") {
        return {"no write-ahead log: " + std::string(sqlite3_errmsg(db)), damaged_by(db)};
    }
    if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0", nullptr,
                     nullptr, nullptr) != SQLITE_OK) {
        return sqlite_failure(db);
    }
    return load(db, values, skipped);
}

// file: URI text of a path, every byte that could mean something to the URI parser escaped.
std::string file_uri(const std::filesystem::path& file) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char byte : file.string()) {
        if (std::isalnum(byte) || byte == '/' || byte == '.' || byte == '-' || byte == '_') {
            uri += static_cast<char>(byte);
        } else {
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 0xf];
        }
    }
    return uri;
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
                                                   PlatformLog& log, Values& values,
                                                   Failure& failure, int wait_ms) {
    std::unique_ptr<StoreDatabase> database(new StoreDatabase(log, file.filename().string()));
    failure = database->connect(file, values, wait_ms);
    if (!failure.why.empty()) {
        values.clear();
        return nullptr;
    }
    return database;
}

StoreDatabase::Failure StoreDatabase::connect(const std::filesystem::path& file, Values& values,
                                              int wait_ms) {
    // Refused before SQLite opens them: opening a FIFO waits for a writer that never comes.
    if (std::string why = odd_file(file); !why.empty()) {
        return {why};
    }
    if (std::string why = odd_side_file(file); !why.empty()) {
        return {why};
    }
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection opened(raw);
    if (rc != SQLITE_OK) {
        return sqlite_failure(raw);
    }
    sqlite3_extended_result_codes(raw, 1);
    // Only this run writes the folder, but a second copy may be reading a snapshot of it.
    sqlite3_busy_timeout(raw, wait_ms);
    int skipped = 0;
    if (Failure failure = check_and_load(raw, values, skipped); !failure.why.empty()) {
        return failure;
    }
    if (skipped > 0) {
        log_.warning("store: skipped " + std::to_string(skipped) + " values of " + name_ +
                     " that are of no type the game knows");
    }
    begin_ = prepare(raw, "BEGIN IMMEDIATE");
    upsert_ = prepare(raw, upsert_sql);
    commit_ = prepare(raw, "COMMIT");
    rollback_ = prepare(raw, "ROLLBACK");
    if (!begin_ || !upsert_ || !commit_ || !rollback_) {
        return sqlite_failure(raw);
    }
    // A frame never waits for a lock: a busy file fails the write, and the next frame retries.
    sqlite3_busy_timeout(raw, 0);
    db_ = std::move(opened);
    checkpointer_ = std::make_unique<StoreCheckpointer>(file);
    // Set after wal_autocheckpoint = 0, which would otherwise replace it.
    sqlite3_wal_hook(raw, on_commit, this);
    return {};
}

std::string StoreDatabase::read(const std::filesystem::path& file, Values& values) {
    // Each way reads less than the one before: the shared index of a live writer, then the log
    // read straight into memory (a folder where the index cannot be written), then the main
    // file alone, without the frames that a killed run left in the log.
    static constexpr const char* ways[] = {"?mode=ro", "?mode=ro&readonly_shm=1", "?immutable=1"};
    if (std::string why = odd_file(file); !why.empty()) {
        values.clear();
        return why;
    }
    // Odd side files (a FIFO in place of the log ...) leave only the main file to read.
    const std::size_t first_way = odd_side_file(file).empty() ? 0 : std::size(ways) - 1;
    std::string why;
    for (std::size_t way = first_way; way < std::size(ways); ++way) {
        values.clear();
        sqlite3* raw = nullptr;
        const std::string uri = file_uri(file) + ways[way];
        int rc =
            sqlite3_open_v2(uri.c_str(), &raw,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        Connection db(raw);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(raw, 200);
            int skipped = 0;
            Layout layout = Layout::empty;
            Failure failure = check_layout(raw, false, layout);
            if (failure.why.empty() && layout != Layout::empty) {
                failure = load(raw, values, skipped);
            }
            if (failure.why.empty()) {
                return "";
            }
            why = failure.why;
        } else {
            why = sqlite3_errmsg(raw);
        }
    }
    values.clear();
    return why;
}

int StoreDatabase::on_commit(void* database, sqlite3*, const char*, int frames) {
    auto* self = static_cast<StoreDatabase*>(database);
    self->log_frames_ = frames;
    if (frames >= checkpoint_frames) {
        self->checkpointer_->request();
    }
    return SQLITE_OK;
}

// A log only starts over from its beginning when a commit finds it folded back whole. The
// checkpointer folds while frames keep committing, so in a write storm (a commit every frame)
// it may never catch up and the log would grow without end. Once it is this long, commits
// pause (the changes wait in memory, the frame goes on) until a whole fold lands.
bool StoreDatabase::log_at_its_longest() {
    if (!waiting_for_fold_ && log_frames_ >= longest_log_frames) {
        waiting_for_fold_ = checkpointer_->complete_folds();
    }
    if (!waiting_for_fold_) {
        return false;
    }
    if (checkpointer_->complete_folds() > *waiting_for_fold_) {
        waiting_for_fold_.reset();
        return false;
    }
    checkpointer_->request();
    return true;
}

bool StoreDatabase::write(const Values& changes) {
    if (std::optional<std::string> why = checkpointer_->take_failure()) {
        log_.warning("store: cannot fold the log of " + name_ + " back into it (" + *why +
                     "); trying again later");
        // A fold that fails cannot be waited for.
        waiting_for_fold_.reset();
        log_frames_ = 0;
    }
    if (log_at_its_longest()) {
        return false;
    }
    std::string why;
    int rc = commit(changes, why);
    if ((rc & 0xff) == SQLITE_FULL && fold_to_make_room()) {
        rc = commit(changes, why);
    }
    if (rc != SQLITE_OK) {
        fail(rc, why);
        return false;
    }
    fold_failed_ = false;
    busy_frames_ = 0;
    if (failing_) {
        log_.info("store: " + name_ + " takes writes again");
        failing_ = false;
    }
    return true;
}

int StoreDatabase::commit(const Values& changes, std::string& why) {
    ++transactions_;
    bool ok = run(begin_.get());
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        ok = bind_change(upsert_.get(), it->first, it->second) && run(upsert_.get());
    }
    ok = ok && run(commit_.get());
    if (ok) {
        return SQLITE_OK;
    }
    const int rc = sqlite3_extended_errcode(db_.get());
    why = sqlite3_errmsg(db_.get());
    if (!sqlite3_get_autocommit(db_.get())) {
        run(rollback_.get());
    }
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

// On a small disk the log is what fills it: a fold is only asked for at a megabyte, and the log
// only starts over once folded back whole. Folding it into the main file and emptying it, as
// closing the game does, frees that room for the changes that wait. A fold that could not make
// room is not tried again until a write lands, so that a disk that is truly full costs no fold
// in every frame.
bool StoreDatabase::fold_to_make_room() {
    if (fold_failed_) {
        return false;
    }
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    fold_failed_ = rc != SQLITE_OK;
    if (rc == SQLITE_OK) {
        log_frames_ = 0;
    }
    return rc == SQLITE_OK;
}

void StoreDatabase::fail(int rc, const std::string& why) {
    const bool busy = (rc & 0xff) == SQLITE_BUSY;
    // The checkpointer may hold a lock for a moment; only a lock that stays is worth a line.
    busy_frames_ = busy ? busy_frames_ + 1 : 0;
    if (busy && busy_frames_ < quiet_busy_frames) {
        return;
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
