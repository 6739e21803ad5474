#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tt {

// One running copy of the game writes a data folder: it holds an exclusive lock for its whole
// run. The lock is the kernel's (flock), so it goes with the process, however that ends: a
// killed game never keeps the next start from writing.
//
// What is locked is the folder itself, which cannot be swapped under the game: a lock file
// can be deleted while a copy runs (and a second copy would then lock a new one and write over
// the first one's progress), replaced by a link to another file, or be something that is no
// file at all. A lock file in it, named by the app, is locked as well, for copies of earlier
// versions that lock only that file, and holds the process id, so that a second copy learns which
// process holds the folder. It is only used while it is a regular file of the folder's own (no
// link, no second name), and only a file that holds nothing but an id is ever written over.
class DataDirLock {
public:
    enum class State {
        held,           // this run may write the folder
        held_by_other,  // another running copy writes it
        unavailable,    // no lock can be made (a missing folder ...): why() says why
    };

    static DataDirLock acquire(const std::filesystem::path& folder,
                               std::string_view lock_file_name);
    ~DataDirLock();
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    State state() const { return state_; }
    // For held_by_other, "process N" when the holder wrote its id; for unavailable, the reason.
    const std::string& why() const { return why_; }
    // When held: what is wrong with the lock file (a link, a FIFO ...) that the game leaves
    // alone, or "".
    const std::string& lock_file_problem() const { return lock_file_problem_; }

private:
    DataDirLock(State state, std::string why);
    void close_all();

    State state_;
    int folder_fd_ = -1;  // open while the folder is locked
    int file_fd_ = -1;    // open while the lock file is locked
    std::string why_;
    std::string lock_file_problem_;
};

}  // namespace tt
