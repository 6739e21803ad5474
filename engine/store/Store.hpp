#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tt {

class DataDirLock;
class PlatformLog;
class StoreDatabase;

// The persistent key-value store of the player's progress: string keys, 32-bit integer, float
// or string values. A missing key reads as 0, 0.0 or ""; a number stored as the other number
// type reads as the number it holds (an integer 1000 as the float 1000, a float 7 as the
// integer 7), anything else of another type as the fallback.
// Reads come from memory; writes go to memory at once and reach the file in one transaction
// at the end of the frame that made them (end_frame), so that a frame's writes land together.
//
// On disk it is an SQLite file with one table of key, type and value, in write-ahead-log mode
// with synchronous=NORMAL: a commit is complete once it is in the log, so killing the process
// never loses a committed frame (a power cut may lose the last frames, never the file), and a
// commit never waits for the disk to sync.
//
// Checkpoints (folding the log back into the main file) are the one slow step: they sync both
// files. SQLite's own automatic checkpoint would run inside whichever commit crosses its
// threshold, on the main thread, so it is off (wal_autocheckpoint=0). Instead, after each commit
// the log's length is looked at, and once it passes a megabyte or so a StoreCheckpointer folds it
// back on its own thread with its own connection, in PASSIVE mode, which never blocks the
// commits of the main thread. The game cannot be trusted to go idle (a player may answer
// question after question for an hour), so waiting for checkpoint() alone would let the log grow
// without bound, and with it the time a restart after a crash spends reading it. A log only
// starts over once it has been folded back whole, which a checkpointer racing a commit in every
// frame may never manage; so at 8 MiB commits pause (the frame goes on, its changes wait in
// memory) until a whole fold lands, and the log stays bounded in a write storm too.
// checkpoint() itself folds and empties the log on the caller's thread, for idle and closing
// time, so that a closed game leaves one self-contained file.
//
// The file is never given up while it may hold progress. Only a file that SQLite finds damaged,
// or that holds no progress table the game can read, is set aside (and kept, renamed) for a
// fresh one. A newer version's file is read by the columns the game knows; when this version
// cannot add to it (a new column it cannot fill), the run plays from it read-only. Any other
// failure to open it (a full disk, an I/O error, no access, a lock) leaves every file as it is: the
// run plays with whatever could be read, keeps its changes in memory, says so once, and writes them
// as soon as the file opens again (it tries every few seconds, and once more at the end). One
// running copy of the game writes a data folder (DataDirLock); a second one, or one on a folder
// that cannot be locked, plays from a snapshot and saves nothing.
class Store {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    enum class State {
        memory_only,  // no file was asked for
        writing,      // every frame's changes reach the file
        waiting,      // the file cannot be written now; changes wait in memory for it
        read_only,    // the file is another's (or no longer ours to write); nothing is saved
    };

    // Opens (or creates) the store file and takes the lock of its folder, locking the file
    // `lock_file_name` there as well (DataDirLock); with an empty path the store lives in memory
    // only. Never fails: see above for what it does instead.
    static std::unique_ptr<Store> open(const std::filesystem::path& file, PlatformLog& log,
                                       std::string_view lock_file_name);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool has(std::string_view key) const;
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;

    void set_int(std::string_view key, std::int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    // Writes what this frame changed in one transaction; does nothing when nothing changed.
    // When the write fails (a full disk ...) the changes stay pending and the next frame retries.
    void end_frame();
    // Folds the write-ahead log into the main file; call when the game is idle or closing.
    void checkpoint();

    const Values& all() const { return values_; }
    const std::filesystem::path& file() const { return file_; }
    State state() const { return state_; }
    // Keys changed in this run that the file does not hold yet.
    std::size_t unsaved() const { return dirty_.size(); }
    // Whether changes reached the file, for what must not be acted on before it is saved: take
    // mark() after the changes, and ask fate(mark) in a later frame. Until the end of the frame
    // that made them they are pending; that frame's commit makes them saved, or else unsaved
    // (a failed commit, or a store that does not write: they may land later, or never).
    enum class Fate { pending, saved, unsaved };
    std::uint64_t mark() const { return changes_; }
    Fate fate(std::uint64_t mark) const;
    // Write transactions begun so far, failed ones included (for tests and benchmarks).
    std::uint64_t transactions() const;

    // Told of every frame's write: with the changes just before the transaction begins, and
    // with committed set once it has reached the file. A run that records these can be
    // checked against the file after the process was killed at any moment.
    using WriteWatcher = std::function<void(const Values& changes, bool committed)>;
    void watch_writes(WriteWatcher watcher) { watcher_ = std::move(watcher); }

private:
    Store(std::filesystem::path file, PlatformLog* log);
    void set(std::string_view key, Value value);
    template <class T>
    const T* find(std::string_view key) const;
    void open_locked(const std::filesystem::path& folder);
    void read_only(const std::string& message);
    void wait_for_file(std::string message, bool progress_known);
    void try_writing_again();

    std::filesystem::path file_;
    PlatformLog* log_;
    Values values_;
    Values dirty_;
    State state_ = State::memory_only;
    std::unique_ptr<DataDirLock> lock_;
    std::unique_ptr<StoreDatabase> database_;  // set while writing
    // While waiting: the values the file held when this run read it, none when it could not
    // be read. The file is only written again while it still holds exactly these.
    std::optional<Values> file_values_;
    int frames_to_retry_ = 0;
    WriteWatcher watcher_;
    std::uint64_t changes_ = 0;  // set() calls so far
    std::uint64_t tried_ = 0;    // changes_ when a frame last ended
    std::uint64_t saved_ = 0;    // changes_ when a commit last left nothing unsaved
};

}  // namespace tt
