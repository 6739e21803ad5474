#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3_vfs;

namespace testing_support {

// The calls of SQLite's file layer that a fault can hit. The shared-memory index (-shm) is
// reached through the main file's shm_map and shm_lock; write_lock is the one shm_lock that
// takes the log's writer lock (what a commit waits for while another connection writes), and a
// fault on it leaves the other locks alone.
enum class VfsCall {
    open,
    read,
    write,
    truncate,
    sync,
    size,
    lock,
    shm_map,
    shm_lock,
    write_lock,
    count
};

// Which file a fault hits.
enum class VfsFile { any, main, log, journal };

struct VfsFault {
    VfsCall call;
    // The SQLite result the call answers with instead of doing its work (SQLITE_FULL,
    // SQLITE_IOERR_READ, SQLITE_BUSY, SQLITE_CANTOPEN ...). For open, SQLITE_READONLY means a
    // read-only file system instead: files open for reading only and no file can be made.
    int error;
    VfsFile file = VfsFile::any;
    int skip = 0;    // let this many matching calls through first
    int times = -1;  // then fail this many (-1: every one from then on)
};

// An SQLite file layer over the system's own that fails chosen calls: a full disk, a file that
// cannot be read, a read-only folder, a lock another program holds, or the N-th write of a run.
// While it lives it is SQLite's default, so code that opens its databases the ordinary way meets
// the faults without knowing. Connections opened through it must be closed before it goes.
// SQLite may call it from any thread (the store folds its log on one of its own).
//
//   FaultyVfs vfs;
//   vfs.fail({VfsCall::write, SQLITE_FULL, VfsFile::log});
//   ... open a store, play, check ...
//   vfs.heal();  // the disk has room again
class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void fail(VfsFault fault);
    // A disk of this many bytes for the files opened through it (the shared-memory index
    // aside): a write that would grow them past it answers SQLITE_FULL, as a full disk does.
    void limit_disk(std::int64_t bytes);
    // Takes every fault away; files behave as the system's again.
    void heal();
    // Calls of this kind made so far, failed ones included.
    int calls(VfsCall call) const;
    // Calls failed so far.
    int failures() const;

private:
    friend struct FaultyVfsHooks;
    // The error the call is to answer with, or 0 to let it through.
    int fault_for(VfsCall call, VfsFile file);
    // Whether the disk has room for the named file to reach end bytes; takes the room if so.
    bool grow(const std::string& name, std::int64_t end);
    void shrink(const std::string& name, std::int64_t size);

    struct Active {
        VfsFault fault;
        int seen = 0;
        int failed = 0;
    };
    mutable std::mutex mutex_;
    std::vector<Active> faults_;
    std::array<int, static_cast<std::size_t>(VfsCall::count)> calls_{};
    int failures_ = 0;
    std::int64_t disk_bytes_ = -1;               // no limit
    std::map<std::string, std::int64_t> sizes_;  // by file name, once a limited disk saw it
    sqlite3_vfs* vfs_;
};

}  // namespace testing_support
