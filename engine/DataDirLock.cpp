#include "engine/DataDirLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/DataDir.hpp"
#include "engine/StoreFiles.hpp"

namespace tt {

namespace {

std::string holder_of(int fd) {
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    pid = pid.substr(0, pid.find_first_not_of("0123456789"));
    return pid.empty() ? "another process" : "process " + pid;
}

}  // namespace

DataDirLock::DataDirLock(State state, int fd, std::string why)
    : state_(state), fd_(fd), why_(std::move(why)) {}

DataDirLock DataDirLock::acquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / lock_file_name;
    // Never waiting in open: a FIFO there would hold the start up for ever.
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    const bool writable = fd >= 0;
    const int create_error = errno;
    if (!writable) {
        // A folder that became read-only may still hold the lock file of an earlier run; a
        // lock on a read-only descriptor keeps a second copy out just as well.
        fd = open(file.c_str(), O_RDONLY | flags);
    }
    if (fd < 0) {
        // Without a lock file the reason it could not be made is the one to tell.
        const int error = errno == ENOENT ? create_error : errno;
        return DataDirLock(State::unavailable, -1, std::strerror(error));
    }
    struct stat found {};
    if (fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)) {
        close(fd);
        return DataDirLock(State::unavailable, -1,
                           odd_file(std::string(lock_file_name), found.st_mode));
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        std::string why = error == EWOULDBLOCK ? holder_of(fd) : std::strerror(error);
        close(fd);
        return DataDirLock(error == EWOULDBLOCK ? State::held_by_other : State::unavailable, -1,
                           std::move(why));
    }
    if (writable) {
        // Only for the message a second copy shows; the lock itself is what counts.
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) < 0) {
            // A full disk: the lock holds without the id.
        }
    }
    return DataDirLock(State::held, fd, "");
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) {
        close(fd_);  // closing the last descriptor of the lock lifts it
    }
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : state_(other.state_), fd_(std::exchange(other.fd_, -1)), why_(std::move(other.why_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            close(fd_);
        }
        state_ = other.state_;
        fd_ = std::exchange(other.fd_, -1);
        why_ = std::move(other.why_);
    }
    return *this;
}

}  // namespace tt
