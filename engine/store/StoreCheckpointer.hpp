#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace tt {

// Folds the store's write-ahead log back into the main file on a thread of its own, over a
// connection of its own. A checkpoint copies pages and syncs both files to disk, which can take
// milliseconds on a phone's flash; here that wait never falls into a frame. It runs in SQLite's
// PASSIVE mode, which never takes the write lock, so the main thread keeps committing frames
// while it works. The thread sleeps until request() wakes it; requests made while it works fold
// into one more run.
class StoreCheckpointer {
public:
    explicit StoreCheckpointer(std::filesystem::path file);
    // Lets a running checkpoint finish, then joins the thread.
    ~StoreCheckpointer();
    StoreCheckpointer(const StoreCheckpointer&) = delete;
    StoreCheckpointer& operator=(const StoreCheckpointer&) = delete;

    // Cheap enough to call after every commit of the main thread.
    void request();
    // Why the last checkpoint failed, once, for the main thread to log (the log is not shared
    // with other threads).
    std::optional<std::string> take_failure();
    // Checkpoints so far that left nothing of the log unfolded: the next commit after one
    // starts the log over from its beginning.
    std::uint64_t complete_folds() const { return complete_folds_.load(); }

private:
    void run();
    // One passive checkpoint over `db`, opened first when it is null. Returns why it failed
    // (`db` is then closed and null again, for a fresh connection next time).
    std::optional<std::string> fold(sqlite3*& db);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::optional<std::string> failure_;
    std::atomic<std::uint64_t> complete_folds_ = 0;
    sqlite3* main_thread_db_ = nullptr;  // where a build without threads folds, in request()
    std::thread thread_;                 // last, so that it starts after the fields it uses exist
};

}  // namespace tt
