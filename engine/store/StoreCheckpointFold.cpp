#include <sqlite3.h>

#include "engine/store/StoreCheckpointer.hpp"

namespace tt {

std::optional<std::string> StoreCheckpointer::fold(sqlite3*& db) {
    int rc = SQLITE_OK;
    if (db == nullptr) {
        rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
        // A connection finds the log only once it has read the file; until then a checkpoint
        // on it quietly does nothing.
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        }
    }
    int log_frames = 0;
    int folded_frames = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log_frames,
                                       &folded_frames);
    }
    if (rc == SQLITE_OK && folded_frames == log_frames) {
        ++complete_folds_;
    }
    // BUSY only means that another checkpoint is running; it does the same work.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        std::string why = sqlite3_errmsg(db);
        sqlite3_close(db);
        db = nullptr;
        return why;
    }
    return std::nullopt;
}

}  // namespace tt
