/*
 * Inspects a finished run's store in three passes: SQLite's own check on the raw file, then the
 * contents and state through the game's store, then a count of the files beside it whose names
 * mark them as broken.
 */
#include "tests/trials/StoreCheck.hpp"

#include <sqlite3.h>

#include "engine/core/PlatformLog.hpp"
#include "engine/store/DataDir.hpp"
#include "tests/support/TempDir.hpp"

namespace trials {

namespace {

std::string integrity_of(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    // Without the CREATE flag a missing file is an error here and not a new, empty database.
    // SQLite usually hands back a handle even when the open fails, which is why it is read for the
    // message and then closed.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK) {
        while (sqlite3_step(check) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            result += (result.empty() ? "" : "; ") + std::string(text ? text : "");
        }
    } else {
        result = std::string("cannot check: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    sqlite3_close(db);
    return result;
}

}  // namespace

StoreFound check_store(const std::filesystem::path& folder) {
    StoreFound found;
    const std::filesystem::path file = folder / tt::store_file_name;
    found.integrity = integrity_of(file);
    tt::PlatformLog quiet;
    quiet.set_quiet(true);
    {
        auto store = tt::Store::open(file, quiet, testing_support::test_lock_file);
        found.values = store->all();
        found.state = store->state();
    }
    // Listed after the store was opened, so that a file set aside by that very open is counted
    // too.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(std::string(tt::store_file_name) +
                                                         ".broken")) {
            ++found.set_aside;
        }
    }
    return found;
}

}  // namespace trials
