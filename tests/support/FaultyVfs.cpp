/*
 * Puts a layer between SQLite and the system's file access that can make chosen calls fail or act
 * as a disk of limited size. The constructor registers it as the default VFS, so databases opened
 * without naming one pass through it. Each open file is a wrapper with the system's own file
 * behind it; the hooks ask the owning FaultyVfs for a fault and otherwise hand the call to the
 * system. Faults, counters and file sizes live in that one object under its mutex. It must be
 * created before the databases it is to affect are opened, and outlive their files.
 */
#include "tests/support/FaultyVfs.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

namespace testing_support {

namespace {

// Set by the constructor before any hook can run. Being a single global, it is one reason why only
// one FaultyVfs may exist at a time.
sqlite3_vfs* system_vfs = nullptr;

// SQLite hands the file layer room for this; the system's own file follows it.
struct FaultyFile {
    // The casts between SQLite's pointer and FaultyFile work only while this member stays at
    // offset zero.
    sqlite3_file base;  // first, as SQLite sees it
    sqlite3_file* real;
    VfsFile kind;
    FaultyVfs* owner;
    const char* name;  // SQLite keeps it until the file is closed; null for temporary files
};

FaultyFile* faulty(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file);
}

sqlite3_file* real(sqlite3_file* file) {
    return faulty(file)->real;
}

VfsFile kind_of(int flags) {
    if (flags & SQLITE_OPEN_MAIN_DB) {
        return VfsFile::main;
    }
    if (flags & SQLITE_OPEN_WAL) {
        return VfsFile::log;
    }
    if (flags & SQLITE_OPEN_MAIN_JOURNAL) {
        return VfsFile::journal;
    }
    return VfsFile::any;  // temporary files: only faults on any file reach them
}

}  // namespace

struct FaultyVfsHooks {
    static int fault(sqlite3_file* file, VfsCall call) {
        return faulty(file)->owner->fault_for(call, faulty(file)->kind);
    }

    // Passes the call on to the system's file.
    template <auto method, class... Args>
    static auto pass(sqlite3_file* file, Args... args) {
        // The system's method gets its own file, not the wrapper, because it casts the pointer to
        // its own type.
        return (real(file)->pMethods->*method)(real(file), args...);
    }
    // Answers with the fault set for the call, or passes it on.
    template <VfsCall call, auto method, class... Args>
    static int guarded(sqlite3_file* file, Args... args) {
        if (int error = fault(file, call)) {
            return error;
        }
        return pass<method>(file, args...);
    }

    // A write that grows the file takes room on the limited disk first.
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        // A set fault wins before any room is reserved, so a write failed this way leaves the size
        // count unchanged.
        if (int error = fault(file, VfsCall::write)) {
            return error;
        }
        const char* name = faulty(file)->name;
        // The end of the write decides: 4096 bytes at offset 4096 need a file of 8192 bytes.
        // Rewriting pages already inside the file takes no new room, and temporary files without a
        // name are not counted.
        if (name != nullptr && !faulty(file)->owner->grow(name, offset + amount)) {
            return SQLITE_FULL;
        }
        return pass<&sqlite3_io_methods::xWrite>(file, data, amount, offset);
    }
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        if (int error = fault(file, VfsCall::truncate)) {
            return error;
        }
        int rc = pass<&sqlite3_io_methods::xTruncate>(file, size);
        // Room is given back only after the system has really cut the file.
        if (rc == SQLITE_OK && faulty(file)->name != nullptr) {
            faulty(file)->owner->shrink(faulty(file)->name, size);
        }
        return rc;
    }
    static int shm_map(sqlite3_file* file, int page, int page_size, int extend,
                       void volatile** memory) {
        if (int error = fault(file, VfsCall::shm_map)) {
            *memory = nullptr;
            return error;
        }
        return real(file)->pMethods->xShmMap(real(file), page, page_size, extend, memory);
    }
    static int shm_lock(sqlite3_file* file, int offset, int count, int flags) {
        // Slot 0 of the index's locks is the log's writer lock.
        const bool takes_write_lock =
            offset == 0 && (flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE);
        // Taking the writer lock is asked about twice, first as write_lock and then as shm_lock,
        // so it adds to both counts and a fault on shm_lock can hit it too.
        if (takes_write_lock) {
            if (int error = fault(file, VfsCall::write_lock)) {
                return error;
            }
        }
        if (int error = fault(file, VfsCall::shm_lock)) {
            return error;
        }
        return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
    }
    // No memory-mapped reads: every read goes through read(), where the faults are.
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** pages) {
        *pages = nullptr;
        // Success with a null page tells SQLite that no mapping is available, and it falls back to
        // xRead.
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static const sqlite3_io_methods methods;

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* out_flags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        FaultyFile* faulty_file = faulty(file);
        // SQLite calls xClose on a file whose methods are set even when opening failed. They stay
        // null until the system's file is open, or closing would reach a file that never was.
        faulty_file->base.pMethods = nullptr;
        // The system's file starts right after the wrapper, in the extra room asked for through
        // szOsFile.
        faulty_file->real = reinterpret_cast<sqlite3_file*>(faulty_file + 1);
        faulty_file->kind = kind_of(flags);
        faulty_file->owner = self;
        faulty_file->name = name;
        if (int error = self->fault_for(VfsCall::open, faulty_file->kind)) {
            // SQLITE_READONLY does not fail the open: it turns a read-write open into a read-only
            // one, as in a folder that cannot be written. The create flag has to go as well, since
            // it is valid only together with read-write. Any other error is returned before the
            // system is asked.
            if (error != SQLITE_READONLY) {
                return error;
            }
            if (flags & SQLITE_OPEN_READWRITE) {
                flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
                flags |= SQLITE_OPEN_READONLY;
            }
        }
        // The system reports the flags it really used through out_flags, which is how SQLite
        // learns that the file is read-only.
        int rc = system_vfs->xOpen(system_vfs, name, faulty_file->real, flags, out_flags);
        if (rc == SQLITE_OK) {
            faulty_file->base.pMethods = &methods;
            if (name != nullptr) {
                // An end of 0 never asks for more room, so this only records the file's present
                // size.
                self->grow(name, 0);  // a limited disk counts the file from its opening
            }
        }
        return rc;
    }
    static int remove(sqlite3_vfs* vfs, const char* name, int sync_folder) {
        // The file then counts as empty, so its room is free for others on a limited disk.
        static_cast<FaultyVfs*>(vfs->pAppData)->shrink(name, 0);
        return system_vfs->xDelete(system_vfs, name, sync_folder);
    }
    // Passes a call of the file layer itself on to the system's.
    template <auto method, class... Args>
    static auto system(sqlite3_vfs*, Args... args) {
        return (system_vfs->*method)(system_vfs, args...);
    }
};

// Version 3 makes SQLite look at the shared-memory and fetch methods as well. The entries using
// pass, such as close and unlock, consult no fault and are not counted.
const sqlite3_io_methods FaultyVfsHooks::methods = {
    .iVersion = 3,
    .xClose = FaultyVfsHooks::pass<&sqlite3_io_methods::xClose>,
    .xRead = FaultyVfsHooks::guarded<VfsCall::read, &sqlite3_io_methods::xRead>,
    .xWrite = FaultyVfsHooks::write,
    .xTruncate = FaultyVfsHooks::truncate,
    .xSync = FaultyVfsHooks::guarded<VfsCall::sync, &sqlite3_io_methods::xSync>,
    .xFileSize = FaultyVfsHooks::guarded<VfsCall::size, &sqlite3_io_methods::xFileSize>,
    .xLock = FaultyVfsHooks::guarded<VfsCall::lock, &sqlite3_io_methods::xLock>,
    .xUnlock = FaultyVfsHooks::pass<&sqlite3_io_methods::xUnlock>,
    .xCheckReservedLock = FaultyVfsHooks::pass<&sqlite3_io_methods::xCheckReservedLock>,
    .xFileControl = FaultyVfsHooks::pass<&sqlite3_io_methods::xFileControl>,
    .xSectorSize = FaultyVfsHooks::pass<&sqlite3_io_methods::xSectorSize>,
    .xDeviceCharacteristics = FaultyVfsHooks::pass<&sqlite3_io_methods::xDeviceCharacteristics>,
    .xShmMap = FaultyVfsHooks::shm_map,
    .xShmLock = FaultyVfsHooks::shm_lock,
    .xShmBarrier = FaultyVfsHooks::pass<&sqlite3_io_methods::xShmBarrier>,
    .xShmUnmap = FaultyVfsHooks::pass<&sqlite3_io_methods::xShmUnmap>,
    .xFetch = FaultyVfsHooks::fetch,
    .xUnfetch = FaultyVfsHooks::unfetch,
};

FaultyVfs::FaultyVfs() {
    // The registered name doubles as the mark that another instance is alive.
    if (sqlite3_vfs_find("faulty") != nullptr) {
        throw std::logic_error("one FaultyVfs at a time");
    }
    // Has to come before the registration below: afterwards the default would be this very layer,
    // and each call would pass to itself without end.
    system_vfs = sqlite3_vfs_find(nullptr);
    vfs_ = new sqlite3_vfs{};
    vfs_->iVersion = 2;
    // SQLite allocates this many bytes per file, enough for the wrapper and the system's file
    // behind it.
    vfs_->szOsFile = static_cast<int>(sizeof(FaultyFile)) + system_vfs->szOsFile;
    vfs_->mxPathname = system_vfs->mxPathname;
    vfs_->zName = "faulty";
    vfs_->pAppData = this;
    vfs_->xOpen = FaultyVfsHooks::open;
    vfs_->xDelete = FaultyVfsHooks::remove;
    vfs_->xAccess = FaultyVfsHooks::system<&sqlite3_vfs::xAccess>;
    vfs_->xFullPathname = FaultyVfsHooks::system<&sqlite3_vfs::xFullPathname>;
    vfs_->xDlOpen = FaultyVfsHooks::system<&sqlite3_vfs::xDlOpen>;
    vfs_->xDlError = FaultyVfsHooks::system<&sqlite3_vfs::xDlError>;
    vfs_->xDlSym = FaultyVfsHooks::system<&sqlite3_vfs::xDlSym>;
    vfs_->xDlClose = FaultyVfsHooks::system<&sqlite3_vfs::xDlClose>;
    vfs_->xRandomness = FaultyVfsHooks::system<&sqlite3_vfs::xRandomness>;
    vfs_->xSleep = FaultyVfsHooks::system<&sqlite3_vfs::xSleep>;
    vfs_->xCurrentTime = FaultyVfsHooks::system<&sqlite3_vfs::xCurrentTime>;
    vfs_->xGetLastError = FaultyVfsHooks::system<&sqlite3_vfs::xGetLastError>;
    vfs_->xCurrentTimeInt64 = FaultyVfsHooks::system<&sqlite3_vfs::xCurrentTimeInt64>;
    // The 1 makes this the default, so code under test needs no change to run on it.
    sqlite3_vfs_register(vfs_, 1);
}

// Databases opened through this layer must be closed by now, since their files still point to this
// object and to its VFS.
FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(vfs_);
    delete vfs_;
}

void FaultyVfs::fail(VfsFault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back({fault});
}

void FaultyVfs::heal() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// A negative number means no limit, as grow() reads it.
void FaultyVfs::limit_disk(std::int64_t bytes) {
    std::lock_guard lock(mutex_);
    disk_bytes_ = bytes;
}

// Reserves room for a file to reach the given end, and answers false, with nothing changed for a
// file already known, when the disk is too small. With 10000 bytes and two files of 4096, growing
// one to 8192 would need 8192 + 8192 - 4096 = 12288, so it is refused.
bool FaultyVfs::grow(const std::string& name, std::int64_t end) {
    std::lock_guard lock(mutex_);
    // Without a limit no sizes are recorded. A file opened before the limit was set is therefore
    // first counted at its next write.
    if (disk_bytes_ < 0) {
        return true;
    }
    auto [entry, added] = sizes_.try_emplace(name, 0);
    if (added) {
        // A file that does not exist yet gives an error here and counts as empty.
        std::error_code ignored;
        const auto size = std::filesystem::file_size(name, ignored);
        entry->second = ignored ? 0 : static_cast<std::int64_t>(size);
    }
    if (end <= entry->second) {
        return true;
    }
    std::int64_t used = 0;
    for (const auto& [file, size] : sizes_) {
        used += size;
    }
    if (used + end - entry->second > disk_bytes_) {
        return false;
    }
    entry->second = end;
    return true;
}

void FaultyVfs::shrink(const std::string& name, std::int64_t size) {
    std::lock_guard lock(mutex_);
    // Only ever lowers a recorded size; unknown files and larger sizes change nothing.
    if (auto entry = sizes_.find(name); entry != sizes_.end() && entry->second > size) {
        entry->second = size;
    }
}

int FaultyVfs::calls(VfsCall call) const {
    std::lock_guard lock(mutex_);
    return calls_[static_cast<std::size_t>(call)];
}

int FaultyVfs::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

// Counts the call whether or not it fails, then returns the error of the first fault that is due,
// or 0 to let the call through. Faults are tried in the order they were set, and those after the
// one that fires do not see the call.
int FaultyVfs::fault_for(VfsCall call, VfsFile file) {
    std::lock_guard lock(mutex_);
    ++calls_[static_cast<std::size_t>(call)];
    for (Active& active : faults_) {
        const VfsFault& fault = active.fault;
        if (fault.call != call || (fault.file != VfsFile::any && fault.file != file)) {
            continue;
        }
        // With skip 2 and times 1, the first two matching calls pass, the third fails and the
        // fourth passes again because the fault is used up. A negative times never runs out.
        if (active.seen++ < fault.skip || (fault.times >= 0 && active.failed >= fault.times)) {
            continue;
        }
        ++active.failed;
        ++failures_;
        return fault.error;
    }
    return 0;
}

}  // namespace testing_support
