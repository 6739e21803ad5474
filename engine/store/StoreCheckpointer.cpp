/*
 * A worker thread sleeps until a flag is set, then folds the log. The mutex guards both flags and
 * the failure text; the connection is the worker's alone.
 */
#include "engine/store/StoreCheckpointer.hpp"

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
        // Stopping wins over a request still pending, which is dropped.
        if (stopping_) {
            break;
        }
        // Cleared before the fold, so a request arriving during it brings another run.
        requested_ = false;
        lock.unlock();
        std::optional<std::string> failure = fold(db);
        lock.lock();
        // A later success leaves an untaken failure in place.
        if (failure) {
            failure_ = std::move(failure);
        }
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace tt
