#include "engine/StoreCheckpointer.hpp"

#include <sqlite3.h>

#include <utility>

namespace tt {

StoreCheckpointer::StoreCheckpointer(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { run(); }) {}

StoreCheckpointer::~StoreCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StoreCheckpointer::request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

std::optional<std::string> StoreCheckpointer::take_failure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

void StoreCheckpointer::run() {
    sqlite3* db = nullptr;  // opened at the first request, so that a short run never opens it
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) {
            break;
        }
        requested_ = false;
        lock.unlock();

        int rc = SQLITE_OK;
        if (db == nullptr) {
            rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
            // A connection finds the log only once it has read the file; until then a
            // checkpoint on it quietly does nothing.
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
        std::optional<std::string> failure;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            failure = sqlite3_errmsg(db);
            sqlite3_close(db);  // a fresh connection on the next request
            db = nullptr;
        }

        lock.lock();
        if (failure) {
            failure_ = std::move(failure);
        }
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace tt
