#include "tests/support/FaultyVfs.hpp"

#include <sqlite3.h>

#include <stdexcept>

namespace testing_support {

namespace {

sqlite3_vfs* system_vfs = nullptr;

// SQLite hands the file layer room for this; the system's own file follows it.
struct FaultyFile {
    sqlite3_file base;  // first, as SQLite sees it
    sqlite3_file* real;
    VfsFile kind;
    FaultyVfs* owner;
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

    static int close(sqlite3_file* file) { return real(file)->pMethods->xClose(real(file)); }
    static int read(sqlite3_file* file, void* into, int bytes, sqlite3_int64 offset) {
        if (int error = fault(file, VfsCall::read)) {
            return error;
        }
        return real(file)->pMethods->xRead(real(file), into, bytes, offset);
    }
    static int write(sqlite3_file* file, const void* from, int bytes, sqlite3_int64 offset) {
        if (int error = fault(file, VfsCall::write)) {
            return error;
        }
        return real(file)->pMethods->xWrite(real(file), from, bytes, offset);
    }
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        if (int error = fault(file, VfsCall::truncate)) {
            return error;
        }
        return real(file)->pMethods->xTruncate(real(file), size);
    }
    static int sync(sqlite3_file* file, int flags) {
        if (int error = fault(file, VfsCall::sync)) {
            return error;
        }
        return real(file)->pMethods->xSync(real(file), flags);
    }
    static int size(sqlite3_file* file, sqlite3_int64* size) {
        if (int error = fault(file, VfsCall::size)) {
            return error;
        }
        return real(file)->pMethods->xFileSize(real(file), size);
    }
    static int lock(sqlite3_file* file, int level) {
        if (int error = fault(file, VfsCall::lock)) {
            return error;
        }
        return real(file)->pMethods->xLock(real(file), level);
    }
    static int unlock(sqlite3_file* file, int level) {
        return real(file)->pMethods->xUnlock(real(file), level);
    }
    static int check_reserved(sqlite3_file* file, int* out) {
        return real(file)->pMethods->xCheckReservedLock(real(file), out);
    }
    static int control(sqlite3_file* file, int op, void* arg) {
        return real(file)->pMethods->xFileControl(real(file), op, arg);
    }
    static int sector(sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); }
    static int characteristics(sqlite3_file* file) {
        return real(file)->pMethods->xDeviceCharacteristics(real(file));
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
    static void shm_barrier(sqlite3_file* file) { real(file)->pMethods->xShmBarrier(real(file)); }
    static int shm_unmap(sqlite3_file* file, int remove) {
        return real(file)->pMethods->xShmUnmap(real(file), remove);
    }
    // No memory-mapped reads: every read goes through read(), where the faults are.
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** pages) {
        *pages = nullptr;
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static constexpr sqlite3_io_methods methods = {
        .iVersion = 3,
        .xClose = close,
        .xRead = read,
        .xWrite = write,
        .xTruncate = truncate,
        .xSync = sync,
        .xFileSize = size,
        .xLock = lock,
        .xUnlock = unlock,
        .xCheckReservedLock = check_reserved,
        .xFileControl = control,
        .xSectorSize = sector,
        .xDeviceCharacteristics = characteristics,
        .xShmMap = shm_map,
        .xShmLock = shm_lock,
        .xShmBarrier = shm_barrier,
        .xShmUnmap = shm_unmap,
        .xFetch = fetch,
        .xUnfetch = unfetch,
    };

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* out_flags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        FaultyFile* faulty_file = faulty(file);
        faulty_file->base.pMethods = nullptr;
        faulty_file->real = reinterpret_cast<sqlite3_file*>(faulty_file + 1);
        faulty_file->kind = kind_of(flags);
        faulty_file->owner = self;
        if (int error = self->fault_for(VfsCall::open, faulty_file->kind)) {
            if (error != SQLITE_READONLY) {
                return error;
            }
            if (flags & SQLITE_OPEN_READWRITE) {
                flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
                flags |= SQLITE_OPEN_READONLY;
            }
        }
        int rc = system_vfs->xOpen(system_vfs, name, faulty_file->real, flags, out_flags);
        if (rc == SQLITE_OK) {
            faulty_file->base.pMethods = &methods;
        }
        return rc;
    }
    static int remove(sqlite3_vfs*, const char* name, int sync_folder) {
        return system_vfs->xDelete(system_vfs, name, sync_folder);
    }
    static int access(sqlite3_vfs*, const char* name, int flags, int* out) {
        return system_vfs->xAccess(system_vfs, name, flags, out);
    }
    static int full_name(sqlite3_vfs*, const char* name, int size, char* out) {
        return system_vfs->xFullPathname(system_vfs, name, size, out);
    }
    static void* dl_open(sqlite3_vfs*, const char* name) {
        return system_vfs->xDlOpen(system_vfs, name);
    }
    static void dl_error(sqlite3_vfs*, int size, char* out) {
        system_vfs->xDlError(system_vfs, size, out);
    }
    static void (*dl_sym(sqlite3_vfs*, void* handle, const char* symbol))() {
        return system_vfs->xDlSym(system_vfs, handle, symbol);
    }
    static void dl_close(sqlite3_vfs*, void* handle) { system_vfs->xDlClose(system_vfs, handle); }
    static int randomness(sqlite3_vfs*, int size, char* out) {
        return system_vfs->xRandomness(system_vfs, size, out);
    }
    static int sleep(sqlite3_vfs*, int microseconds) {
        return system_vfs->xSleep(system_vfs, microseconds);
    }
    static int now(sqlite3_vfs*, double* out) { return system_vfs->xCurrentTime(system_vfs, out); }
    static int last_error(sqlite3_vfs*, int size, char* out) {
        return system_vfs->xGetLastError(system_vfs, size, out);
    }
    static int now_ms(sqlite3_vfs*, sqlite3_int64* out) {
        return system_vfs->xCurrentTimeInt64(system_vfs, out);
    }
};

FaultyVfs::FaultyVfs() {
    if (sqlite3_vfs_find("faulty") != nullptr) {
        throw std::logic_error("one FaultyVfs at a time");
    }
    system_vfs = sqlite3_vfs_find(nullptr);
    vfs_ = new sqlite3_vfs{};
    vfs_->iVersion = 2;
    vfs_->szOsFile = static_cast<int>(sizeof(FaultyFile)) + system_vfs->szOsFile;
    vfs_->mxPathname = system_vfs->mxPathname;
    vfs_->zName = "faulty";
    vfs_->pAppData = this;
    vfs_->xOpen = FaultyVfsHooks::open;
    vfs_->xDelete = FaultyVfsHooks::remove;
    vfs_->xAccess = FaultyVfsHooks::access;
    vfs_->xFullPathname = FaultyVfsHooks::full_name;
    vfs_->xDlOpen = FaultyVfsHooks::dl_open;
    vfs_->xDlError = FaultyVfsHooks::dl_error;
    vfs_->xDlSym = FaultyVfsHooks::dl_sym;
    vfs_->xDlClose = FaultyVfsHooks::dl_close;
    vfs_->xRandomness = FaultyVfsHooks::randomness;
    vfs_->xSleep = FaultyVfsHooks::sleep;
    vfs_->xCurrentTime = FaultyVfsHooks::now;
    vfs_->xGetLastError = FaultyVfsHooks::last_error;
    vfs_->xCurrentTimeInt64 = FaultyVfsHooks::now_ms;
    sqlite3_vfs_register(vfs_, 1);
}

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

int FaultyVfs::calls(VfsCall call) const {
    std::lock_guard lock(mutex_);
    return calls_[static_cast<std::size_t>(call)];
}

int FaultyVfs::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

int FaultyVfs::fault_for(VfsCall call, VfsFile file) {
    std::lock_guard lock(mutex_);
    ++calls_[static_cast<std::size_t>(call)];
    for (Active& active : faults_) {
        const VfsFault& fault = active.fault;
        if (fault.call != call || (fault.file != VfsFile::any && fault.file != file)) {
            continue;
        }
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
