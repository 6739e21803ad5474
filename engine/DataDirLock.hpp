#pragma once

#include <filesystem>
#include <string>

namespace tt {

// One running copy of the game writes a data folder: it holds an exclusive lock on a file in
// the folder for its whole run. The lock is the kernel's (flock), so it goes with the process,
// however that ends: a killed game never keeps the next start from writing. A second copy that
// finds the lock taken learns which process holds it.
class DataDirLock {
public:
    enum class State {
        held,           // this run may write the folder
        held_by_other,  // another running copy writes it
        unavailable,    // no lock can be made (a read-only folder ...): why() says why
    };

    static DataDirLock acquire(const std::filesystem::path& folder);
    ~DataDirLock();
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    State state() const { return state_; }
    // For held_by_other, "process N" when the holder wrote its id; for unavailable, the reason.
    const std::string& why() const { return why_; }

private:
    DataDirLock(State state, int fd, std::string why);

    State state_;
    int fd_;  // open while held; -1 otherwise
    std::string why_;
};

}  // namespace tt
